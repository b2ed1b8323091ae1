// The challenges' part of the interface, built and handed to Challenge: the challenge button under the top
// bar (beside the missions button, hidden until a challenge is offered) with its dot, the start window
// (its main page, the start confirmation, the double-prestige page and the prize-detail overlay), the
// progress window (its main page with the end-early and claim buttons, and the end-early confirmation),
// the badge star panel, and a badge marker on each ball tile of the ball upgrade panel. It also gives
// Challenge its scene references. The scene owns every object made here; the builder keeps nothing.
// Layout in canvas units of the portrait reference (1080 x 1920); no clock.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct SceneManagers;

namespace challenge_panels {

// Drawing order of the canvases: the two windows over the heads-up display and the other main windows,
// the star panel over them and the dialogs of the other windows.
inline constexpr int kChallengeWindowSortingOrder = 27;
inline constexpr int kStarPanelSortingOrder = 48;

// Builds the button on the heads-up display's `canvas`, the windows (closed) and the ball tiles' markers.
void Build(engine::Scene& scene, engine::GameObject& canvas, const SceneManagers& managers);

}  // namespace challenge_panels
}  // namespace game
