#include "goals/Challenge.h"

#include "engine/GameObject.h"

namespace game {

void Challenge::Initialization() {
    StopAllRoutines();
    if ((challengeActiveBool || challengeRewardReady) && challengeUpperButtonObject != nullptr) {
        challengeUpperButtonObject->SetActive(true);
    }
}

}  // namespace game
