// The tournament's entry in the scene: the tournament button over the playfield, shown as the tournament
// manager's button rule says, and the small tournament window it opens: whether a tournament is open, the
// reason when joining is not available, the single and double prestige choice and the join button, and
// the message of the last join attempt. Built once per scene and handed to the tournament manager, which
// refreshes them at each check of its button rule and when a join ends. The scene owns the objects; the
// builder keeps nothing. Layout in canvas units of the portrait reference (1080 x 1920); no clock.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {

struct SceneManagers;

namespace tournament_panels {

// Over the ball panels and the idle window, under the tip and the notice windows.
inline constexpr int kTournamentButtonSortingOrder = 46;
inline constexpr int kTournamentPanelSortingOrder = 56;

void Build(engine::Scene& scene, const SceneManagers& managers);

}  // namespace tournament_panels
}  // namespace game
