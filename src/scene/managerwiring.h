// The scene's managers and their wiring: every manager on an object of its own, the audio players with
// the mixer at its authored levels, the managers' references to the outside services, to the playfield's
// fixed objects and to each other, and last the save manager's references, which take the stage builder
// the playfield area makes. The scene owns every object made here; the builder keeps nothing. No clock,
// no units.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class OutsideServices;
struct PlayfieldObjects;
struct SceneManagers;

namespace manager_wiring {

// Makes the managers, in the order the authored scene holds them.
SceneManagers BuildManagers(engine::Scene& scene, OutsideServices& services);
// Wires the managers to the outside services, to the playfield's fixed objects and to each other.
void WireManagers(const SceneManagers& managers, OutsideServices& services,
                  const PlayfieldObjects& playfield);
// The save manager's references: it starts the game and resets every owner for a new game. The stage
// builder must be built.
void WireSaveLoad(const SceneManagers& managers);

}  // namespace manager_wiring
}  // namespace game
