// The scene's prestige area, built and handed to the prestige manager: the badge panel (the prestige
// window of bottom tab 3, with the prestige, new-badge, skill-tree, achievements and power-map buttons and
// one tile per badge), the badge-choice panel with its two offers, the badge information panel, the
// prestige detail panel and the two confirmations of a prestige and a double prestige. Each is a Window
// on a canvas of its own, closed after the build; the prestige manager opens and fills them. Also wires
// the prestige manager's references to the managers it calls. The scene owns every object made here; the
// builder keeps nothing. Layout in canvas units of the portrait reference (1080 x 1920); no clock.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {

struct SceneManagers;

namespace prestige_panels {

// Drawing order of the panels' canvases: the badge panel among the tab panels (the ball panels draw from
// 20 to 45), its dialogs over it and below the idle window (50).
inline constexpr int kPrestigePanelSortingOrder = 22;
inline constexpr int kRewardPanelSortingOrder = 32;
inline constexpr int kDetailPanelSortingOrder = 34;
inline constexpr int kBadgeInfoPanelSortingOrder = 42;
inline constexpr int kAreYouSurePanelSortingOrder = 44;
inline constexpr int kDoublePrestigePanelSortingOrder = 46;

// Wires the prestige manager and builds its panels. The buy-quantity selector must already be built.
void Build(engine::Scene& scene, const SceneManagers& managers);

}  // namespace prestige_panels
}  // namespace game
