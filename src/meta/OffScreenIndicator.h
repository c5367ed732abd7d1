#pragma once
#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Component.h"
#include "meta/IndicatorType.h"
#include "meta/TargetStateEvent.h"

namespace engine {
class Camera;
}

class Indicator;
class Target;

/// Keeps the scene's enabled raft markers and places their widgets every frame, in screen
/// pixels of the main camera: a box over a marked raft that is on screen, an arrow at the screen
/// edge, turned toward one that is not (also behind the camera), each with a skull for the boss.
/// Widgets come from `BoxObjectPool::current` and `ArrowObjectPool::current` and go back when a
/// marker switches kind, wants neither, or is disabled.
///
/// It draws in LateUpdate; components run it in waking order, so the scene puts it after the
/// camera rig, whose blend it then sees in the same frame. A widget is placed through its
/// `RectTransform`, the screen mapped onto its root canvas, so the picture holds when the front
/// end gives the camera another pixel size.
class OffScreenIndicator final : public engine::Behaviour<OffScreenIndicator> {
public:
    /// One radian in degrees, as the arrow's turn is given.
    static constexpr float kDegreesPerRadian = 57.29578f;
    /// Markers the list holds without growing.
    static constexpr std::size_t kTargetRoom = 64;

    /// Raised by markers when they are enabled (true) or disabled (false).
    static TargetStateEvent TargetStateChanged;

    // Scene value: how far from the centre the arrows sit, as a share of half the screen.
    float screenBoundOffset = 0.9f;
    // Scene value: the share of the screen's height at its top that the level's counters and
    // bars take; an arrow that would sit in it slides down the side (or sits just under it), so
    // it never covers them. 0: the whole edge is the arrows'.
    float hudBand = 0.0f;

    /// The main camera, taken when the component wakes, and again when it is gone.
    engine::Camera* mainCamera = nullptr;
    /// (screen width / 2, screen height / 2, 0) of the camera's current pixel size.
    glm::vec3 screenCentre{0.0f};
    /// `screenCentre` × `screenBoundOffset` in x and y, z = 0.
    glm::vec3 screenBounds{0.0f};
    /// The enabled markers of this runtime, in the order they were enabled.
    std::vector<Target*> targets;

    OffScreenIndicator() = default;
    /// A copy keeps the setting; it subscribes and collects markers when it wakes.
    OffScreenIndicator(const OffScreenIndicator& o);
    ~OffScreenIndicator() override;

    /// Takes the camera and the screen, subscribes to `TargetStateChanged`, and lists the
    /// markers enabled before it woke.
    void Awake() override;
    void LateUpdate() override { DrawIndicators(); }

    void HandleTargetStateChanged(Target& target, bool active);
    /// Places every listed marker's widget.
    void DrawIndicators();

    /// The widget of `type` for a marker whose current widget is `indicator`: the same one while
    /// it is of that type and in use, else a fresh one from the type's pool (the old one goes
    /// back), stored in `indicator`. Null when the pool has none to give.
    static Indicator* GetIndicator(Indicator*& indicator, IndicatorType type);
    /// Moves `p` (screen pixels, z the depth) onto the edge box `centre` ± `bounds`, toward the
    /// point; a point behind the camera is flipped first. Returns the arrow's angle in radians,
    /// counter-clockwise from +x.
    static float PlaceOnEdge(glm::vec3& p, const glm::vec3& centre, const glm::vec3& bounds);

private:
    /// The camera to draw with, taken again when the held one is no longer running.
    engine::Camera* DrawingCamera();
    void Place(Indicator& widget, const glm::vec3& screenPoint, const engine::Camera& camera) const;
    void Release(Target& target);

    int subscription_ = 0;
};
