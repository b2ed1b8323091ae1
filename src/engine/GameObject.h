// GameObject: a node of the scene with a name, a tag, a layer, an active-self flag, a Transform (which
// holds the parent and ordered children) and the components it owns. The Scene owns every GameObject;
// create them through Scene::CreateObject or Scene::Instantiate, never directly. An object is active in
// the hierarchy when it and all its ancestors are active-self. Destroy is deferred to the end of the frame
// (Scene::Destroy); afterwards any Ref to the object or its components reads as not alive.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // Identity.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    // Activity.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Runs Awake (first time), OnEnable/OnDisable on the components of this object and its children whose
    // activity changes; deactivation stops their routines and invokes.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& GetScene() const { return *scene_; }
    GameObject* Parent() const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // Depth-first over this object and its children; inactive children only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : transform_.Children()) {
            if (T* found = child->GetGameObject().template GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Survives Scene::Reload (the game's persistent objects).
    bool SurvivesReload() const { return survivesReload_; }
    // Hidden objects (lazily created singletons) are not shown in any listing meant for people.
    bool Hidden() const { return hidden_; }
    void SetHidden(bool hidden) { hidden_ = hidden; }
    // Destroy was asked for; the object goes at the end of the frame.
    bool DestroyRequested() const { return destroyRequested_; }

    LifeTokenPtr Token() const { return token_; }
    // Order of creation in the scene; FindObjectsOfType returns objects in this order.
    std::uint64_t CreationIndex() const { return creationIndex_; }

private:
    friend class Scene;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool survivesReload_ = false;
    bool hidden_ = false;
    bool destroyRequested_ = false;
    std::uint64_t creationIndex_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeTokenPtr token_ = std::make_shared<LifeToken>();
};

template <class T>
T* Component::GetComponent() const {
    return GetGameObject().GetComponent<T>();
}

}  // namespace engine
