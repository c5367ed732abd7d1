/*
 * Keeps one shared list of the enabled cameras and computes the pose a camera shows. OnEnable adds
 * the camera and stamps it, OnDisable takes it out and resets the stamp to 0; the stamps come from
 * a single rising counter, so a later activation has the larger one.
 */
#include "engine/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace engine {

namespace {

std::vector<VirtualCamera*>& Registry() {
    static std::vector<VirtualCamera*> cameras = [] {
        std::vector<VirtualCamera*> v;
        v.reserve(32);
        return v;
    }();
    return cameras;
}

void Forget(VirtualCamera* c) {
    auto& r = Registry();
    auto it = std::find(r.begin(), r.end(), c);
    if (it != r.end()) r.erase(it);
}

std::uint64_t NextStamp() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

VirtualCamera::VirtualCamera(const VirtualCamera& o)
    : Behaviour<VirtualCamera>(o),
      priority_(o.priority_),
      follow_(o.follow_),
      lookAt_(o.lookAt_),
      followOffset_(o.followOffset_),
      fieldOfView_(o.fieldOfView_) {}

VirtualCamera::~VirtualCamera() {
    Forget(this);
}

void VirtualCamera::SetFieldOfView(float degrees) {
    // std::clamp would let NaN through, so a value that is not finite leaves the old angle in
    // place.
    if (std::isfinite(degrees)) fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f);
}

void VirtualCamera::Prioritize() {
    // A stamp of 0 marks a camera that is not enabled, and it has to stay 0 until OnEnable.
    if (stamp_ != 0) stamp_ = NextStamp();
}

CameraState VirtualCamera::UpdateState() {
    Transform& t = transform();
    // The move comes first because the direction to the look-at target depends on where the object
    // stands.
    if (follow_) t.SetPosition(follow_->position() + followOffset_);
    if (lookAt_) t.LookAt(lookAt_->position());
    return state();
}

CameraState VirtualCamera::state() const {
    const Transform& t = transform();
    return {t.position(), t.rotation(), fieldOfView_};
}

const std::vector<VirtualCamera*>& VirtualCamera::enabledCameras() {
    return Registry();
}

void VirtualCamera::OnEnable() {
    stamp_ = NextStamp();
    Registry().push_back(this);
}

void VirtualCamera::OnDisable() {
    Forget(this);
    stamp_ = 0;
}

void VirtualCamera::OnCloned(const CloneMap& map) {
    follow_ = map.Remap(follow_);
    lookAt_ = map.Remap(lookAt_);
}

}  // namespace engine
