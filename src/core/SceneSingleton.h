// SceneSingleton<T>: the lazy single-instance base of the scene managers that other objects may reach before
// their own creation handler has run (BallData, SaveLoad, SkillsManager). The scene owns the object; the base
// only remembers it through a handle that knows when a reload destroyed it. T derives from SceneSingleton<T>
// and names itself with `static constexpr std::string_view kTypeName` (its plain class name). No clock.
//
// Instance(), in order:
//   1. the recorded object, while it is alive;
//   2. else the first active T of the scene (ActiveScene) is recorded;
//   3. more than one found: the error "There is more than one <T> in the scene." is logged, the first kept;
//   4. none found: a hidden object carrying a new T is created and recorded;
//   5. the recorded object is returned.
#pragma once

#include <cassert>
#include <string>
#include <vector>

#include "core/ActiveScene.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace game {

template <class T>
class SceneSingleton : public engine::ComponentOf<T> {
public:
    static T* Instance() {
        if (T* live = _instance.Get()) {
            return live;
        }
        engine::Scene* scene = ActiveScene::Get();
        assert(scene != nullptr && "ActiveScene must be set before a SceneSingleton is read");
        const std::vector<T*> found = scene->FindObjectsOfType<T>();
        if (!found.empty()) {
            _instance = found.front();
        }
        if (found.size() > 1) {
            engine::Log::Error("There is more than one " + std::string(T::kTypeName) + " in the scene.");
        }
        if (!_instance.IsAlive()) {
            engine::GameObject& holder = scene->CreateObject(std::string(T::kTypeName));
            holder.SetHidden(true);
            _instance = &holder.AddComponent<T>();
        }
        return _instance.Get();
    }

private:
    inline static engine::Ref<T> _instance;
};

}  // namespace game
