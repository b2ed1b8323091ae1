/*
 * Ties a component to its owning object and forwards its requests: scene, engine and routines are
 * reached through the owner on each call. Those calls need an attached component, while SetEnabled
 * and IsActiveAndEnabled also work without an owner. Each component has its own LifeToken, which
 * tells its holders when the component is gone.
 */
#include "engine/Component.h"

#include <cassert>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

Component::Component() : token_(std::make_shared<LifeToken>()) {}

// A copy gets a fresh token, since with a shared one destroying either component would mark both
// dead. The owner is not taken over.
Component::Component(const Component& other)
    : token_(std::make_shared<LifeToken>()), enabled_(other.enabled_) {}

Component::~Component() {
    token_->alive = false;
}

GameObject& Component::GetGameObject() const {
    assert(owner_ != nullptr && "component is not attached to an object");
    return *owner_;
}

Transform& Component::GetTransform() const {
    return GetGameObject().GetTransform();
}

Scene& Component::GetScene() const {
    return GetGameObject().GetScene();
}

Engine& Component::GetEngine() const {
    return GetScene().GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Set before the scene is told, so code run from there sees the new state and a repeated call
    // returns at once.
    enabled_ = enabled;
    if (owner_ == nullptr) {
        return;
    }
    if (enabled) {
        owner_->GetScene().EnableComponent(*this);
    } else {
        owner_->GetScene().DisableComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return StartRoutine(std::string_view(), std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string_view name, Routine routine) {
    // Only the object's activity counts, so a disabled component on an active object can still
    // start routines. A refusal is logged and returns an empty handle.
    if (!GetGameObject().ActiveInHierarchy()) {
        Log::Error("The routine \"" + std::string(name) + "\" could not be started because the object \"" +
                   owner_->Name() + "\" is inactive");
        return {};
    }
    return GetScene().Routines().Start(*this, std::string(name), std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    GetScene().Routines().Stop(handle);
}

void Component::StopRoutine(std::string_view name) {
    GetScene().Routines().Stop(*this, name);
}

void Component::StopAllRoutines() {
    GetScene().Routines().StopAll(*this);
}

bool Component::IsRoutineRunning(const RoutineHandle& handle) const {
    return GetScene().Routines().IsRunning(handle);
}

// Follows the same activity rule as StartRoutine but returns no handle; a pending call is
// cancelled by name or together with all others.
void Component::Invoke(std::string name, double delaySeconds, std::function<void()> call) {
    if (!GetGameObject().ActiveInHierarchy()) {
        Log::Error("The invoke \"" + name + "\" could not be started because the object \"" + owner_->Name() +
                   "\" is inactive");
        return;
    }
    GetScene().Routines().Invoke(*this, std::move(name), delaySeconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    GetScene().Routines().CancelInvoke(*this, name);
}

void Component::CancelInvoke() {
    GetScene().Routines().CancelInvokes(*this);
}

bool Component::IsInvoking(std::string_view name) const {
    return GetScene().Routines().IsInvoking(*this, name);
}

}  // namespace engine
