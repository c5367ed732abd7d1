/*
 * Connects a component to the runtime of its owner: enabling is handed to the runtime itself,
 * timed routines and delayed calls to its scheduler. Starting or invoking by name first looks the
 * name up in the class's Operations() table, and a name that is not found is logged and otherwise
 * ignored. The runtime is reached through the owner, so the component must be attached to an
 * object before it uses routines, delayed calls or services.
 */
#include "engine/Component.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Runtime.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Runtime& Component::runtime() const { return owner_->runtime(); }
const Time& Component::time() const { return runtime().time(); }
Services& Component::services() const { return runtime().services(); }

// A class that does not override this shares one empty table, so a lookup by name finds nothing.
const OperationTable& Component::Operations() const {
    static const OperationTable empty;
    return empty;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the runtime is told, so that OnEnable and OnDisable already see the new value.
    enabled_ = enabled;
    // Without an owner or a live scene only the flag changes.
    if (!owner_ || !owner_->scene().live()) return;
    if (enabled)
        runtime().EnableComponent(*this);
    else
        runtime().DisableComponent(*this);
}

RoutineId Component::StartCoroutine(Routine routine) {
    if (!owner_->activeInHierarchy() || !owner_->scene().live()) {
        services().log().Write("StartCoroutine: \"" + owner_->name() +
                               "\" is inactive, so the routine was not started; activate the object first");
        return {};
    }
    return runtime().scheduler().Start(*this, std::move(routine));
}

RoutineId Component::StartCoroutine(std::string_view name) {
    const Operation* op = Operations().Find(name);
    // A plain operation of that name does not count here: it has no routine to start.
    if (!op || !op->routine) {
        services().log().Write("StartCoroutine: no routine named \"" + std::string(name) + "\" on \"" + owner_->name() + "\"");
        return {};
    }
    return StartRoutineOperation(*op, "StartCoroutine");
}

RoutineId Component::StartRoutineOperation(const Operation& op, std::string_view caller) {
    // A routine on an inactive object would run unseen and never be stopped by a deactivation.
    if (!owner_->activeInHierarchy() || !owner_->scene().live()) {
        services().log().Write(std::string(caller) + ": \"" + owner_->name() + "\" is inactive, so \"" +
                               std::string(op.name) + "\" was not started; activate the object first");
        return {};
    }
    // The name goes along so that StopCoroutine(name) can find the routine later.
    return runtime().scheduler().Start(*this, op.routine(*this), op.name);
}

void Component::StopCoroutine(RoutineId id) { runtime().scheduler().Stop(id); }
void Component::StopCoroutine(std::string_view name) { runtime().scheduler().StopNamed(*this, name); }
void Component::StopAllCoroutines() { runtime().scheduler().StopAll(*this); }
bool Component::IsRunning(RoutineId id) const { return runtime().scheduler().IsRunning(id); }

// A repeat of 0 makes it a single call.
void Component::Invoke(std::string_view name, float delaySeconds) { InvokeRepeating(name, delaySeconds, 0.0f); }

void Component::InvokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds) {
    const Operation* op = Operations().Find(name);
    if (!op) {
        services().log().Write("Invoke: \"" + owner_->name() + "\" has no operation named \"" + std::string(name) +
                               "\"; add it to the component's Operations() table");
        return;
    }
    // A repeat of zero or less becomes 0 ticks: Invoke with a delay of 1 arrives as one second and
    // no repeat.
    runtime().scheduler().Invoke(*this, *op, SecondsToTicks(delaySeconds), repeatSeconds > 0 ? SecondsToTicks(repeatSeconds) : 0);
}

void Component::CancelInvoke() { runtime().scheduler().CancelInvoke(*this); }
void Component::CancelInvoke(std::string_view name) {
    // An empty name withdraws nothing; only the overload without a name cancels everything.
    if (!name.empty()) runtime().scheduler().CancelInvoke(*this, name);
}
bool Component::IsInvoking() const { return runtime().scheduler().IsInvoking(*this); }
bool Component::IsInvoking(std::string_view name) const {
    return !name.empty() && runtime().scheduler().IsInvoking(*this, name);
}

void Component::OperationNotListed(std::string_view caller) const {
    const std::string message = std::string(caller) + ": a component of \"" + owner_->name() +
                                "\" names a member that its class's Operations() table does not list; add "
                                "Op<&Class::Member>(\"Name\") to the table";
    // Logged first, since a debug build ends at the abort below. With NDEBUG defined this returns,
    // and the calling template does nothing or gives back an empty result.
    services().log().Write(message);
#ifndef NDEBUG
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
#endif
}

bool Component::CallOperation(std::string_view name) {
    const Operation* op = Operations().Find(name);
    if (op && op->call) {
        op->call(*this);
        return true;
    }
    // A routine operation is started instead of called. True then means that the name was found,
    // even when the object is inactive and the start was refused with a log line.
    if (op && op->routine) {
        StartRoutineOperation(*op, "CallOperation");
        return true;
    }
    services().log().Write("CallOperation: \"" + owner_->name() + "\" has no operation named \"" + std::string(name) + "\"");
    return false;
}

}  // namespace engine
