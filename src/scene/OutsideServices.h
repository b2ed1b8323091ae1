// OutsideServices: the local stand-ins of every outside service the game talks to, for one run of the
// program. The application owns it; it outlives scene reloads, as the real services would. Answers are
// queued and delivered at the start of a frame: the constructor hooks the queue into the engine's frame
// start. Data that a stand-in keeps lives in "services.sqlite" in the data folder (in memory when the game
// runs without one, as tests do). The time service is real HTTP: the stand-in listens on the loopback
// address on a port picked at start, and requests go out on threads of their own. The realtime database's
// write rules know the client as the account logged in with the backend stand-in, on the server's clock.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "sdk/HttpTimeServiceClient.h"
#include "sdk/LocalAds.h"
#include "sdk/LocalAnalytics.h"
#include "sdk/LocalBackend.h"
#include "sdk/LocalGameServices.h"
#include "sdk/LocalNotificationsStore.h"
#include "sdk/LocalRealtimeDb.h"
#include "sdk/LocalServerFunctions.h"
#include "sdk/LocalTimeService.h"
#include "sdk/LocalTournamentServer.h"
#include "sdk/ServiceQueue.h"
#include "sdk/ServicesDatabase.h"

namespace engine {
class Engine;
}

namespace game {

class OutsideServices {
public:
    // dataFolder empty: everything in memory.
    OutsideServices(engine::Engine& engine, const std::optional<std::filesystem::path>& dataFolder);
    OutsideServices(const OutsideServices&) = delete;
    OutsideServices& operator=(const OutsideServices&) = delete;

    sdk::ServiceQueue& Queue() { return queue_; }
    sdk::BackendClient& Backend() { return backend_; }
    sdk::AdsClient& Ads() { return ads_; }
    sdk::AnalyticsClient& Analytics() { return analytics_; }
    sdk::LocalNotificationsClient& Notifications() { return notifications_; }
    sdk::RealtimeDbConnection& RealtimeDb() { return realtimeDb_; }
    sdk::ServerFunctionsClient& ServerFunctions() { return serverFunctions_; }
    sdk::GameServicesClient& GameServices() { return gameServices_; }
    sdk::TimeServiceClient& TimeService() { return timeService_; }
    // The local time service's address ("http://127.0.0.1:<port>"): the time-service host unless the
    // settings name another; empty when it could not start.
    const std::string& TimeServiceHost() const { return timeServer_.Host(); }
    // The data folder the services and the save files live in; empty when everything is in memory.
    const std::optional<std::filesystem::path>& DataFolder() const { return dataFolder_; }

    // The stand-ins themselves, for tests and debug controls (fail, time out, go offline).
    sdk::LocalBackend& LocalBackendStandIn() { return backend_; }
    sdk::LocalAds& LocalAdsStandIn() { return ads_; }
    sdk::LocalGameServices& LocalGameServicesStandIn() { return gameServices_; }
    sdk::LocalRealtimeDb& LocalRealtimeDbStandIn() { return realtimeDb_; }
    // Where the server's functions are registered by name, and its clock.
    sdk::LocalServerFunctions& LocalServerFunctionsStandIn() { return serverFunctions_; }
    // The tournament backend's stand-in: its calendar runs at every frame start.
    sdk::LocalTournamentServer& LocalTournamentServerStandIn() { return tournamentServer_; }
    // The stand-ins' shared database, for tests that play a second device of the player.
    sdk::ServicesDatabase& Database() { return database_; }

private:
    std::optional<std::filesystem::path> dataFolder_;
    sdk::ServiceQueue queue_;
    sdk::ServicesDatabase database_;
    sdk::LocalBackend backend_;
    sdk::LocalAds ads_;
    sdk::LocalAnalytics analytics_;
    sdk::LocalNotificationsStore notifications_;
    sdk::LocalRealtimeDb realtimeDb_;
    sdk::LocalServerFunctions serverFunctions_;
    sdk::LocalTournamentServer tournamentServer_;
    sdk::LocalGameServices gameServices_;
    // Server before client: the client's requests end before the server stops.
    sdk::LocalTimeService timeServer_;
    sdk::HttpTimeServiceClient timeService_;
    engine::Connection frameStart_;
};

}  // namespace game
