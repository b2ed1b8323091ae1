/*
 * Sends the game's named custom events through the scene's analytics client, with a warning in the
 * log when there is none.
 */
#include "services/AnalyticsEvents.h"

#include <string>

#include "engine/Log.h"
#include "sdk/AnalyticsClient.h"

namespace game {

void AnalyticsEvents::Awake() {
    // The liveness test lets a new object take over a reference whose object is gone.
    if (!instance.IsAlive()) {
        instance = this;
    }
}

void AnalyticsEvents::TournamentClockCheat() {
    if (analyticsClient == nullptr) {
        engine::Log::Warning("No analytics client to send \"Tournament Clock Cheat\"");
        return;
    }
    analyticsClient->SendCustomEvent(kTournamentClockCheatEvent, {}, [](const std::string&) {});
}

void AnalyticsEvents::PrestigeCount(int prestigeCount) {
    // Counts outside 1 to 5 end here, before the client check, so they log no warning either.
    if (prestigeCount < 1 || prestigeCount > kReportedPrestiges) {
        return;
    }
    const std::string name = "Prestige count " + std::to_string(prestigeCount);
    if (analyticsClient == nullptr) {
        engine::Log::Warning("No analytics client to send \"" + name + "\"");
        return;
    }
    analyticsClient->SendCustomEvent(name, {}, [](const std::string&) {});
}

}  // namespace game
