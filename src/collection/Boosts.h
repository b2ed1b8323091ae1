// Boosts: the timed boosts. The gem part: Power Hungry (entry 1 of `boostActive`, triple ball power) and
// Leadership (every kind at the speed of the fastest); the ad part: the ad cash boost (entry 0, factor
// `adBoostBonus`) with its button in the top bar, and the dates of the last rewarded ads. One scene
// instance, reached through the `boosts` field of Main. Dates are device local time; the boost countdowns
// are whole minutes of game time.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Main;
class Window;

class Boosts : public engine::ComponentOf<Boosts> {
public:
    static constexpr std::size_t kBoostCount = 5;
    static constexpr std::string_view kBallValueBoostRoutine = "BallValueBoostFunction";

    // Scene references.
    Main* main = nullptr;

    // Gem part. Entry 0: the ad cash boost runs; entry 1: Power Hungry runs. Saved with the start dates.
    std::array<bool, kBoostCount> boostActive{};
    std::array<engine::DateTime, kBoostCount> boostStartDate{};
    bool LeadershipActive = false;         // saved
    engine::DateTime LeadershipStartDate;  // saved
    // Minutes left of the two boosts; saved.
    int PowerHungryCooldown = 0;
    int LeadershipCooldown = 0;

    // Ad part: the ad cash boost's factor, 1.5 while it runs, else 1.
    float adBoostBonus = 1.0f;
    // The ad cash-boost button and its parts, its panel and the ad-reward panel (scene).
    engine::GameObject* adBoostMainButtonObject = nullptr;
    engine::Text* adBoostMainTopText = nullptr;
    engine::Text* adBoostMainBottomText = nullptr;
    engine::Image* adBoostMainButtonImage = nullptr;
    Window* adBoostPanel = nullptr;
    Window* adRewardPanel = nullptr;
    engine::GameObject* adRewardClaimObject = nullptr;
    engine::Text* adPanelText = nullptr;
    // The last rewarded ad taken (saved as "lastAdWatched"), the last one that paid out, and the gems ads
    // have paid; saved.
    engine::DateTime lastAdDate;
    engine::DateTime lastAdActuallyWatchedDate;
    int gemsEarnedFromAds = 0;
    // Pending rewarded-video asks: set just before a video is asked for, cleared by the rewarded event.
    bool ballValueBoostTempBool = false;  // the ad cash boost
    bool adFromPopUpBool = false;         // the ad-reward pop-up

    // After a load and a new game: repairs the last-ad date (before 2018-01-01, or more than 5 minutes
    // after now, becomes now) and refreshes the ad-boost button.
    void Initialization();
    // While the ad-boost button is shown: "Cash x" + the pack bonus times the boost factor ("f0") when the
    // starter or epic pack is owned, else "Cash x" + the boost factor ("f1").
    void AdBoostButtonUpdate();
    // Stops the ad cash boost's timer routine.
    void BallValueBoostStop();

    // Pack grants: the ad panels' buttons that the ad removal hides, and the ad-boost panel's refresh.
    // The panel itself follows with the ad panels.
    engine::GameObject* adBoostDisableAdsButtonObject = nullptr;
    engine::GameObject* adBoostWatchAdButtonObject = nullptr;
    void AdBoostPanelOpen();
};

}  // namespace game
