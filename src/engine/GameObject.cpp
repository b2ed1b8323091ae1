/*
 * Keeps an object's own state and tells the scene about activity changes and new components once
 * that state is updated.
 */
#include "engine/GameObject.h"

#include <cassert>

#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
    // The token is shared, so its holders can still read the flag after the object is gone.
    token_->alive = false;
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are 0..31");
    layer_ = layer;
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* node = &transform_; node != nullptr; node = node->Parent()) {
        if (!node->GetGameObject().activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Must be read before the flag changes, as the scene is given the old state. Under an inactive
    // parent the object is inactive both before and after.
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    scene_->OnHierarchyActivityChanged(*this, wasActive);
}

GameObject* GameObject::Parent() const {
    return transform_.Parent() != nullptr ? &transform_.Parent()->GetGameObject() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    assert(component != nullptr && component->owner_ == nullptr && "a component belongs to one object");
    Component& attached = *component;
    // The owner is set before the scene hears of the component, so it can reach its object from
    // then on.
    attached.owner_ = this;
    components_.push_back(std::move(component));
    scene_->OnComponentAttached(attached);
}

}  // namespace engine
