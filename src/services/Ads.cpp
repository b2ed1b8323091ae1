/*
 * Turns the ad client's rewarded-video events into scene state. A feature raises a pending flag on
 * Boosts or UIManager, ShowRewardedAd maps that flag to a placement, and the flag stays up until
 * the rewarded event clears it. Opened and closed events stop Main's ad loop, while a failed show
 * starts it. Scene references are checked before use, so a missing one skips its step.
 */
#include "services/Ads.h"

#include "collection/Boosts.h"
#include "core/Main.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "sdk/AdsClient.h"
#include "ui/UIManager.h"

namespace game {

// Without a client nothing is subscribed, so none of the handlers below is driven by events and
// the video state keeps its defaults.
void Ads::Awake() {
    if (adsClient == nullptr) {
        engine::Log::Warning("No ad client: rewarded videos are off");
        return;
    }
    subscriptions_.opened = adsClient->OnRewardedVideoOpened([this] { RewardedVideoAdOpenedEvent(); });
    subscriptions_.closed = adsClient->OnRewardedVideoClosed([this] { RewardedVideoAdClosedEvent(); });
    subscriptions_.availability = adsClient->OnRewardedVideoAvailabilityChanged([this](bool available) {
        if (available) {
            RewardedVideoAvailabilityChangedEvent();
        } else {
            OnAdUnavailableEvent();
        }
    });
    subscriptions_.rewarded = adsClient->OnRewardedVideoRewarded(
        [this](const std::string& placement) { RewardedVideoAdRewardedEvent(placement); });
    subscriptions_.showFailed = adsClient->OnRewardedVideoShowFailed(
        [this](const std::string& errorText) { RewardedVideoAdShowFailedEvent(errorText); });
}

// The first flag found wins: with ballValueBoostTempBool and megaCashBallAdBool both set,
// "Cash_Boost" is requested. A null boosts or uiManager counts as its flags being unset. The flags
// are only read here, so another call after a failed show picks the same placement again.
void Ads::ShowRewardedAd() {
    std::string_view placement;
    if (boosts != nullptr && boosts->ballValueBoostTempBool) {
        placement = kCashBoostPlacement;
    } else if (boosts != nullptr && boosts->adFromPopUpBool) {
        placement = kGemChancePlacement;
    } else if (uiManager != nullptr && uiManager->megaCashBallAdBool) {
        placement = kMegaCashBallPlacement;
    } else {
        return;
    }
    if (adsClient == nullptr) {
        engine::Log::Warning("No ad client to show a rewarded video");
        return;
    }
    adsClient->ShowRewardedVideo(std::string(placement));
}

void Ads::NotifyApplicationPause(bool paused) {
    if (adsClient == nullptr) {
        engine::Log::Warning("No ad client to tell of the application pause");
        return;
    }
    adsClient->OnApplicationPause(paused);
}

void Ads::RewardedVideoAdOpenedEvent() {
    engine::Log::Info("Rewarded video ad started successfully");
    adFailedBool = false;
    if (main != nullptr) {
        main->AdLoopStop();
    }
}

// The pending flags are left alone, because the reward is a separate event that still has to read
// them.
void Ads::RewardedVideoAdClosedEvent() {
    if (main != nullptr) {
        main->AdLoopStop();
    }
}

void Ads::RewardedVideoAvailabilityChangedEvent() {
    adAvailableBool = true;
}

void Ads::OnAdUnavailableEvent() {
    adAvailableBool = false;
}

// The count and date are updated before the flags are looked at, so a video rewarded with no flag
// set is still counted. The checks follow the order of ShowRewardedAd, so the log names the
// feature whose placement that order selects.
void Ads::RewardedVideoAdRewardedEvent(const std::string& /*placement*/) {
    ++adsWatchedTotal;
    if (boosts != nullptr) {
        boosts->lastAdActuallyWatchedDate = GetEngine().GetClock().Now();
    }

    if (boosts != nullptr && boosts->ballValueBoostTempBool) {
        engine::Log::Info("Ball Value Boost Ad Completed");
        ClearPendingFlags();
    } else if (boosts != nullptr && boosts->adFromPopUpBool) {
        engine::Log::Info("Cash/Gem Reward Ad Completed");
        ClearPendingFlags();
    } else if (uiManager != nullptr && uiManager->megaCashBallAdBool) {
        engine::Log::Info("Mega Cash Ball Ad Completed");
        ClearPendingFlags();
    }
}

void Ads::RewardedVideoAdShowFailedEvent(const std::string& errorText) {
    engine::Log::Info("Video Ad Failed To Load = " + errorText);
    adFailedBool = true;
    if (main != nullptr) {
        main->AdLoopStart();
    }
}

// Drops all three flags together, including one that was raised besides the feature just logged.
void Ads::ClearPendingFlags() {
    if (boosts != nullptr) {
        boosts->ballValueBoostTempBool = false;
        boosts->adFromPopUpBool = false;
    }
    if (uiManager != nullptr) {
        uiManager->megaCashBallAdBool = false;
    }
}

}  // namespace game
