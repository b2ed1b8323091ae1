// Component: the base of every behaviour and engine part attached to a GameObject (game managers, balls,
// colliders, interface controls). The GameObject owns its components; other code holds raw pointers for
// the scene's lifetime or Ref<T> where the target may go away.
//
// Handlers, all called by the engine on the main thread:
//   Awake            once, when the object is first active (at scene launch, or inside Instantiate/SetActive)
//   OnEnable/OnDisable  when the component becomes active-and-enabled or stops being so
//   Start            once, before the first frame's Update in which the component is active and enabled
//   Update           every frame while active and enabled
//   OnCollision*2D / OnTrigger*2D   contact events, delivered after the physics step
//   OnApplicationPause(paused)      the application went to the background (true) or came back (false);
//                                   raised once with false right after the first frame's Start calls
//   OnDestroy        when the object or component is really destroyed (end of frame)
//
// Handler rules:
//   - Awake runs for every component of an object (enabled or not) the first time the object is active in
//     the hierarchy; OnEnable follows right after each component's Awake when the component is enabled.
//   - Start runs in the next frame's start pass (before Update) for a component that is active and enabled
//     and not yet started; one that is disabled or deactivated again before then waits for its next OnEnable.
//   - Update runs only on started components; a component enabled during a frame updates from the next one.
//     A component without an Update of its own leaves the scene's update pass after its first call (the
//     base Update notes it), so an override must not call the base Update.
//   - OnApplicationPause goes to every active-and-enabled component of an active object.
//   - OnDestroy runs only for a component that was awoken (an object never active gets no handlers).
//   - Handlers are not called on an object once its Destroy was asked for (Update, events, pause), apart
//     from the OnDisable and OnDestroy of the destruction itself.
//
// Routines (see Routine.h) and Invoke calls run in scaled game time unless a wait names another clock.
// They belong to the component but follow the object: SetEnabled(false) keeps them running (only Update
// and the handlers stop), deactivating or destroying the object stops them all. Starting a routine or an
// invoke on a component whose object is not active in the hierarchy logs an error and does nothing (the
// routine's frame is destroyed unrun, the returned handle is empty). Routines of an object whose Destroy
// was asked for are no longer resumed; they are stopped when the object goes at the end of the frame.
//
// Components are copied when a template object is instantiated: derive from ComponentOf<Derived> to get
// Clone() from the copy constructor. A copy keeps the values of its fields and its enabled flag but none of
// the engine's runtime state (owner, life token, routines, awoken and started flags); pointers and Refs
// among its fields are copied as they are.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/LifeToken.h"
#include "engine/Routine.h"

namespace engine {

class Collider2D;
class Collision2D;
class Engine;
class GameObject;
class Scene;
class Transform;

class Component {
public:
    Component();
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Owner and context.
    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Engine& GetEngine() const;
    template <class T>
    T* GetComponent() const;  // defined in GameObject.h

    // Enabled flag of this component (the object's active flag is separate).
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Handlers.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() { ownUpdate_ = false; }
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDestroy() {}

    // Routines. The first step runs inside the call. A named start can later be stopped by that name
    // (every routine started under it); the empty name names nothing, so unnamed routines are stopped by
    // handle or by StopAllRoutines.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string_view name, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(const RoutineHandle& handle) const;

    // Delayed calls by name, in scaled game time: the call runs once, in the routine pass of the first later
    // frame by which `delaySeconds` (negative taken as 0) have passed. CancelInvoke(name) cancels every
    // pending call under that name, CancelInvoke() all of this component's.
    void Invoke(std::string name, double delaySeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // A copy of this component with its field values, for Instantiate.
    virtual std::unique_ptr<Component> Clone() const = 0;

    LifeTokenPtr Token() const { return token_; }

private:
    friend class GameObject;
    friend class RoutineScheduler;
    friend class Scene;

    GameObject* owner_ = nullptr;
    LifeTokenPtr token_;
    std::uint64_t attachOrder_ = 0;  // scene-wide order of attachment, for the start pass
    int routineCount_ = 0;           // live routines and pending invokes, kept by the RoutineScheduler
    int invokeCount_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;      // waiting in the scene's start pass
    bool enabledNotified_ = false;  // OnEnable was called and OnDisable not yet
    bool ownUpdate_ = true;         // cleared by the base Update: nothing to call each frame
};

// Base for concrete components: Clone() copies Derived through its copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
