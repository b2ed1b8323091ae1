// GameScene: builds the game's one scene into an engine Scene: the camera, the playfield walls and spawn
// point, the 550-ball pool, the brick pool, every manager with its scene references wired, and the
// interface with its heads-up labels. Build runs the builders of the areas (managerwiring, playfieldarea,
// effects, hud, helpobjects, BallPanels, noticewindows) one after the other, in the order in which the
// scene's objects are made. Values the game leaves to the scene editor come from SceneValues.h.
// The Scene calls Build at launch and again after every reload; the outside services outlive the scene.
#pragma once

namespace engine {
class Scene;
}

namespace game {

class OutsideServices;

class GameScene {
public:
    GameScene() = delete;
    static void Build(engine::Scene& scene, OutsideServices& services);
};

}  // namespace game
