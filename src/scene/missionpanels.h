// The weekly missions' part of the interface, built and handed to Missions: the missions button under the
// top bar (hidden until the first prestige) with its notification dot, the missions window on a canvas of
// its own (the week's completed count and chest reset time, the five weekly chests, the board's six places
// with their progress bars and claim buttons, the time to the next mission), the chest pop-up and the
// information window. The scene owns every object made here; the builder keeps nothing. Layout in canvas
// units of the portrait reference (1080 x 1920); no clock.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct SceneManagers;

namespace mission_panels {

// Drawing order of the canvases: the window over the heads-up display and the bottom-tab windows (20 to
// 25), its pop-ups over the window and the dialogs of the other windows.
inline constexpr int kMissionsPanelSortingOrder = 26;
inline constexpr int kChestRewardPanelSortingOrder = 47;
inline constexpr int kInformationWindowSortingOrder = 47;

// Builds the missions button on the heads-up display's `canvas`, the window and its two pop-ups, closed.
void Build(engine::Scene& scene, engine::GameObject& canvas, const SceneManagers& managers);

}  // namespace mission_panels
}  // namespace game
