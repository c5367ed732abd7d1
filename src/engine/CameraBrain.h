#pragma once
#include <cstdint>

#include "engine/CameraState.h"
#include "engine/Component.h"

namespace engine {

class Camera;
class VirtualCamera;

/// Drives the camera on its own object (normally the main camera) from the virtual cameras of
/// its runtime. Each LateUpdate it picks the enabled virtual camera, on an active object, with
/// the highest priority (ties: the most recently activated) and puts its object and its
/// `Camera`'s field of view on that camera's pose.
///
/// When the pick changes it blends position, rotation (shorter arc) and field of view from what
/// was shown to the new camera over `defaultBlend` seconds of scaled time, eased in and out. The
/// frame of the change counts as the blend's first frame. While the old camera stays enabled the
/// blend starts from its live pose; when it goes away, or a blend is cut short by another change,
/// the blend starts from the pose shown at that moment. The first camera picked, and any change
/// with `defaultBlend` 0, is a cut. With no virtual camera left the camera stays where it was.
class CameraBrain : public Behaviour<CameraBrain> {
public:
    static constexpr float kDefaultBlendSeconds = 2.0f;

    CameraBrain() = default;
    /// Copies keep the blend time only.
    CameraBrain(const CameraBrain& o);

    float defaultBlend() const { return defaultBlend_; }
    /// Seconds of scaled time; negative values become 0 (cut).
    void SetDefaultBlend(float seconds);

    bool isBlending() const { return blending_; }
    /// Share of the current blend's time elapsed, 0..1 (before easing); 1 when not blending.
    float blendProgress() const;
    /// The virtual camera shown (the blend's destination), or null. Valid for the current frame.
    VirtualCamera* activeVirtualCamera() const { return active_; }

    void LateUpdate() override;
    void OnDisable() override;

private:
    void Apply(const CameraState& state);
    CameraState Shown();

    float defaultBlend_ = kDefaultBlendSeconds;
    Camera* camera_ = nullptr;
    VirtualCamera* active_ = nullptr;
    std::uint64_t activeStamp_ = 0;
    VirtualCamera* from_ = nullptr;  // live blend source, or null for a fixed one
    std::uint64_t fromStamp_ = 0;
    CameraState fromState_;
    bool blending_ = false;
    double elapsed_ = 0.0;
    double duration_ = 0.0;
};

}  // namespace engine
