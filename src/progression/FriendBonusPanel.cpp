/*
 * Decides whether the button that opens the friend bonus panel is visible, by scanning Main's ball
 * pool and asking SkillsManager about ownership. The result is not kept, so it must be called
 * again after either changes.
 */
#include "progression/FriendBonusPanel.h"

#include <cstddef>

#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "playfield/Ball.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"

namespace game {

void FriendBonusPanel::ShowButtonOpenPanel() {
    if (OpenPanelButton == nullptr) {
        return;
    }
    bool basicBallActive = false;
    if (main != nullptr) {
        // ballObject and ball are parallel by slot; the shorter one bounds the scan.
        for (std::size_t slot = 0; slot < main->ballObject.size() && slot < main->ball.size(); ++slot) {
            const engine::GameObject* object = main->ballObject[slot];
            const Ball* poolBall = main->ball[slot];
            if (object != nullptr && poolBall != nullptr && object->ActiveInHierarchy() &&
                static_cast<int>(poolBall->ballType) == static_cast<int>(BallTypes::Basic)) {
                basicBallActive = true;
                break;
            }
        }
    }
    // A missing manager counts as not owned, which hides the button.
    const bool owned = skillsManager != nullptr && skillsManager->SkillIsPurchased(kBasicFriendBonus);
    OpenPanelButton->SetActive(basicBallActive && owned);
}

}  // namespace game
