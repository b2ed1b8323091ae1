// ActiveScene: the scene that the game's static single-instance accessors (Main::Instance,
// SceneSingleton<T>::Instance) search when nothing is recorded yet. The runner that owns the Engine sets it
// right after creating the engine, before the scene loads, and clears it before the engine goes away; tests
// do the same for the engine they build. A scene reload keeps the same Scene, so it stays valid across
// reloads. No clock; main thread only.
#pragma once

namespace engine {
class Scene;
}

namespace game {

class ActiveScene {
public:
    ActiveScene() = delete;

    static void Set(engine::Scene* scene) { scene_ = scene; }
    static engine::Scene* Get() { return scene_; }

private:
    inline static engine::Scene* scene_ = nullptr;
};

}  // namespace game
