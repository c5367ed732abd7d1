#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"

namespace engine {

/// A perspective camera looking along its object's +z axis (+y up, +x right).
///
/// Screen points are in pixels from the bottom-left corner of the screen; viewport points run
/// 0..1 across it. In both, z is the depth of the point along the camera's forward axis in world
/// units: positive in front, negative behind. A point behind the camera projects mirrored
/// through the centre, as with any perspective divide; callers that place off-screen markers
/// flip such points back. The object's scale plays no part.
class Camera : public Behaviour<Camera> {
public:
    static constexpr int kDefaultPixelWidth = 540;
    static constexpr int kDefaultPixelHeight = 960;
    /// The tag that marks the camera `main` returns.
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;

    /// Vertical field of view in degrees, kept within 0.01..179.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    /// Distances along the forward axis in world units; near is kept above zero and far beyond near.
    void SetClipPlanes(float nearPlane, float farPlane);

    /// The screen in pixels (portrait 540 x 960 until the front end sets the real one).
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    /// Sets the screen size in pixels; sizes below 1 become 1.
    void SetPixelSize(int width, int height);
    float aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }

    /// Viewport point (0..1 from the bottom-left) of a world point, z = depth in world units.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    /// Screen point (pixels from the bottom-left) of a world point, z = depth in world units.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// The world point at a viewport point (0..1) and a depth along the forward axis.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    /// World to camera space for a renderer: camera space looks down -z (right-handed, GL style).
    glm::mat4 worldToCameraMatrix() const;
    /// GL-style perspective projection (clip depth -1..1) matching worldToCameraMatrix.
    glm::mat4 projectionMatrix() const;

    /// The first enabled camera tagged "MainCamera" among the running cameras of `runtime`,
    /// in the order they were enabled; null when there is none. Scans a short list; allocates nothing.
    static Camera* main(Runtime& runtime);
    /// Every enabled camera of every runtime, in the order they were enabled. Valid until the next
    /// enable or disable of a camera.
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    int pixelWidth_ = kDefaultPixelWidth;
    int pixelHeight_ = kDefaultPixelHeight;
};

}  // namespace engine
