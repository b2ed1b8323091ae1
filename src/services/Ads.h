// Ads: the rewarded-video adverts and their counters. One per scene, created with it; the game core,
// boosts, the interface and persistence reach it through scene references. The ad-mediation client is
// given by the scene; its events arrive on the main thread at the start of a frame. A feature that pays
// for a video sets its pending flag (on Boosts or UIManager) and calls ShowRewardedAd; a failed show hands
// over to the wait loop of Main. `lastInterstitialDate` is a device local date-time.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"

namespace engine {
class GameObject;
}

namespace sdk {
class AdsClient;
}

namespace game {

class Boosts;
class Main;
class Prestige;
class UIManager;

class Ads : public engine::ComponentOf<Ads> {
public:
    // Rewarded-video placements, by pending flag.
    static constexpr std::string_view kCashBoostPlacement = "Cash_Boost";
    static constexpr std::string_view kGemChancePlacement = "Gem_Chance";
    static constexpr std::string_view kMegaCashBallPlacement = "Mega_Cash_Ball";

    // Creation handler: subscribes, in this order, to the client's opened, closed, availability, rewarded
    // and show-failed events.
    void Awake() override;

    // Asks the client for a rewarded video for the first pending flag (ballValueBoostTempBool and
    // adFromPopUpBool of Boosts, megaCashBallAdBool of UIManager, in that order); with none set, nothing.
    void ShowRewardedAd();

    // Passes the application's pause (true) or resume (false) on to the ad-mediation client; the game
    // core's pause handler calls it on every pause and resume.
    void NotifyApplicationPause(bool paused);

    // Handlers of the client's rewarded-video events.
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent();  // a video is ready
    void OnAdUnavailableEvent();                   // none is
    // Counts the video, dates it and clears the pending flags; the placement is not read.
    void RewardedVideoAdRewardedEvent(const std::string& placement);
    void RewardedVideoAdShowFailedEvent(const std::string& errorText);

    // Scene references.
    sdk::AdsClient* adsClient = nullptr;
    Main* main = nullptr;
    Boosts* boosts = nullptr;
    UIManager* uiManager = nullptr;
    Prestige* prestige = nullptr;

    // The wait for a video (scene; any may be left out): the waiting panel, its cancel button and the
    // panel shown when the wait gives up.
    engine::GameObject* adWaitingPanel = nullptr;
    engine::GameObject* adWaitingCancelButtonObject = nullptr;
    engine::GameObject* adErrorPanel = nullptr;

    // Video state.
    bool adFailedBool = false;     // the last show failed and no video has opened since
    bool adAvailableBool = false;  // the client reports a video ready

    // Saved state.
    int adsWatchedTotal = 0;         // rewarded videos completed
    int interstitialAdsWatched = 0;  // interstitials closed; none are shown, so it stays 0
    engine::DateTime lastInterstitialDate;
    int offerwallInt = 0;  // kept in the save and restored; nothing else uses it

private:
    // The ad client's events.
    struct ClientSubscriptions {
        engine::Connection opened;
        engine::Connection closed;
        engine::Connection availability;
        engine::Connection rewarded;
        engine::Connection showFailed;
    };

    void ClearPendingFlags();

    ClientSubscriptions subscriptions_;
};

}  // namespace game
