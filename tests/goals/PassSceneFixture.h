// PassSceneFixture: the real game scene with the season pass reachable, and clocks set for it: the
// device's manual clock (UTC, no offset) and the stand-in server's clock, set apart from it by an offset,
// so that the trusted date follows the server. Helpers run the first frames up to the server's answer and
// whole seconds of game time, so the pass's season check runs as it does in the game.
#pragma once

#include "collection/Tickets.h"
#include "engine/DateTime.h"
#include "engine/TimeSpan.h"
#include "goals/Pass.h"
#include "online/TournamentManager.h"
#include "progression/PowerMap.h"
#include "progression/Prestige.h"
#include "scene/OutsideServices.h"
#include "support/GameSceneFixture.h"

namespace testsupport {

class PassSceneFixture : public GameSceneFixture {
protected:
    game::Pass& GetPass() { return *GetMain().pass; }
    game::Prestige& GetPrestige() { return *GetMain().prestige; }
    game::Tickets& GetTickets() { return *GetPass().tickets; }
    game::TournamentManager& GetTournament() { return *GetMain().tournamentManager; }

    // The device clock reads `deviceUtc`; the server is set to read `serverUtc` at the same moment.
    void SetClocks(engine::DateTime deviceUtc, engine::DateTime serverUtc) {
        GetClock().SetUtcOffset(engine::TimeSpan::Zero);
        GetClock().SetUtc(deviceUtc);
        Services().LocalServerFunctionsStandIn().Clock().SetOffset(serverUtc - deviceUtc);
    }
    // The first frame (the load and every start) with `prestiges` set after it, then frames until the
    // server time has arrived.
    void StartGame(int prestiges) {
        RunFrames(1);
        GetPrestige().prestigeCount = prestiges;
        for (int frame = 0; frame < 30 && !GetTournament().serverTimeUpdated; ++frame) {
            RunFrames(1);
        }
        ASSERT_TRUE(GetTournament().serverTimeUpdated);
    }
    // Game time passes in frames of one second; the device clock (and the server's with it) moves along.
    void RunSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            GetClock().Advance(engine::TimeSpan::FromSeconds(1));
            RunFrames(1, 1.0f);
        }
    }
    // The game starts with the device and the server at `serverUtc` and runs until the first season check
    // after the server's answer.
    void EnterAt(engine::DateTime serverUtc, int prestiges = 4) {
        SetClocks(serverUtc, serverUtc);
        StartGame(prestiges);
        RunSeconds(4);
    }
};

}  // namespace testsupport
