// RealtimeDbTestScene: a small hand-built scene (CoreTestScene) with the realtime-database and server
// functions stand-ins answering through a queue that is delivered at each frame start, as the scene's
// service owner does, for the tests of the realtime-database manager and the server clock. Frames are
// 1/60 s; the engine's ManualClock is the device clock and only the test moves it.
#pragma once

#include <cmath>

#include "core/CoreTestScene.h"
#include "engine/Engine.h"
#include "engine/ManualClock.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "online/RealtimeDbManager.h"
#include "sdk/LocalRealtimeDb.h"
#include "sdk/LocalServerFunctions.h"
#include "sdk/ServiceQueue.h"
#include "sdk/ServicesDatabase.h"

namespace game::testing {

class RealtimeDbTestScene : public CoreTestScene {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    RealtimeDbTestScene() {
        frameStart_ = GetEngine().OnFrameStart([this] {
            const engine::Time& time = GetEngine().GetTime();
            queue.DeliverDue(time.FrameCount(), time.UnscaledTime());
        });
    }

    RealtimeDbManager& AddRealtimeDbManager(engine::Scene& scene) {
        auto& manager = scene.CreateObject("RealtimeDbManager").AddComponent<RealtimeDbManager>();
        manager.connection = &database;
        manager.functions = &functions;
        manager.databaseUrl = RealtimeDbManager::kDefaultDatabaseUrl;
        return manager;
    }

    engine::ManualClock& DeviceClock() { return static_cast<engine::ManualClock&>(GetEngine().GetClock()); }
    double GameTime() { return GetEngine().GetTime().GameTime(); }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame(kFrame);
        }
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds * 60.0))); }

    sdk::ServiceQueue queue;
    sdk::ServicesDatabase store{sdk::ServicesDatabase::kInMemory};
    sdk::LocalRealtimeDb database{queue, store};
    sdk::LocalServerFunctions functions{queue, GetEngine().GetClock()};

private:
    engine::Connection frameStart_;
};

}  // namespace game::testing
