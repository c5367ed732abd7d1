#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

/// Position, rotation and scale of a scene object relative to its parent.
/// Axes follow the usual game-engine convention: +x right, +y up, +z forward.
/// World values are computed from the parent chain on demand.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    int childCount() const;
    Transform& GetChild(int index) const;
    /// Re-parents the object; with `worldPositionStays` its world pose is kept, otherwise its local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    void SetLocalRotation(const glm::quat& r) { localRotation_ = r; }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s; }
    /// Euler angles in degrees, applied in the order z, x, y (roll, pitch, yaw).
    void SetLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = EulerToQuat(degrees); }
    glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }

    glm::vec3 position() const;
    glm::quat rotation() const;
    /// The world scale, ignoring any skew from rotated non-uniform parents.
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    /// Turns the object so that its forward axis points at `target`, its up axis toward `worldUp`.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0)) {
        LookAt(target.position(), worldUp);
    }
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const glm::vec3& eulerDegrees) { localRotation_ = localRotation_ * EulerToQuat(eulerDegrees); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    GameObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace engine
