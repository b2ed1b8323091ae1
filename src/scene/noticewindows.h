// The scene's notice windows, built and handed to their owners: the shield-brick explanation and the
// skill-effects hint (each a dialog with its close button), the clock-cheat window of the tournaments, the
// loading screen, the two save toasts of the save manager, the unlock notice and the ball-prestige pop-up.
// Each sits on a canvas of its own, hidden after the build; the owners show and hide them. The texts come
// from the localization table. The scene owns every object made here; the builder keeps nothing. Layout
// in canvas units of the portrait reference (1080 x 1920); no clock.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {

struct SceneManagers;

namespace notice_windows {

// Drawing order of the windows' canvases: over the panels (the ball panels draw from 20 to 45, the idle
// window at 50, the tip at 60, the rate prompt at 70), the loading screen over everything but the console.
inline constexpr int kBallPrestigePopUpSortingOrder = 48;
inline constexpr int kSkillsEffectsWarningSortingOrder = 72;
inline constexpr int kShieldBrickPanelSortingOrder = 74;
inline constexpr int kClockCheatPanelSortingOrder = 76;
inline constexpr int kUnlockNoticeSortingOrder = 80;
inline constexpr int kSaveToastSortingOrder = 82;
inline constexpr int kLoadingScreenSortingOrder = 900;

// Builds the windows. The interface manager must already know Main and the click sounds.
void Build(engine::Scene& scene, const SceneManagers& managers);

}  // namespace notice_windows
}  // namespace game
