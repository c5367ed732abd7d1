#include "engine/CameraBrain.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/VirtualCamera.h"

namespace engine {

namespace {

// Zero slope at both ends: the view starts and settles without a jolt.
float EaseInOut(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

CameraBrain::CameraBrain(const CameraBrain& o) : Behaviour<CameraBrain>(o), defaultBlend_(o.defaultBlend_) {}

void CameraBrain::SetDefaultBlend(float seconds) {
    defaultBlend_ = seconds > 0.0f ? seconds : 0.0f;
}

float CameraBrain::blendProgress() const {
    if (!blending_ || duration_ <= 0.0) return 1.0f;
    return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

CameraState CameraBrain::Shown() {
    const Transform& t = transform();
    return {t.position(), t.rotation(), camera_ ? camera_->fieldOfView() : fromState_.fieldOfView};
}

void CameraBrain::Apply(const CameraState& state) {
    transform().SetPosition(state.position);
    transform().SetRotation(state.rotation);
    if (camera_) camera_->SetFieldOfView(state.fieldOfView);
}

void CameraBrain::LateUpdate() {
    if (!camera_) camera_ = GetComponent<Camera>();

    // Pick the winner and check that the cameras we hold on to are still enabled: a stamp
    // that changed means the camera went away (and maybe came back) since we took it.
    Runtime* rt = &runtime();
    VirtualCamera* best = nullptr;
    bool activeLive = false;
    bool fromLive = false;
    for (VirtualCamera* vc : VirtualCamera::enabledCameras()) {
        if (&vc->runtime() != rt || !vc->isActiveAndEnabled()) continue;
        if (vc == active_ && vc->activationStamp() == activeStamp_) activeLive = true;
        if (vc == from_ && vc->activationStamp() == fromStamp_) fromLive = true;
        if (!best || vc->priority() > best->priority() ||
            (vc->priority() == best->priority() && vc->activationStamp() > best->activationStamp()))
            best = vc;
    }
    if (!fromLive) from_ = nullptr;

    if (best != active_ || (best && !activeLive)) {
        if (!best) {
            // Nothing to show: keep the last view.
            active_ = nullptr;
            blending_ = false;
            from_ = nullptr;
            return;
        }
        if (active_ && defaultBlend_ > 0.0f) {
            fromState_ = Shown();
            if (!blending_ && activeLive) {
                from_ = active_;
                fromStamp_ = activeStamp_;
            } else {
                from_ = nullptr;  // start from the pose on screen now
            }
            blending_ = true;
            elapsed_ = 0.0;
            duration_ = defaultBlend_;
        } else {
            blending_ = false;
            from_ = nullptr;
        }
        active_ = best;
        activeStamp_ = best->activationStamp();
    }
    if (!active_) return;

    CameraState target = active_->UpdateState();
    if (!blending_) {
        Apply(target);
        return;
    }
    elapsed_ += time().deltaTime();
    if (from_) fromState_ = from_->UpdateState();
    if (elapsed_ >= duration_ - 1e-6) {
        blending_ = false;
        from_ = nullptr;
        Apply(target);
        return;
    }
    Apply(CameraState::Lerp(fromState_, target, EaseInOut(static_cast<float>(elapsed_ / duration_))));
}

void CameraBrain::OnDisable() {
    // A blend does not resume after a pause of the rig; the next pick starts afresh.
    blending_ = false;
    from_ = nullptr;
}

}  // namespace engine
