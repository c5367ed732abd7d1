/*
 * Fills a list with hidden widget copies at start, then hands out the first whose object is
 * inactive. Nothing is reserved on request: a widget counts as in use only after the caller
 * activates it, so two requests with no activation between them return the same widget.
 */
#include "meta/IndicatorObjectPool.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "meta/Indicator.h"

void IndicatorObjectPool::Start() {
    if (!pooledObject || !pooledObject->GetComponent<Indicator>()) {
        services().log().Write(
            "Indicator pool \"" + gameObject().name() +
            "\": pooledObject must be a widget template with an Indicator; the pool stays empty");
        return;
    }
    // A negative amount cast to size_t would ask for a huge reservation; the loop below makes
    // nothing for it.
    pooledObjects.reserve(pooledAmount > 0 ? static_cast<std::size_t>(pooledAmount) : 0u);
    for (int i = 0; i < pooledAmount; ++i) Make();
}

Indicator* IndicatorObjectPool::Make() {
    if (!pooledObject) return nullptr;
    Indicator* widget =
        gameObject().scene().Instantiate(*pooledObject, &gameObject()).GetComponent<Indicator>();
    if (!widget) return nullptr;
    widget->Activate(false);
    pooledObjects.push_back(widget);
    return widget;
}

Indicator* IndicatorObjectPool::GetPooledObject() {
    for (Indicator* widget : pooledObjects)
        if (!widget->Active()) return widget;
    // Start may have refused the template, so it is checked again: Make would instantiate it
    // before finding no Indicator.
    return willGrow && pooledObject && pooledObject->GetComponent<Indicator>() ? Make() : nullptr;
}

void IndicatorObjectPool::DeactivateAllPooledObjects() {
    for (Indicator* widget : pooledObjects) widget->Activate(false);
}

void IndicatorObjectPool::OnCloned(const engine::CloneMap& map) {
    pooledObject = map.Remap(pooledObject);
}
