// Ads: the rewarded-video adverts and their counters. One per scene, created with it; the game core,
// boosts, the interface and persistence reach it through scene references. The ad-mediation client is
// given by the scene. `lastInterstitialDate` is a device local date-time.
#pragma once

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace sdk {
class AdsClient;
}

namespace game {

class Ads : public engine::ComponentOf<Ads> {
public:
    // Passes the application's pause (true) or resume (false) on to the ad-mediation client; the game
    // core's pause handler calls it on every pause and resume.
    void NotifyApplicationPause(bool paused);

    // Scene references.
    sdk::AdsClient* adsClient = nullptr;

    // Saved state.
    int adsWatchedTotal = 0;         // rewarded videos completed
    int interstitialAdsWatched = 0;  // interstitials closed; none are shown, so it stays 0
    engine::DateTime lastInterstitialDate;
    int offerwallInt = 0;  // kept in the save and restored; nothing else uses it
};

}  // namespace game
