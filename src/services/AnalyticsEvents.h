// AnalyticsEvents: the game's named custom events for the analytics service, one operation per event. One
// per scene; the first one created becomes `instance` (a later one is left alone and not used), and a
// reload's new one takes over once the old one is gone. The analytics client is given by the scene.
// No clock.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace sdk {
class AnalyticsClient;
}

namespace game {

class AnalyticsEvents : public engine::ComponentOf<AnalyticsEvents> {
public:
    static constexpr const char* kTournamentClockCheatEvent = "Tournament Clock Cheat";
    // Prestige counts 1 to 5 send "Prestige count 1" to "Prestige count 5".
    static constexpr int kReportedPrestiges = 5;

    inline static engine::Ref<AnalyticsEvents> instance;

    // Creation handler: becomes `instance` unless a live one is set.
    void Awake() override;

    // A tournament player was retired because the device clock went back a second time; no parameters.
    // A failure of the send is ignored.
    void TournamentClockCheat();
    // After a prestige has been counted: "Prestige count N" for the first five prestiges (`prestigeCount`
    // N), nothing from the sixth on.
    void PrestigeCount(int prestigeCount);

    // Scene references.
    sdk::AnalyticsClient* analyticsClient = nullptr;
};

}  // namespace game
