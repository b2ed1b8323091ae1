#include "services/Ads.h"

#include "engine/Log.h"
#include "sdk/AdsClient.h"

namespace game {

void Ads::NotifyApplicationPause(bool paused) {
    if (adsClient == nullptr) {
        engine::Log::Warning("No ad client to tell of the application pause");
        return;
    }
    adsClient->OnApplicationPause(paused);
}

}  // namespace game
