// The tournament name window: a dialog over the tournament window where the player types the name shown
// in the standings: a title, the name field (`usernameText`, a one-line input field that takes more than
// the rule allows, so that an overlong name is answered with its message rather than cut), the message of
// the last failing check (`nameErrorText`, hidden until a check fails), the OK control that checks and
// takes the name (`NameChange`) and the close cross (`NameChangePanelClose`). Built once per scene and
// handed to the tournament manager as `nameChangePanel`; the scene owns the objects, the builder keeps
// nothing. Layout in canvas units of the portrait reference (1080 x 1920); no clock.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {

struct SceneManagers;

namespace tournament_name_window {

// Over the tournament window, which opens it on the player's first visit; under the tip and the notices.
inline constexpr int kNameChangePanelSortingOrder = 58;
// Room for more than the name rule's 16 characters, in UTF-16 units.
inline constexpr int kNameFieldCharacterLimit = 32;

void Build(engine::Scene& scene, const SceneManagers& managers);

}  // namespace tournament_name_window
}  // namespace game
