// MissionWeekScene: the real game scene for the weekly-mission tests, with the server's clock set: the
// device's local clock runs 5 hours ahead of UTC and the server 3 days behind the device, so neither the
// device's date nor its time of day can pass for the trusted one. StartAtServerTime runs the first frames
// until the server's answer has arrived (the first second has not passed: no state check has run yet).
#pragma once

#include <gtest/gtest.h>

#include "core/Main.h"
#include "engine/DateTime.h"
#include "engine/TimeSpan.h"
#include "goals/Missions.h"
#include "online/TournamentManager.h"
#include "support/GameSceneFixture.h"

namespace game::testing {

class MissionWeekScene : public testsupport::GameSceneFixture {
protected:
    static constexpr double kDeviceUtcOffsetHours = 5.0;
    static constexpr double kServerBehindDays = 3.0;

    void StartAtServerTime(engine::DateTime serverNow) {
        GetClock().SetUtcOffset(engine::TimeSpan::FromHours(kDeviceUtcOffsetHours));
        GetClock().SetUtc(serverNow.AddDays(kServerBehindDays));
        Services().LocalServerFunctionsStandIn().Clock().SetOffset(
            engine::TimeSpan::FromDays(-kServerBehindDays));
        RunFrames(10);
        ASSERT_TRUE(Tournament().serverTimeUpdated);
    }
    // Moves the device clock so that the trusted date reads `serverNow`.
    void MoveTo(engine::DateTime serverNow) { GetClock().Advance(serverNow - GetMissions().RealDate()); }

    Missions& GetMissions() { return *GetMain().missions; }
    TournamentManager& Tournament() { return *GetMain().tournamentManager; }
};

}  // namespace game::testing
