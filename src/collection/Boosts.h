// Boosts: the timed boosts. The gem part: Power Hungry (entry 1 of `boostActive`, triple ball power),
// Leadership (every kind at the speed of the fastest) and Cash Windfall (an instant 30 % of the world value),
// each bought with gems in the boost window or started by a ticket of its kind; the ad part: the ad cash
// boost (entry 0, factor `adBoostBonus`) with its button in the top bar, and the dates of the last rewarded
// ads. One scene instance, reached through the `boosts` field of Main.
//
// Clocks: Power Hungry and Leadership count whole minutes from 30 down in routines that wait 60 s of game
// time between steps, so they run only while the game runs; the minutes left are saved and the countdowns
// resume at initialisation. The open boost window refreshes every 2 s of game time. Dates are device local
// time.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Main;
class Missions;
class Prestige;
class Sounds;
class Tickets;
class UIManager;
class Window;

class Boosts : public engine::ComponentOf<Boosts> {
public:
    static constexpr std::size_t kBoostCount = 5;
    static constexpr std::string_view kBallValueBoostRoutine = "BallValueBoostFunction";
    static constexpr std::string_view kBoostPanelUpdateRoutine = "BoostPanelUpdateFunction";
    static constexpr std::string_view kSpawnRateRoutine = "SpawnRateFunction";
    static constexpr std::string_view kLeadershipRoutine = "LeadershipVerification";
    // Entries of boostActive, boostCost and boostButton.
    static constexpr std::size_t kAdCashBoost = 0;
    static constexpr std::size_t kPowerHungry = 1;
    static constexpr std::size_t kCashWindfall = 2;
    static constexpr std::size_t kLeadershipButton = 3;
    // The gem prices, the length of a timed boost and its step.
    static constexpr int kPowerHungryCost = 10;
    static constexpr int kCashWindfallCost = 25;
    static constexpr int kLeadershipCost = 10;
    static constexpr int kBoostMinutes = 30;
    static constexpr double kBoostStepSeconds = 60.0;
    static constexpr double kBoostPanelRefreshSeconds = 2.0;
    // Cash Windfall pays this share of the world value (single precision).
    static constexpr float kCashWindfallShare = 0.3f;
    // Localization terms.
    static constexpr int kLeadershipTitleTerm = 675;
    static constexpr int kLeadershipDescriptionTerm = 676;
    static constexpr int kCashWindfallDescriptionTerm = 61;
    static constexpr int kAdBoostPermanentTerm = 54;

    // Scene references.
    Main* main = nullptr;
    UIManager* uiManager = nullptr;
    Sounds* sounds = nullptr;
    Missions* missions = nullptr;
    Tickets* tickets = nullptr;
    Prestige* prestige = nullptr;

    // Gem part. Entry 0: the ad cash boost runs; entry 1: Power Hungry runs. Saved with the start dates.
    std::array<bool, kBoostCount> boostActive{};
    std::array<engine::DateTime, kBoostCount> boostStartDate{};
    // Gem price by boost: entry 1 Power Hungry, entry 2 Cash Windfall (set at every initialisation).
    std::array<int, kBoostCount> boostCost{};
    bool LeadershipActive = false;         // saved
    engine::DateTime LeadershipStartDate;  // saved
    // Minutes left of the two boosts; saved.
    int PowerHungryCooldown = 0;
    int LeadershipCooldown = 0;
    // What Cash Windfall pays now: computed by the window's refresh and by the ticket's confirmation.
    double cashWindfallAmount = 0.0;

    // The boost window (scene): the gem buttons (entry 1 Power Hungry, 2 Cash Windfall, 3 Leadership), the
    // gem balance, each timed boost's time left and cost, the Leadership title and description, the Cash
    // Windfall description and the panel with the button of the tickets window.
    Window* boostPanel = nullptr;
    std::array<engine::Button*, 4> boostButton{};
    engine::Text* boostPanelGemText = nullptr;
    engine::GameObject* powerHungryTimeLeftObject = nullptr;
    engine::Text* powerHungryTimeLeftText = nullptr;
    engine::GameObject* powerHungryCostObject = nullptr;
    engine::GameObject* leadershipTimeLeftObject = nullptr;
    engine::Text* leadershipTimeLeftText = nullptr;
    engine::GameObject* leadershipCostObject = nullptr;
    engine::Text* leadershipTitleText = nullptr;
    engine::Text* leadershipDescriptionText = nullptr;
    engine::Text* cashWindfallDescriptionText = nullptr;
    engine::GameObject* ticketsButtonPanel = nullptr;
    // A gem button's face while it can be pressed and while it cannot.
    engine::Color boostButtonActiveColor = engine::Color::White();
    engine::Color boostButtonInactiveColor = engine::Color::White();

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

    // After a load and a new game: stops every routine of the boosts, sets the gem prices, makes the ad
    // cash boost permanent with ad removal, resumes the countdowns of Power Hungry and Leadership when they
    // run or have minutes left, repairs the last-ad date (before 2018-01-01, or more than 5 minutes after
    // now, becomes now), shows the ad-boost button once it applies and refreshes it.
    void Initialization();

    // The boost window. Open (the bottom bar's boost tab) toggles it, closing the other panels first, and
    // refreshes it at once and every 2 s while it is open; Close is its close button and a closer of
    // CloseAll. Both play the click sound; the tickets window and its confirmation close with it.
    void BoostPanelOpen();
    void BoostPanelClose();
    // Gem balance, buttons enabled where the gems cover the price (and the boost does not run), time left
    // or cost of each timed boost, and the Cash Windfall amount. No check of its own runs at the buttons.
    void BoostPanelUpdate();

    // The gem buttons, and their ticket forms (the tickets' confirmation; each takes one ticket of its
    // kind). A timed boost starts again at 30 minutes, even while it runs.
    void BallPowerBoostStart();
    void LeadershipBoostStart();
    void CashWindfall();
    void TicketBallPowerBoostStart();
    void TicketLeadershipBoostStart();
    void TicketCashWindfall();
    // cashWindfallAmount = the world value, recomputed, x 0.3.
    void CalculateCashWindfallAmount();
    // Stop the countdown of Power Hungry or Leadership and zero its minutes (the flags stay).
    void SpawnRateStop();
    void LeadershipStop();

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
    // Click sound, then the ad-boost window closes.
    void AdBoostPanelClose();
    // Click sound, the ad-reward window closes and the last-ad date becomes now.
    void AdRewardPanelClose();

private:
    void PlayClick();
    // Enables or disables gem button `entry`, its face in the matching colour.
    void SetBoostButton(std::size_t entry, bool enabled);
    // The common steps of a timed boost's start, after its price or ticket was taken.
    void PowerHungryStarted();
    void LeadershipStarted();
    void CashWindfallPaid();
    engine::Routine BoostPanelUpdateFunction();
    engine::Routine SpawnRateFunction();
    engine::Routine LeadershipVerification();
    void SpawnRateEnd();
    void LeadershipEnd();
};

}  // namespace game
