// Challenge: the 24-hour challenges and the ball badges they pay. `resourceBadges` holds the challenge
// badges won per ball kind (indexed by BallTypes, 20 entries like the other per-kind arrays); each badge
// raises its kind's power. One per scene, created with it. Dates are device local date-times; values are
// run values (doubles) as the game core computes them.
#pragma once

#include <array>
#include <cstddef>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace engine {
class GameObject;
}

namespace game {

class Challenge : public engine::ComponentOf<Challenge> {
public:
    static constexpr std::size_t kBadgeSlots = 20;

    // Called last after a load and after a new game: stops this manager's routines and shows the challenge
    // button while a challenge runs or its reward waits.
    void Initialization();

    // Scene objects.
    engine::GameObject* challengeUpperButtonObject = nullptr;  // the challenge button

    // Saved state.
    std::array<int, kBadgeSlots> resourceBadges{};  // challenge badges per ball kind
    int challengesCompleted = 0;
    int bestChallengeTier = 0;
    bool challengeActiveBool = false;   // a 24-hour challenge runs
    bool challengeRewardReady = false;  // a finished challenge's reward waits
    engine::DateTime challengeEndTime;
    engine::DateTime lastChallengeStartedTime;
    engine::DateTime lastChallengeFinishedTime;
    double endGalaxyValue = 0.0;  // the run value at the challenge's end; saved as challengeEndGalaxyValue
    double bestChallengeValue = 0.0;
};

}  // namespace game
