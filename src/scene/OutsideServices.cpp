/*
 * Constructs the services around one shared queue and database, then hooks them into the engine's
 * frame start, which drives the tournament server, queued answers and notifications.
 */
#include "scene/OutsideServices.h"

#include "engine/Clock.h"
#include "engine/Engine.h"

namespace game {
namespace {

std::string DatabasePath(const std::optional<std::filesystem::path>& dataFolder) {
    return dataFolder ? sdk::ServicesDatabase::PathIn(*dataFolder).string()
                      : sdk::ServicesDatabase::kInMemory;
}

}  // namespace

// Members initialise in the order the class declares them, so the queue and database must stay
// declared ahead of the services built on them.
OutsideServices::OutsideServices(engine::Engine& engine,
                                 const std::optional<std::filesystem::path>& dataFolder)
    : dataFolder_(dataFolder),
      database_(DatabasePath(dataFolder)),
      backend_(queue_, database_, engine.GetClock()),
      ads_(queue_),
      analytics_(queue_, database_, engine.GetClock()),
      notifications_(database_),
      realtimeDb_(queue_, database_),
      serverFunctions_(queue_, engine.GetClock()),
      tournamentServer_(realtimeDb_, serverFunctions_, {}),
      gameServices_(queue_, database_),
      timeService_(queue_) {
    // The database's write rules know the client by the account it logged in as with the backend.
    realtimeDb_.SetClientIdentity([this] { return backend_.LoggedInAccountId(); }, serverFunctions_.Clock());
    // The callback captures this object and the engine by reference, so both must be alive
    // whenever it runs.
    frameStart_ = engine.OnFrameStart([this, &engine] {
        const engine::Time& time = engine.GetTime();
        tournamentServer_.Update();
        queue_.DeliverDue(time.FrameCount(), time.UnscaledTime());
        notifications_.DeliverDue(engine.GetClock().Now());
    });
}

}  // namespace game
