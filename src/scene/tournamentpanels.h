// The tournaments in the scene: the heads-up tournament button with its alert mark and the player's
// league under it; the tournament window with its views (start, progress, all prizes, finished), the
// prestige sub-panels before a join and the withdrawal confirmation; the row templates the tournament
// manager copies into its lists; and the promotion window. Built once per scene and handed to the
// tournament manager, whose handlers switch the views. The scene owns the objects; the builder keeps
// nothing. Layout in canvas units of the portrait reference (1080 x 1920); no clock.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {

struct SceneManagers;

namespace tournament_panels {

// Over the ball panels and the idle window, under the tip and the notice windows; the promotion window
// over the tournament window.
inline constexpr int kTournamentButtonSortingOrder = 46;
inline constexpr int kTournamentPanelSortingOrder = 56;
inline constexpr int kPromotionPanelSortingOrder = 57;

void Build(engine::Scene& scene, const SceneManagers& managers);

}  // namespace tournament_panels
}  // namespace game
