#pragma once
#include <array>
#include <cstddef>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

/// A trail behind a moving object, which the front end draws: the world positions the object
/// passed in the last `time` seconds of scaled time, oldest first. While `emitting`, its
/// LateUpdate lays a point whenever the object moved at least `minVertexDistance` from the
/// last one. At most kMaxPoints points are kept; the oldest give way.
/// Disabling the trail (or deactivating its object) clears it, so a pooled object does not
/// draw a streak from where it was last used.
class TrailRenderer final : public Behaviour<TrailRenderer> {
public:
    static constexpr std::size_t kMaxPoints = 64;

    struct Point {
        glm::vec3 position{0.0f};
        float age = 0.0f;  // seconds since it was laid
    };

    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& o);

    bool emitting() const { return emitting_; }
    /// Switching emission on lays a point at once where the object is.
    void SetEmitting(bool e);
    /// Seconds a point stays (default 5). (The clock is Component::time().)
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds < 0.0f ? 0.0f : seconds; }
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float d) { minVertexDistance_ = d < 0.0f ? 0.0f : d; }

    /// Removes every point.
    void Clear() { count_ = 0; }
    std::size_t pointCount() const { return count_; }
    /// Oldest first.
    const Point& point(std::size_t i) const { return points_[(head_ + i) % kMaxPoints]; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Lay(const glm::vec3& p);

    float time_ = 5.0f;
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    std::array<Point, kMaxPoints> points_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace engine
