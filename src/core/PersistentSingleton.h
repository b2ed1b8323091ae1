// PersistentSingleton<T>: the generic base of an object that survives scene reloads and exists once. The
// first object to be created wins: it records itself in Instance and is marked to survive reloads; a later
// copy (the reloaded scene's) destroys its own object in its creation handler. T derives from
// PersistentSingleton<T>; a T that overrides Awake calls PersistentSingleton<T>::Awake first. No clock.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace game {

template <class T>
class PersistentSingleton : public engine::ComponentOf<T> {
public:
    static T* Instance() { return instance_.Get(); }
    static void SetInstance(T* instance) { instance_ = instance; }

    void Awake() override {
        if (instance_.IsAlive() && instance_.Get() != static_cast<T*>(this)) {
            this->GetScene().Destroy(this->GetGameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        this->GetScene().DontDestroyOnLoad(this->GetGameObject());
    }

private:
    inline static engine::Ref<T> instance_;
};

}  // namespace game
