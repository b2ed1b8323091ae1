// The perks' part of the interface, built and handed to Perks: the perk bar on the heads-up display over
// the bottom tab bar (the progress toward the next milestone and the perk button that opens the window,
// lit while a reward waits) and the perk window on a canvas of its own (the three offered perks, the cover
// with the next milestone while no reward waits, and the owned perks). Also gives Perks its scene
// references and its icons. The scene owns every object made here; the builder keeps nothing. Layout in
// canvas units of the portrait reference (1080 x 1920); no clock.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct SceneManagers;

namespace perk_panels {

// Drawing order of the perk window's canvas: over the heads-up display (10) and the ball upgrade panel
// (20), under the ball detail and pop-up windows.
inline constexpr int kPerkPanelSortingOrder = 25;

// Builds the perk bar on `canvas` and the perk window, closed.
void Build(engine::Scene& scene, engine::GameObject& canvas, const SceneManagers& managers);

}  // namespace perk_panels
}  // namespace game
