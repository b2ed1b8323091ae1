// The playfield's effects: the skill-effect templates that balls copy (arrows, time bombs, embers, the
// friend-bonus zone and mark, the enrage visuals) with the Pierce balls' triggers, and the pools and
// overlays: poison splashes, chain lightning, the laser with its beams, splashes and bomb blasts under the
// splash manager, the brick animators, the warp overlay and the golden level's grid lines. The scene owns
// every object made here; the builder keeps nothing. World units.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {

struct PlayfieldObjects;
struct SceneManagers;

namespace effects {

// The skill-effect templates; the ball pool must be built.
void BuildBallEffects(engine::Scene& scene, const SceneManagers& managers);
// The effect pools and the overlays; the brick pool and the brick labels must be built.
void BuildPoolsAndOverlays(engine::Scene& scene, const SceneManagers& managers,
                           const PlayfieldObjects& playfield);

}  // namespace effects
}  // namespace game
