/*
 * Projects points between world, viewport and screen space, builds the matching matrices for a
 * renderer, and keeps one list of enabled cameras. The screen conversions only scale the viewport
 * ones by the pixel size. Enabling a camera appends it to the list; disabling or destroying it
 * takes it out, and the main camera lookup scans what remains.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace engine {

namespace {

// Shared by every runtime, so a lookup must filter by runtime. The pointers do not own their
// cameras.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras = [] {
        std::vector<Camera*> v;
        v.reserve(16);
        return v;
    }();
    return cameras;
}

// Does nothing for a camera not in the list, so the destructor may run after OnDisable has already
// removed it. Erasing keeps the others in enabling order.
void Forget(Camera* c) {
    auto& r = Registry();
    auto it = std::find(r.begin(), r.end(), c);
    if (it != r.end()) r.erase(it);
}

// A point exactly in the camera's plane has no projection; keep the divide finite and on the
// side the sign says.
float SafeDepth(float z) {
    constexpr float kMin = 1e-6f;
    if (std::abs(z) >= kMin) return z;
    return z < 0.0f ? -kMin : kMin;
}

float ClampFieldOfView(float degrees, float fallback) {
    // A NaN would pass through the clamp, so a non-finite angle keeps the previous one.
    if (!std::isfinite(degrees)) return fallback;
    return std::clamp(degrees, 0.01f, 179.0f);
}

}  // namespace

Camera::~Camera() {
    Forget(this);
}

void Camera::SetFieldOfView(float degrees) {
    fieldOfView_ = ClampFieldOfView(degrees, fieldOfView_);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // One non-finite distance leaves both planes as they were. Near is settled first because far
    // depends on it: (5, 2) becomes 5 and 5.001.
    if (!std::isfinite(nearPlane) || !std::isfinite(farPlane)) return;
    near_ = std::max(nearPlane, 1e-4f);
    far_ = std::max(farPlane, near_ + 1e-3f);
}

void Camera::SetPixelSize(int width, int height) {
    pixelWidth_ = std::max(width, 1);
    pixelHeight_ = std::max(height, 1);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    float depth = SafeDepth(local.z);
    float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    float x = local.x / (depth * tanHalf * aspect());
    float y = local.y / (depth * tanHalf);
    // Returns the true depth, not the one adjusted for the divide. With a 90 degree view and
    // aspect 1, the local point (1, 0, 2) gives (0.75, 0.5, 2).
    return {0.5f + 0.5f * x, 0.5f + 0.5f * y, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth_), v.y * static_cast<float>(pixelHeight_), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform& t = transform();
    float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    float depth = viewport.z;
    glm::vec3 local{(viewport.x - 0.5f) * 2.0f * depth * tanHalf * aspect(),
                    (viewport.y - 0.5f) * 2.0f * depth * tanHalf, depth};
    return t.position() + t.rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(pixelWidth_), screen.y / static_cast<float>(pixelHeight_), screen.z});
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Our cameras look along +z; GL-style camera space looks along -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView_), aspect(), near_, far_);
}

Camera* Camera::main(Runtime& runtime) {
    for (Camera* c : Registry())
        if (&c->runtime() == &runtime && c->gameObject().CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Registry();
}

void Camera::OnEnable() {
    Registry().push_back(this);
}

void Camera::OnDisable() {
    Forget(this);
}

}  // namespace engine
