/*
 * Sets each optional toggle from the current skill and ball state. It works in both directions,
 * hiding as well as showing, and has to be called again when that state changes. A toggle whose
 * object or data source is absent keeps its present visibility.
 */
#include "ui/ShowVisualEffects.h"

#include <cstddef>

#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"

namespace game {

void ShowVisualEffects::CheckButtonsVisibility() {
    // The scene reference takes precedence; the singleton is the fallback when none is wired.
    const SkillsManager* skills = skillsManager != nullptr ? skillsManager : SkillsManager::Instance();
    const Main* main = Main::Instance();
    if (SkillsEffects != nullptr && skills != nullptr) {
        SkillsEffects->SetActive(!skills->SkillsList.empty());
    }
    if (LightningChainEffect != nullptr && main != nullptr) {
        LightningChainEffect->SetActive(
            main->ballFirstTimeUnlockBool[static_cast<std::size_t>(BallTypes::Lightning)]);
    }
    if (EnrageNumber != nullptr && skills != nullptr) {
        EnrageNumber->SetActive(skills->SkillIsPurchased(kPoisonEnrageSkill) ||
                                skills->SkillIsPurchased(kDemoEnrageSkill));
    }
}

}  // namespace game
