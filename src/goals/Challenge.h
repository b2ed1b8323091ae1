// Challenge: the 24-hour challenges and the ball badges they pay. A challenge starts with a prestige (the
// single or the double form); the run value reached when its 24 hours are over, or when the player ends it
// early, picks one of 29 reward tiers (ChallengeTiers.h), which pays gems and as many badges as its
// number. `resourceBadges` holds the challenge badges won per ball kind (indexed by BallTypes, 20 entries
// like the other per-kind arrays); each badge raises its kind's power. After a claim the next challenge
// shows 72 hours later by the trusted date (Missions::RealDate), once the server time has arrived. The
// badge pick also pays the badges of tournament prizes.
//
// One per scene, created with it; its panels (the start, progress and star windows and their pages) are
// built by scene/challengepanels and handled in ChallengePanels.cpp. Dates are device local date-times;
// values are run values (doubles) as the game core computes them. Routines, in game time: the availability
// check every 5 s, the challenge clock every second while a challenge runs, the progress window's refresh
// every second while it is open and the star panel's reveal.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/TimeSpan.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Main;
class Prestige;
class Window;

class Challenge : public engine::ComponentOf<Challenge> {
public:
    static constexpr std::size_t kBadgeSlots = 20;
    static constexpr double kChallengeHours = 24.0;
    static constexpr double kCooldownHours = 72.0;      // from a claim to the next challenge
    static constexpr double kFinishPullBackDays = 5.0;  // a finish time this far ahead is pulled back
    static constexpr double kCheckSeconds = 5.0;        // the availability check's period
    static constexpr double kClockSeconds = 1.0;        // the challenge clock's and the refresh's period
    static constexpr double kFirstPrestigeWorldValue = 1e7;
    static constexpr int kDoublePrestigeGems = 50;
    static constexpr int kTitleTerm = 681;
    static constexpr int kDescriptionTerms[] = {682, 683};

    // Called last after a load and after a new game: stops this manager's routines, restarts the
    // availability check and, while a challenge runs, its clock; shows the challenge button while a
    // challenge runs or its reward waits.
    void Initialization();

    // Begins a challenge with a prestige (the double one while doubleCreditsBool is set). A double start
    // without 50 gems is refused whole: no challenge, no prestige, no gems taken (logged); the
    // confirmation page stays.
    void StartChallenge();
    // Ends the running challenge: its reward waits with the tier of the run value reached. Without a
    // running challenge nothing happens (logged): no reward comes from nowhere.
    void ChallengeEnd();
    // Sets the tier fields from endGalaxyValue while a reward waits, else from the current run value. A
    // value that is not a number changes nothing.
    void CalculateChallengeReward();
    // The claim: pays the tier's gems and badges, counts the challenge and opens the star panel.
    void RewardCollect();
    // Gives badgeRewardCount badges to random ball kinds (each reported to achievement 9), saves, and
    // starts the star panel's reveal.
    void BadgesPick();
    void CalculateTotalBadges();
    void MoveForward24Hours();
    void ChallengeFunctionStart();
    void ChallengeFunctionStop();
    void DoubleCreditsFalse();
    void ActivateChallengeButton();
    // One pass of the availability check (the routine runs it every 5 s).
    void ChallengeCheckerFunction();

    // Panels (ChallengePanels.cpp).
    void ChallengeButtonTap();
    void ChallengeStartPanelOpen();
    void ChallengeStartPanelClose();
    void ChallengeStartAreYouSureOpen();
    void ChallengeStartAreYouSureClose();
    void DoubleCreditsPanelOpen();
    void DoubleCreditsPanelClose();
    void ChallengePrizeDetailPanelOpen();
    void ChallengePrizeDetailPanelClose();
    void ChallengeProgressPanelOpen();
    void ChallengeProgressPanelClose();
    void ChallengeEndEarlyAreYouSurePanelOpen();
    void ChallengeEndEarlyAreYouSurePanelClose();
    void StarPanelOpen();
    void StarPanelClose();
    void ChallengeSellGalaxyCalc();
    void ChallengeProgressPanelUpdate();

    // "HH:mm:ss" of a remaining span (whole hours, so a full day is 24:00:00), or "Times Up!" when it is
    // not above zero.
    static std::string RemainingText(engine::TimeSpan remaining);

    // Scene references.
    Main* main = nullptr;
    Prestige* prestige = nullptr;

    // Scene objects.
    engine::GameObject* challengeUpperButtonObject = nullptr;  // the challenge button
    engine::GameObject* challengeButtonDot = nullptr;
    Window* challengeStartPanel = nullptr;
    engine::GameObject* challengeStartSpecificPanel = nullptr;
    engine::GameObject* challengeStartAreYouSurePanel = nullptr;
    engine::GameObject* doubleCreditsPanel = nullptr;
    engine::GameObject* challengePrizeDetailPanel = nullptr;
    Window* challengeProgressPanel = nullptr;
    engine::GameObject* challengeProgressSpecificPanel = nullptr;
    engine::GameObject* challengeEndEarlyAreYouSurePanel = nullptr;
    Window* starPanel = nullptr;
    engine::Button* challengeStartButton = nullptr;
    engine::Button* challengeDoubleCreditsButton = nullptr;
    engine::GameObject* endChallengeEarlyButtonObject = nullptr;
    engine::GameObject* challengeRewardClaimButtonObject = nullptr;
    engine::Text* Title = nullptr;
    engine::Text* Description = nullptr;
    engine::Text* worldValueText = nullptr;
    engine::Text* baseRewardText = nullptr;
    engine::Text* bonusRewardText = nullptr;
    engine::Text* totalRewardText = nullptr;
    engine::Text* doubleCreditsAmountText = nullptr;
    engine::Text* challengeJoinErrorText = nullptr;
    engine::Text* progressTimeRemainingText = nullptr;
    engine::Text* progressCurrentGalaxyValueText = nullptr;
    engine::Text* currentTierGalaxyValueText = nullptr;
    engine::Text* nextTierGalaxyValueText = nullptr;
    engine::Text* currentTierDarkMatter = nullptr;
    engine::Text* nextTierDarkMatter = nullptr;
    engine::Text* currentTierBadges = nullptr;
    engine::Text* nextTierBadges = nullptr;
    std::array<engine::GameObject*, kBadgeSlots> starPanelTile{};
    std::array<engine::Image*, kBadgeSlots> starPanelResourceImage{};
    std::array<engine::Text*, kBadgeSlots> starPanelStarCountText{};
    std::array<engine::Text*, kBadgeSlots> rewardBallNameText{};
    engine::GameObject* starPanelNoResourceStarsTextObject = nullptr;
    // The badge markers of the ball upgrade panel's tiles, per ball kind.
    std::array<engine::GameObject*, kBadgeSlots> resourceBadgeObject{};
    std::array<engine::Text*, kBadgeSlots> resourceBadgeBenefitText{};

    // Which panel or page is open.
    bool challengeStartPanelOpen = false;
    bool challengeStartAreYouSureOpen = false;
    bool challengePrizeDetailsPanelOpen = false;
    bool challengeProgressPanelOpen = false;
    bool challengeEndEarlyAreYouSurePanelOpenBool = false;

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

    // Tier and pick state.
    int badgeRewardCount = 0;
    int darkMatterRewardCount = 0;
    int nextTierDarkMatterReward = 0;
    int nextTierBadgeReward = 0;
    int currentChallengeTier = 0;
    std::string currentTierGalaxyValueString;
    std::string nextTierGalaxyString;
    engine::DateTime nextChallengeAvailableTime;
    engine::TimeSpan timespanUntilNextChallengeAvailable;
    int totalBadgesEarned = 0;
    std::array<int, kBadgeSlots> badgePickInt{};
    std::array<int, kBadgeSlots> starTileNumber{};
    int starResourcesChosen = 0;
    bool doubleCreditsBool = false;
    engine::Event<> OnStarPanelClose;

private:
    engine::Routine ChallengeChecker();
    engine::Routine ChallengeFunction();
    engine::Routine ChallengeProgressPanelUpdateFunction();
    engine::Routine BadgeAssign();
    void PlayClick();
    engine::DateTime LocalNow() const;
    bool TournamentBlocksStart() const;
};

}  // namespace game
