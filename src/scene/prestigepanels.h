// The scene's prestige area: the prestige manager's references to the managers it calls, wired here.
// The scene owns every object made here; the builder keeps nothing. No clock.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {

struct SceneManagers;

namespace prestige_panels {

// Wires the prestige manager. The buy-quantity selector must already be built.
void Build(engine::Scene& scene, const SceneManagers& managers);

}  // namespace prestige_panels
}  // namespace game
