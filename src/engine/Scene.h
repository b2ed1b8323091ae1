// Scene: owns every GameObject of the running game, in creation order, and runs their handlers for the
// Engine's frame. The authored scene is built by a builder function (src/scene); Load() runs it and then
// the creation handlers of everything it made, as at launch; Reload() (performed at the end of the frame
// in which it is asked for) destroys every object not marked to survive and loads again. Destroy is
// deferred to the end of the frame. Queries return objects in creation order and skip inactive ones
// unless asked; none of them hand out storage that a later change could invalidate.
//
// Rules kept here:
//   - Load: the builder runs with waking held back; afterwards every object active in the hierarchy, in
//     creation order, wakes: each component in turn gets Awake (first time) then OnEnable (if enabled).
//     Start follows in the next frame's start pass, in creation order (object, then attachment order).
//   - Outside Load an object wakes inside the call that makes it active: AddComponent on an active object,
//     Instantiate, SetActive(true), re-parenting under an active parent.
//   - Destroy(object) marks the object and its children at once (DestroyRequested, excluded from every
//     query and from Update, the pause event and contact events) and destroys them at the end of the
//     frame: OnDisable of the enabled components, then OnDestroy of the awoken ones, over the object and
//     its children (parents first), then their routines and invokes are stopped, their Refs read not alive
//     and they leave the scene. Asking twice is harmless. Destroy(object, delay) asks for it at the end of
//     the first frame by which `delay` seconds of scaled game time have passed (negative taken as 0).
//   - Instantiate copies name + "(Clone)" (children keep their names), tag, layer, active-self and hidden
//     flags, local transform values, every component through Clone(), and the children recursively; not
//     the survive-reload mark. Pointers and Refs inside cloned components are copied as they are: a clone
//     that pointed at a child of the original still points at the original's child.
//   - Reload, at the end of the frame in which it was asked for (after the deferred destroys): every root
//     object not marked DontDestroyOnLoad is destroyed with its children as above, then Load runs again.
//     A marked object survives with all its children; a marked child of an unmarked root goes with its
//     root. Survivors are left as they are (no handlers).
//   - Destroying the scene itself (the end of the run) stops every routine and frees the objects without
//     calling handlers; Refs read not alive afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/RoutineScheduler.h"
#include "engine/Vector3.h"

namespace engine {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& GetEngine() const { return *engine_; }

    // Creating and destroying objects.
    // During Load the builder's objects wake after the builder returns; at any other time an active new
    // object wakes (Awake, OnEnable) inside the call. A new object sits at the parent's origin (local
    // values zero, scale one).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A copy of the original (components cloned, children copied recursively), active as the original is,
    // placed at this world position under `parent` (rotation and scale: the original's local values).
    GameObject& Instantiate(const GameObject& original, const Vector3& worldPosition,
                            Transform* parent = nullptr);
    // A copy keeping the original's local values under `parent` (the world when null).
    GameObject& Instantiate(const GameObject& original, Transform* parent);
    void Destroy(GameObject& object);
    void Destroy(GameObject& object, double delaySeconds);  // after this much scaled game time
    // Marks the object to survive Reload (see the rules above).
    void DontDestroyOnLoad(GameObject& object);

    // Queries.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (object->DestroyRequested() || (!includeInactive && !object->ActiveInHierarchy())) {
                continue;
            }
            for (T* component : object->GetComponents<T>()) {
                found.push_back(component);
            }
        }
        return found;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (object->DestroyRequested() || (!includeInactive && !object->ActiveInHierarchy())) {
                continue;
            }
            if (T* component = object->GetComponent<T>()) {
                return component;
            }
        }
        return nullptr;
    }
    // By name and tag: objects active in the hierarchy and not asked to be destroyed, in creation order.
    GameObject* Find(std::string_view name) const;  // first active object with this name
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    int CountActiveWithTag(std::string_view tag) const;
    // Objects held, those waiting for the end of the frame to be destroyed included.
    std::size_t ObjectCount() const { return objects_.size(); }
    // Every object not asked to be destroyed, active or not, in creation order (for the renderer and tools).
    std::vector<GameObject*> AllObjects() const;

    // Loading.
    void SetBuilder(std::function<void(Scene&)> builder);
    void Load();
    void Reload();  // at the end of the current frame
    bool IsBuilding() const { return building_; }
    std::uint64_t LoadCount() const { return loadCount_; }

    // Frame passes, called by the Engine. Each goes over the objects and components as they stood when it
    // began: what is created during a pass is first visited by the next one.
    void RunStarts();
    void RaiseApplicationPause(bool paused);  // active-and-enabled components of active objects
    void RunUpdates();
    void EndFrame();
    RoutineScheduler& Routines() { return routines_; }

    // Used by GameObject and Component to keep the scene's bookkeeping.
    void OnComponentAttached(Component& component);

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;

    GameObject& NewObject(std::string name);
    GameObject& CopyTree(const GameObject& original, std::string name);
    bool CanWake() const { return !building_ && constructing_ == 0; }
    // Awake/OnEnable over an object that became active in the hierarchy and its active children.
    void Wake(GameObject& object);
    void WakeComponent(Component& component);
    // OnDisable and routine stops over an object that stopped being active and its active children.
    void Sleep(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void QueueStart(Component& component);
    void AddUpdater(Component& component);
    void OnHierarchyActivityChanged(GameObject& object, bool wasActive);
    std::uint64_t NextTransformStamp() { return ++transformStamp_; }
    void MarkDestroyRequested(GameObject& object);
    void FlushDestroyed();
    void PerformReload();

    Engine* engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // in creation order
    std::vector<Component*> pendingStarts_;
    // Components that may have an Update of their own, in the update order (object creation, then
    // attachment); those attached during the update pass join it after the pass.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<GameObject*> pendingDestroys_;  // roots of subtrees asked to be destroyed
    std::vector<GameObject*> destroyScratch_;   // reused by FlushDestroyed
    std::vector<std::pair<double, Ref<GameObject>>> delayedDestroys_;
    RoutineScheduler routines_;
    std::function<void(Scene&)> builder_;
    std::uint64_t nextCreationIndex_ = 1;
    std::uint64_t nextAttachOrder_ = 1;
    std::uint64_t transformStamp_ = 0;
    std::uint64_t loadCount_ = 0;
    int constructing_ = 0;  // Instantiate is copying: waking waits until the copy is whole
    bool building_ = false;
    bool updating_ = false;
    bool reloadRequested_ = false;
};

}  // namespace engine
