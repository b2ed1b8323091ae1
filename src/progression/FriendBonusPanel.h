// FriendBonusPanel: the panel in which the player picks the two ball kinds that the Basic ball's friend
// bonus strengthens (the pair lives in `FriendBonusTypes` of Main). For now it owns the button that opens
// the panel and shows it while the bonus can matter. Scene object; no clock.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class Main;
class SkillsManager;

class FriendBonusPanel : public engine::ComponentOf<FriendBonusPanel> {
public:
    // Scene references.
    Main* main = nullptr;
    SkillsManager* skillsManager = nullptr;
    engine::GameObject* OpenPanelButton = nullptr;

    // Shows the opening button exactly when some active pool ball is a Basic ball and "Basic friend bonus"
    // is owned; hides it otherwise.
    void ShowButtonOpenPanel();
};

}  // namespace game
