// ShowVisualEffects: shows the three optional toggles of the visual-options panel only once they can
// matter: the skill-effects toggle when the skill tree defines any skill, the lightning-chain toggle once the
// Lightning ball was first unlocked, the enrage-number toggle when an enrage skill is owned. Scene component
// on the options panel. No clock.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class SkillsManager;

class ShowVisualEffects : public engine::ComponentOf<ShowVisualEffects> {
public:
    // Scene references.
    SkillsManager* skillsManager = nullptr;
    engine::GameObject* SkillsEffects = nullptr;
    engine::GameObject* LightningChainEffect = nullptr;
    engine::GameObject* EnrageNumber = nullptr;

    void CheckButtonsVisibility();
};

}  // namespace game
