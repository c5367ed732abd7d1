#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/CameraState.h"
#include "engine/Component.h"

namespace engine {

/// One view the camera rig can show. The `CameraBrain` on the main camera shows the enabled
/// virtual camera, on an active object, with the highest priority; among equals the one
/// activated (enabled) most recently.
///
/// Its pose: with a follow target, the target's world position plus `followOffset` (world axes,
/// so the view does not spin with the target); otherwise its own object's position. With a
/// look-at target it turns its forward axis toward the target; otherwise it keeps its own
/// rotation. The rig moves the virtual camera's own object to that pose when it evaluates it.
class VirtualCamera : public Behaviour<VirtualCamera> {
public:
    VirtualCamera() = default;
    /// Copies keep the settings and targets (remapped into the copy by OnCloned), not the activation.
    VirtualCamera(const VirtualCamera& o);
    ~VirtualCamera() override;

    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    Transform* follow() const { return follow_; }
    void SetFollow(Transform* target) { follow_ = target; }
    Transform* lookAt() const { return lookAt_; }
    void SetLookAt(Transform* target) { lookAt_ = target; }
    const glm::vec3& followOffset() const { return followOffset_; }
    void SetFollowOffset(const glm::vec3& offset) { followOffset_ = offset; }
    /// Vertical field of view in degrees, kept within 0.01..179.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);

    /// Makes this camera the most recently activated one, so it wins ties of priority.
    void Prioritize();
    /// Grows with every activation; larger means more recent. 0 while not enabled.
    std::uint64_t activationStamp() const { return stamp_; }

    /// Places its own object at the followed pose and returns what it shows.
    CameraState UpdateState();
    /// What it shows from its object's current pose, without following.
    CameraState state() const;

    /// Every enabled virtual camera of every runtime, in the order they were enabled. Valid until
    /// the next enable or disable of a virtual camera.
    static const std::vector<VirtualCamera*>& enabledCameras();

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    int priority_ = 10;
    Transform* follow_ = nullptr;
    Transform* lookAt_ = nullptr;
    glm::vec3 followOffset_{0.0f};
    float fieldOfView_ = 60.0f;
    std::uint64_t stamp_ = 0;
};

}  // namespace engine
