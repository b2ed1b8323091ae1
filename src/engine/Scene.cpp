/*
 * Runs the life of game objects in a scene, from creation and copying through waking, starting and
 * updating to destruction. A component advances by flags: awoken_ admits it to EnableComponent,
 * which sets enabledNotified_ and queues it in pendingStarts_; RunStarts then sets started_, and
 * RunUpdates calls components that have both started_ and enabledNotified_. Handlers can call back
 * into the scene, so the passes that run them loop by index, and objects are freed by
 * FlushDestroyed alone, at the end of a frame. EndFrame fixes the closing order: due delayed
 * destroys, the flush, then a requested reload.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {

// Keeps a pointer to the engine, which must therefore outlive the scene, and takes its clock at
// once, so the engine's Time must be ready before the scene is made.
Scene::Scene(Engine& engine) : engine_(&engine), routines_(engine.GetTime()) {}

Scene::~Scene() {
    // Routines go first, while the components they belong to still exist.
    routines_.Clear();
    for (const auto& object : objects_) {
        // All tokens are switched off before anything is freed: objects_ is released after this
        // body ends, so a destructor that tests a Ref to a neighbour finds it dead whatever the
        // order of release.
        object->token_->alive = false;
        for (const auto& component : object->components_) {
            component->token_->alive = false;
        }
    }
    // Children point at their parents: drop the links before the objects go, in any order.
    for (const auto& object : objects_) {
        object->transform_.parent_ = nullptr;
        object->transform_.children_.clear();
    }
}

// Creating
// ----------------------------------------------------------------------------------------------------

GameObject& Scene::NewObject(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    // Indices only grow and objects_ is only appended to or filtered in place, so the list stays
    // sorted by creationIndex_. The updater and start orders rely on the same number.
    object->creationIndex_ = nextCreationIndex_++;
    // The reference stays good when objects_ grows, because the vector moves the owning pointers
    // and not the objects.
    GameObject& created = *object;
    objects_.push_back(std::move(object));
    return created;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    GameObject& object = NewObject(std::move(name));
    if (parent != nullptr) {
        object.transform_.SetParent(&parent->transform_, false);
    }
    return object;
}

// Builds the copy depth first: own values, then components, then a recursive call for each child.
// It wakes nothing itself; callers hold constructing_ above zero until the whole tree is in place.
GameObject& Scene::CopyTree(const GameObject& original, std::string name) {
    GameObject& copy = NewObject(std::move(name));
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    copy.hidden_ = original.hidden_;
    copy.transform_.localPosition_ = original.transform_.localPosition_;
    copy.transform_.localRotationZ_ = original.transform_.localRotationZ_;
    copy.transform_.localScale_ = original.transform_.localScale_;
    for (const auto& component : original.components_) {
        std::unique_ptr<Component> clone = component->Clone();
        assert(clone != nullptr && "Clone() must return a copy");
        copy.Attach(std::move(clone));
    }
    // Children of the original are copied as they stand before the copy is placed anywhere, so copying an
    // object under itself cannot see its own copy.
    const std::vector<Transform*> children = original.transform_.children_;
    for (Transform* child : children) {
        GameObject& childCopy = CopyTree(child->GetGameObject(), child->GetGameObject().name_);
        childCopy.transform_.SetParent(&copy.transform_, false);
    }
    return copy;
}

// Waking is held back while the tree is half built, then done in one go. The counter, unlike a
// flag, keeps the hold when one copy is begun inside another.
GameObject& Scene::Instantiate(const GameObject& original, const Vector3& worldPosition, Transform* parent) {
    ++constructing_;
    GameObject& copy = CopyTree(original, original.name_ + "(Clone)");
    copy.transform_.SetParent(parent, false);
    // Must follow SetParent, which keeps local values. With an unrotated, unscaled parent at x =
    // 10 and a requested x of 3, this order gives local -7 and world 3; the reverse would give
    // local 3 and world 13.
    copy.transform_.SetPosition(worldPosition);
    --constructing_;
    // During a load CanWake is false and the copy is left for Load to wake. A copy that is
    // inactive waits until it is switched on.
    if (CanWake() && copy.ActiveInHierarchy()) {
        Wake(copy);
    }
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
    ++constructing_;
    GameObject& copy = CopyTree(original, original.name_ + "(Clone)");
    copy.transform_.SetParent(parent, false);
    --constructing_;
    if (CanWake() && copy.ActiveInHierarchy()) {
        Wake(copy);
    }
    return copy;
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    // PerformReload reads the mark on roots alone, so on a child it counts only if the child has
    // become a root by then.
    object.survivesReload_ = true;
}

// Waking and sleeping
// -----------------------------------------------------------------------------------------

void Scene::OnComponentAttached(Component& component) {
    // The number runs across the whole scene, so it is unique and also ranks components within one
    // object.
    component.attachOrder_ = nextAttachOrder_++;
    // RunUpdates is walking updaters_ by index; an insertion now would shift entries under it and
    // make it repeat one. The newcomer is merged when the pass ends.
    if (updating_) {
        lateUpdaters_.push_back(&component);
    } else {
        AddUpdater(component);
    }
    GameObject& object = *component.owner_;
    // When this fails, a later Wake or the end of Load picks the component up.
    if (CanWake() && !object.destroyRequested_ && object.ActiveInHierarchy()) {
        WakeComponent(component);
    }
}

void Scene::WakeComponent(Component& component) {
    // An earlier component's Awake may have switched the object off or asked for its destruction.
    const GameObject& object = *component.owner_;
    if (object.destroyRequested_ || !object.ActiveInHierarchy()) {
        return;
    }
    if (!component.awoken_) {
        // Set before the call, so an Awake that switches its object off and on again does not get
        // a second Awake.
        component.awoken_ = true;
        component.Awake();
    }
    EnableComponent(component);
}

void Scene::EnableComponent(Component& component) {
    // Awake may have switched things off again, and an object not yet woken waits for Wake.
    GameObject& object = *component.owner_;
    if (!component.awoken_ || !component.enabled_ || component.enabledNotified_ || object.destroyRequested_ ||
        !object.ActiveInHierarchy()) {
        return;
    }
    // Set before the handler: if OnEnable switches the component off, DisableComponent sees the
    // flag and sends the matching OnDisable. The start queued afterwards is then dropped by
    // RunStarts.
    component.enabledNotified_ = true;
    component.OnEnable();
    QueueStart(component);
}

void Scene::DisableComponent(Component& component) {
    // Pairs the handlers: OnDisable goes only to a component whose last notice was OnEnable.
    // Clearing the flag before the call keeps a nested request from sending it twice.
    if (!component.enabledNotified_) {
        return;
    }
    component.enabledNotified_ = false;
    component.OnDisable();
}

void Scene::QueueStart(Component& component) {
    // One entry at a time, and none after Start has run. A component switched off and on before
    // the start pass keeps its first entry.
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        pendingStarts_.push_back(&component);
    }
}

void Scene::AddUpdater(Component& component) {
    // Nearly always the newest object's: an append.
    const auto key = [](const Component* c) { return std::pair(c->owner_->creationIndex_, c->attachOrder_); };
    if (updaters_.empty() || key(updaters_.back()) < key(&component)) {
        updaters_.push_back(&component);
        return;
    }
    // Binary search, valid because updaters_ is kept sorted. With keys (1,1), (1,2), (3,4), a
    // component added later to object 1 has key (1,5) and goes between (1,2) and (3,4).
    const auto at =
        std::upper_bound(updaters_.begin(), updaters_.end(), &component,
                         [&key](const Component* a, const Component* b) { return key(a) < key(b); });
    updaters_.insert(at, &component);
}

// Wakes the object's own components before its children. Repeating this test at each level skips
// an inactive child with its whole subtree, and stops the descent if a handler has switched the
// object off.
void Scene::Wake(GameObject& object) {
    if (!CanWake() || object.destroyRequested_ || !object.ActiveInHierarchy()) {
        return;
    }
    // Index loops: handlers may add components or children while we go.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        WakeComponent(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i) {
        Wake(object.transform_.children_[i]->GetGameObject());
    }
}

void Scene::Sleep(GameObject& object) {
    if (object.ActiveInHierarchy()) {
        return;  // switched on again by a handler meanwhile
    }
    // All OnDisable calls come before any stopping, so routines and invokes that these handlers
    // start on the object's components are stopped too.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        DisableComponent(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        routines_.StopAll(component);
        routines_.CancelInvokes(component);
    }
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i) {
        GameObject& child = object.transform_.children_[i]->GetGameObject();
        // A child with its own switch off was already asleep before the parent changed, and so was
        // everything below it.
        if (child.activeSelf_) {
            Sleep(child);
        }
    }
}

void Scene::OnHierarchyActivityChanged(GameObject& object, bool wasActive) {
    // The caller passes the state from before its change. Switching an object on under an inactive
    // parent, for example, leaves both values false, and no handler runs.
    const bool isActive = object.ActiveInHierarchy();
    if (isActive == wasActive) {
        return;
    }
    if (isActive) {
        Wake(object);
    } else {
        Sleep(object);
    }
}

// Destroying
// --------------------------------------------------------------------------------------------------

void Scene::MarkDestroyRequested(GameObject& object) {
    object.destroyRequested_ = true;
    for (Transform* child : object.transform_.children_) {
        MarkDestroyRequested(child->GetGameObject());
    }
}

void Scene::Destroy(GameObject& object) {
    assert(&object.GetScene() == this && "the object belongs to another scene");
    // Also covers a child already marked through its parent: it goes with that parent's entry and
    // needs none of its own.
    if (object.destroyRequested_) {
        return;
    }
    MarkDestroyRequested(object);
    pendingDestroys_.push_back(&object);
}

void Scene::Destroy(GameObject& object, double delaySeconds) {
    if (delaySeconds <= 0.0) {
        Destroy(object);
        return;
    }
    // Held as a Ref, because the object may be destroyed by other means before the time comes.
    delayedDestroys_.emplace_back(engine_->GetTime().GameTime() + delaySeconds, Ref<GameObject>(&object));
}

// Handles one queued subtree at a time in separate sweeps: all OnDisable, all OnDestroy, then
// tokens and routines, then links. Memory is released after the last subtree, so pointers between
// dying objects can still be followed throughout.
void Scene::FlushDestroyed() {
    // Index loop: OnDestroy handlers may ask for more destroys, which go in the same flush.
    for (std::size_t next = 0; next < pendingDestroys_.size(); ++next) {
        GameObject& root = *pendingDestroys_[next];
        // An object can be queued and then moved under another queued one, or be queued again
        // below as a late child. It has then already gone, but is still allocated, so its token
        // can be read.
        if (!root.token_->alive) {
            continue;
        }
        destroyScratch_.clear();
        destroyScratch_.push_back(&root);
        // The list grows while it is walked, which lists parents before children: a root R with
        // children A and B, and C under A, gives R, A, B, C.
        for (std::size_t i = 0; i < destroyScratch_.size(); ++i) {
            for (Transform* child : destroyScratch_[i]->transform_.children_) {
                destroyScratch_.push_back(&child->GetGameObject());
            }
        }
        // destroyScratch_ may not be touched by handlers: they can only reach FlushDestroyed's queue.
        const std::size_t count = destroyScratch_.size();
        for (std::size_t i = 0; i < count; ++i) {
            GameObject& object = *destroyScratch_[i];
            for (std::size_t c = 0; c < object.components_.size(); ++c) {
                DisableComponent(*object.components_[c]);
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            GameObject& object = *destroyScratch_[i];
            for (std::size_t c = 0; c < object.components_.size(); ++c) {
                // A component that never had Awake, such as one on an object never active, gets no
                // OnDestroy.
                if (object.components_[c]->awoken_) {
                    object.components_[c]->OnDestroy();
                }
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            GameObject& object = *destroyScratch_[i];
            for (const auto& component : object.components_) {
                // Done after the handlers, so whatever they started is cleared as well.
                routines_.StopAll(*component);
                routines_.CancelInvokes(*component);
                if (component->startQueued_) {
                    component->startQueued_ = false;
                    // pendingStarts_ holds plain pointers, which would dangle once the object is
                    // freed.
                    std::erase(pendingStarts_, component.get());
                }
                component->token_->alive = false;
            }
            object.token_->alive = false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            GameObject& object = *destroyScratch_[i];
            // Anything a handler hung under a dying object goes with it.
            for (Transform* child : object.transform_.children_) {
                GameObject& late = child->GetGameObject();
                // Members of this subtree already read dead here, so a living child was attached
                // after the list was gathered. It is queued for this same flush.
                if (late.token_->alive) {
                    late.transform_.parent_ = nullptr;
                    MarkDestroyRequested(late);
                    pendingDestroys_.push_back(&late);
                }
            }
            object.transform_.children_.clear();
            // A living parent stays in the scene and must not keep a pointer to this object. A
            // dead parent's child list is cleared by this same loop.
            if (object.transform_.parent_ != nullptr && object.transform_.parent_->owner_->token_->alive) {
                object.transform_.DetachFromParent();
            }
            object.transform_.parent_ = nullptr;
        }
    }
    if (pendingDestroys_.empty()) {
        return;
    }
    pendingDestroys_.clear();
    // Must come before objects_ is trimmed: the test reads the components, which die with their
    // objects.
    std::erase_if(updaters_, [](const Component* component) { return !component->token_->alive; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& object) { return !object->token_->alive; });
}

// Loading
// -----------------------------------------------------------------------------------------------------

void Scene::SetBuilder(std::function<void(Scene&)> builder) {
    // Kept for later loads, so Reload runs the same builder again.
    builder_ = std::move(builder);
}

void Scene::Load() {
    assert(!building_ && "Load is not reentrant");
    // Makes CanWake false, so what the builder creates stays asleep until its whole scene stands.
    building_ = true;
    if (builder_) {
        builder_(*this);
    }
    building_ = false;
    ++loadCount_;
    // Everything made by the builder, and survivors the builder switched on, wake as at launch: object by
    // object in creation order (not down the hierarchy). Objects made by these handlers have already woken
    // inside their own calls.
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& object = *objects_[i];
        if (object.destroyRequested_ || !object.ActiveInHierarchy()) {
            continue;
        }
        for (std::size_t c = 0; c < object.components_.size(); ++c) {
            WakeComponent(*object.components_[c]);
        }
    }
}

void Scene::Reload() {
    reloadRequested_ = true;
}

void Scene::PerformReload() {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (object.transform_.parent_ == nullptr && !object.survivesReload_) {
            // Destroy only marks and queues, so objects_ does not change under this loop.
            Destroy(object);
        }
    }
    // Flushed now, so the builder does not run beside old objects still waiting to be freed.
    FlushDestroyed();
    Load();
}

// Frame passes
// ------------------------------------------------------------------------------------------------

void Scene::RunStarts() {
    const std::size_t count = pendingStarts_.size();
    if (count == 0) {
        return;
    }
    // Entries arrive in the order of enabling. If object 5 was enabled before object 2, the sort
    // still starts object 2 first.
    std::sort(pendingStarts_.begin(), pendingStarts_.begin() + static_cast<std::ptrdiff_t>(count),
              [](const Component* a, const Component* b) {
                  const auto aKey = std::pair(a->owner_->creationIndex_, a->attachOrder_);
                  const auto bKey = std::pair(b->owner_->creationIndex_, b->attachOrder_);
                  return aKey < bKey;
              });
    // Starts queued by these handlers wait for the next frame; the list is only appended to meanwhile.
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *pendingStarts_[i];
        // Cleared before the test, so a component skipped for being disabled can be queued again
        // when it is next enabled.
        component.startQueued_ = false;
        if (component.started_ || component.owner_->destroyRequested_ || !component.enabledNotified_) {
            continue;
        }
        component.started_ = true;
        component.Start();
    }
    // Drops just the entries visited. With three queued and one added by a handler, the first
    // three go and the fourth stays for the next frame.
    pendingStarts_.erase(pendingStarts_.begin(), pendingStarts_.begin() + static_cast<std::ptrdiff_t>(count));
}

void Scene::RaiseApplicationPause(bool paused) {
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& object = *objects_[i];
        for (std::size_t c = 0; c < object.components_.size(); ++c) {
            // Tested before each component, since the previous one's handler may have asked for
            // the object's destruction.
            if (object.destroyRequested_) {
                break;
            }
            Component& component = *object.components_[c];
            if (component.enabledNotified_) {
                component.OnApplicationPause(paused);
            }
        }
    }
}

void Scene::RunUpdates() {
    // The components of objects made during the pass are not yet started, so they wait for the next one.
    updating_ = true;
    bool anyWithoutUpdate = false;
    // Stays true to the list during the pass: attachments go to lateUpdaters_ and destroyed
    // components are removed at the end of the frame.
    const std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *updaters_[i];
        // enabledNotified_ means enabled and active in the hierarchy right now.
        if (component.owner_->destroyRequested_ || !component.started_ || !component.enabledNotified_) {
            continue;
        }
        component.Update();
        // Read after the call. Components with ownUpdate_ false are dropped once the loop is over,
        // as erasing inside it would shift the entries still to come.
        anyWithoutUpdate = anyWithoutUpdate || !component.ownUpdate_;
    }
    updating_ = false;
    if (anyWithoutUpdate) {
        std::erase_if(updaters_, [](const Component* component) { return !component->ownUpdate_; });
    }
    // Merged one by one through AddUpdater, because a late component may belong to an old object
    // and sort before others.
    for (Component* component : lateUpdaters_) {
        AddUpdater(*component);
    }
    lateUpdaters_.clear();
}

void Scene::EndFrame() {
    if (!delayedDestroys_.empty()) {
        const double now = engine_->GetTime().GameTime();
        for (std::size_t i = 0; i < delayedDestroys_.size(); ++i) {
            auto& [due, target] = delayedDestroys_[i];
            // A clock short of the due time by no more than kTimeTolerance counts as due. A
            // two-second delay asked for at 10.0 is due at 12.0, less that tolerance.
            if (GameObject* object = target.Get();
                object != nullptr && now >= due - RoutineScheduler::kTimeTolerance) {
                Destroy(*object);
            }
        }
        // Uses the same time and tolerance as the loop above, so an entry acted on is also
        // dropped. IsAlive comes first because the next test goes through the Ref.
        std::erase_if(delayedDestroys_, [now](const std::pair<double, Ref<GameObject>>& delayed) {
            return !delayed.second.IsAlive() || delayed.second->DestroyRequested() ||
                   now >= delayed.first - RoutineScheduler::kTimeTolerance;
        });
    }
    // After the delayed requests, so objects that fall due now leave in this frame.
    FlushDestroyed();
    if (reloadRequested_) {
        // Cleared first, so a Reload asked for by a handler during the reload is kept for the end
        // of the next frame.
        reloadRequested_ = false;
        PerformReload();
    }
}

// Queries
// -----------------------------------------------------------------------------------------------------

GameObject* Scene::Find(std::string_view name) const {
    // With duplicate names the oldest matching object wins, since the list is in creation order.
    for (const auto& object : objects_) {
        if (!object->destroyRequested_ && object->name_ == name && object->ActiveInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (!object->destroyRequested_ && object->tag_ == tag && object->ActiveInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    // The list belongs to the caller and is unaffected by later creations; its pointers hold until
    // a flush at the end of a frame frees the objects.
    std::vector<GameObject*> found;
    for (const auto& object : objects_) {
        if (!object->destroyRequested_ && object->tag_ == tag && object->ActiveInHierarchy()) {
            found.push_back(object.get());
        }
    }
    return found;
}

int Scene::CountActiveWithTag(std::string_view tag) const {
    int count = 0;
    for (const auto& object : objects_) {
        if (!object->destroyRequested_ && object->tag_ == tag && object->ActiveInHierarchy()) {
            ++count;
        }
    }
    return count;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> all;
    all.reserve(objects_.size());
    for (const auto& object : objects_) {
        if (!object->destroyRequested_) {
            all.push_back(object.get());
        }
    }
    return all;
}

}  // namespace engine
