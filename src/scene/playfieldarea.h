// The playfield area of the scene: the camera over its band of the screen, the walls with the gradients,
// the laser shooter and the spawn point, then the stage builder with the background and the shield icons,
// the 550-ball pool with the mini scatter ball template (every ball wired to its managers) and the brick
// pool. The scene owns every object made here; the builder keeps nothing. World units.
#pragma once

#include "scene/PlayfieldObjects.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

struct SceneManagers;

namespace playfield_area {

// The camera and the playfield's fixed objects; made before the managers.
PlayfieldObjects BuildPlayfield(engine::Scene& scene);
// The stage builder (handed to Main), the ball pool and the brick pool.
void BuildStagesAndPools(engine::Scene& scene, const SceneManagers& managers);

}  // namespace playfield_area
}  // namespace game
