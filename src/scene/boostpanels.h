// The scene's boost and ticket windows, built and handed to their owners: the boost window of Boosts
// (bottom tab 2: Power Hungry, Leadership and Cash Windfall with their gem buttons, and the button of the
// tickets window once tickets were granted), the tickets window of Tickets with one button per ticket kind,
// its confirmation panel, and the four top-bar icons of the running boosts and timed tickets. Each window
// sits on a canvas of its own, closed after the build. The texts come from the localization table. The
// scene owns every object made here; the builder keeps nothing. Layout in canvas units of the portrait
// reference (1080 x 1920); no clock.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct SceneManagers;

namespace boost_panels {

// Drawing order of the windows' canvases (the upgrade panel draws at 20, the choose-ball panel at 30 and
// the ball detail window at 40).
inline constexpr int kBoostPanelSortingOrder = 24;
inline constexpr int kTicketsPanelSortingOrder = 34;
inline constexpr int kConfirmationPanelSortingOrder = 42;

// Builds the windows and the icons (on the heads-up display's `canvas`) and wires Boosts and Tickets to
// the managers they call. Sets the boost window as the interface manager's tab-2 window.
void Build(engine::Scene& scene, engine::GameObject& canvas, const SceneManagers& managers);

}  // namespace boost_panels
}  // namespace game
