// The heads-up display and the controls over the playfield: the interface canvas with the brick labels
// and the top bar, the rewarded-video wait panels, the gem pop-up, the debug console and the level
// advance's banners; the bottom tab bar; the tap circle with its effects; the buy-quantity selector; the
// offline earnings window. The scene owns every object made here; the builder keeps nothing. Canvas units
// of the portrait reference (1080 x 1920), world units for the tap circle; no clock.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct SceneManagers;

namespace hud {

// The interface canvas with what lies on it from the start; returns the canvas. The brick pool must be
// built.
engine::GameObject& BuildInterface(engine::Scene& scene, const SceneManagers& managers);
// The bottom tab bar on `canvas`.
void BuildBottomBar(engine::Scene& scene, engine::GameObject& canvas, const SceneManagers& managers);
// The tap circle and its effects, and the playfield's pointer-down event bound to the tap.
void BuildTapCircle(engine::Scene& scene, const SceneManagers& managers);
// The buy-quantity selector on `canvas`.
void BuildBuyMultiplier(engine::Scene& scene, engine::GameObject& canvas, const SceneManagers& managers);
// The offline earnings window, on a canvas of its own, closed.
void BuildIdlePanel(engine::Scene& scene, const SceneManagers& managers);

}  // namespace hud
}  // namespace game
