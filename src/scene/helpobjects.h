// The help objects: the objects the help routine shows: the tip window with its text (its close button
// closes it early), the rate prompt with its rate and close buttons, the tip arrows of Main, and on the
// heads-up display the ad-boost button and the starter-pack icon. Everything starts hidden; the help
// routine and the windows' owners switch them. The scene owns every object made here; the builder keeps
// nothing. Canvas units of the portrait reference (1080 x 1920); no clock.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct SceneManagers;

namespace help_objects {

// Builds them; `canvas` is the heads-up display's. The ball upgrade panel must be built (a tip arrow
// points into it).
void Build(engine::Scene& scene, engine::GameObject& canvas, const SceneManagers& managers);

}  // namespace help_objects
}  // namespace game
