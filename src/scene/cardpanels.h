// The scene's card windows, built and handed to Cards and the interface manager: the card panel (the
// fifteen active slots with their locks and prices, the inventory of owned cards with copies and stars,
// the buy button and the long-press hint), a card's detail with its level lists and mastery sub-panel,
// the mastery information window, the introduction bonus, the window naming the level a gated card needs
// and the not-enough-gems pop-up. Each sits on a canvas of its own, closed after the build; Cards opens,
// fills and closes them. The scene owns every object made here; the builder keeps nothing. Layout in
// canvas units of the portrait reference (1080 x 1920); no clock.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {

struct SceneManagers;

namespace card_panels {

// Drawing order of the canvases: the card panel with the tab windows (the ball upgrade panel draws at
// 20), its pop-ups over the ball detail window (40) and under the idle window (50).
inline constexpr int kCardPanelSortingOrder = 22;
inline constexpr int kCardDetailPanelSortingOrder = 42;
inline constexpr int kCardIntroPanelSortingOrder = 43;
inline constexpr int kAvailableCardDetailPanelSortingOrder = 43;
inline constexpr int kMasteryDetailPanelSortingOrder = 44;
inline constexpr int kNotEnoughGemsPanelSortingOrder = 46;

// Builds the windows and wires them into Cards and the interface manager.
void Build(engine::Scene& scene, const SceneManagers& managers);

}  // namespace card_panels
}  // namespace game
