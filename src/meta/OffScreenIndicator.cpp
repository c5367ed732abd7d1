#include "meta/OffScreenIndicator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "meta/ArrowObjectPool.h"
#include "meta/BoxObjectPool.h"
#include "meta/Indicator.h"
#include "meta/Target.h"

TargetStateEvent OffScreenIndicator::TargetStateChanged;

OffScreenIndicator::OffScreenIndicator(const OffScreenIndicator& o)
    : Behaviour(o), screenBoundOffset(o.screenBoundOffset), hudBand(o.hudBand) {}

OffScreenIndicator::~OffScreenIndicator() {
    if (subscription_ != 0) TargetStateChanged.Unsubscribe(subscription_);
}

void OffScreenIndicator::Awake() {
    targets.reserve(kTargetRoom);
    mainCamera = engine::Camera::main(runtime());
    if (mainCamera) {
        screenCentre = {mainCamera->pixelWidth() / 2.0f, mainCamera->pixelHeight() / 2.0f, 0.0f};
        screenBounds = {screenCentre.x * screenBoundOffset, screenCentre.y * screenBoundOffset, 0.0f};
    }
    if (subscription_ == 0)
        subscription_ = TargetStateChanged.Subscribe([this](Target& target, bool active) {
            // The event is shared by every runtime; each indicator keeps its own runtime's markers.
            if (&target.runtime() == &runtime()) HandleTargetStateChanged(target, active);
        });
    // Markers that woke before this component raised their event with nobody listening.
    std::vector<Target*> enabled;
    runtime().activeScene().FindObjectsOfType(enabled);
    runtime().persistentScene().FindObjectsOfType(enabled);
    for (Target* target : enabled)
        if (target->isActiveAndEnabled()) HandleTargetStateChanged(*target, true);
}

void OffScreenIndicator::HandleTargetStateChanged(Target& target, bool active) {
    if (active) {
        if (std::find(targets.begin(), targets.end(), &target) == targets.end()) targets.push_back(&target);
        return;
    }
    Release(target);
    targets.erase(std::remove(targets.begin(), targets.end(), &target), targets.end());
}

void OffScreenIndicator::Release(Target& target) {
    if (target.indicator && target.indicator->owner == &target) target.indicator->Activate(false);
    target.indicator = nullptr;
}

engine::Camera* OffScreenIndicator::DrawingCamera() {
    if (!mainCamera || !mainCamera->isActiveAndEnabled()) mainCamera = engine::Camera::main(runtime());
    return mainCamera;
}

void OffScreenIndicator::DrawIndicators() {
    engine::Camera* camera = DrawingCamera();
    if (!camera) return;
    // The front end may give the camera the real screen size at any frame.
    const float width = static_cast<float>(camera->pixelWidth());
    const float height = static_cast<float>(camera->pixelHeight());
    screenCentre = {width / 2.0f, height / 2.0f, 0.0f};
    screenBounds = {screenCentre.x * screenBoundOffset, screenCentre.y * screenBoundOffset, 0.0f};
    const glm::vec3 cameraPosition = camera->transform().position();
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);

    // By index: a widget's own components run as it is switched on or off, and must not be able
    // to break the walk by disabling a marker.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Target* target = targets[i];
        glm::vec3 p = camera->WorldToScreenPoint(target->transform().position());
        const bool visible = p.z > 0.0f && p.x > 0.0f && p.x < width && p.y > 0.0f && p.y < height;
        const float distance = target->NeedDistanceText() ? target->GetDistanceFromCamera(cameraPosition)
                                                          : std::numeric_limits<float>::lowest();
        // A widget switched off from outside may have gone to another marker since.
        if (target->indicator && target->indicator->owner != target) target->indicator = nullptr;
        Indicator* widget = nullptr;
        if (target->NeedBoxIndicator() && visible) {
            p.z = 0.0f;
            widget = GetIndicator(target->indicator, IndicatorType::BOX);
        } else if (target->NeedArrowIndicator() && !visible) {
            const float angle = PlaceOnEdge(p, screenCentre, screenBounds);
            p.y = std::min(p.y, height * (1.0f - hudBand));
            widget = GetIndicator(target->indicator, IndicatorType::ARROW);
            if (widget) widget->transform().SetEulerAngles({0.0f, 0.0f, angle * kDegreesPerRadian});
        } else {
            // Neither mark is wanted where the raft is now: the old one must not stay behind.
            Release(*target);
        }
        if (!widget) continue;
        widget->owner = target;

        // A pooled widget may come from a boss: a raft that is none shows no skull.
        if (target->GetIsBoss())
            widget->TurnOnSkull();
        else
            widget->TurnOffSkull();
        widget->SetImageColor(target->TargetColor());
        widget->SetDistanceText(distance, *target);
        Place(*widget, p, *camera);
        widget->SetTextRotation(upright);
        widget->SetSkullRotation(upright);
    }
}

Indicator* OffScreenIndicator::GetIndicator(Indicator*& indicator, IndicatorType type) {
    if (indicator && indicator->Type() == type && indicator->Active()) return indicator;
    // A widget of the other kind goes back; one switched off from outside is free already and
    // may be another marker's by now.
    if (indicator && indicator->Type() != type) indicator->Activate(false);
    indicator = nullptr;
    IndicatorObjectPool* pool = nullptr;
    if (type == IndicatorType::BOX)
        pool = BoxObjectPool::current;
    else
        pool = ArrowObjectPool::current;
    Indicator* widget = pool ? pool->GetPooledObject() : nullptr;
    if (!widget) return nullptr;
    indicator = widget;
    widget->Activate(true);
    return widget;
}

float OffScreenIndicator::PlaceOnEdge(glm::vec3& p, const glm::vec3& centre, const glm::vec3& bounds) {
    p -= centre;
    // Behind the camera the projection is mirrored through the centre: flip it back.
    if (p.z < 0.0f) p = -p;
    const float angle = std::atan2(p.y, p.x);
    const float slope = std::tan(angle);
    if (p.x > 0.0f)
        p = {bounds.x, bounds.x * slope, 0.0f};
    else
        p = {-bounds.x, -bounds.x * slope, 0.0f};
    if (p.y > bounds.y)
        p = {bounds.y / slope, bounds.y, 0.0f};
    else if (p.y < -bounds.y)
        p = {-bounds.y / slope, -bounds.y, 0.0f};
    p += centre;
    return angle;
}

void OffScreenIndicator::Place(Indicator& widget, const glm::vec3& screenPoint,
                               const engine::Camera& camera) const {
    engine::RectTransform* rect = widget.rectTransform;
    if (!rect) {
        widget.transform().SetPosition(screenPoint);
        return;
    }
    // Screen pixels onto the root canvas, which the front end fits to the same screen.
    engine::RectTransform* root = rect->parentRect();
    if (!root) {
        // A widget that is its own canvas counts in screen pixels.
        rect->SetAnchoredPosition({screenPoint.x, screenPoint.y});
        return;
    }
    while (engine::RectTransform* up = root->parentRect()) root = up;
    const engine::RectTransform::Rect canvas = root->canvasRect();
    const glm::vec2 share{screenPoint.x / static_cast<float>(camera.pixelWidth()),
                          screenPoint.y / static_cast<float>(camera.pixelHeight())};
    rect->SetCanvasPosition(canvas.min + share * canvas.size);
}
