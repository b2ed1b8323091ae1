// GameSceneFixture: a GoogleTest fixture that loads the real game scene (every pool, manager and panel, as
// the game builds it) on a headless engine with a manual clock, in-memory settings, in-memory service
// stand-ins and a fixed seed, and makes it the scene the game's single-instance accessors search. The
// first frame has not run yet when a test body starts. Header-only: suites that use it link quarrex_scene.
#pragma once

#include <optional>

#include "core/ActiveScene.h"
#include "core/Main.h"
#include "scene/GameScene.h"
#include "scene/OutsideServices.h"
#include "support/EngineFixture.h"

namespace testsupport {

class GameSceneFixture : public EngineFixture {
protected:
    GameSceneFixture() {
        game::ActiveScene::Set(&GetScene());
        services_.emplace(GetEngine(), std::nullopt);
        LoadScene([this](engine::Scene& scene) { game::GameScene::Build(scene, *services_); });
    }
    ~GameSceneFixture() override { game::ActiveScene::Set(nullptr); }

    game::Main& GetMain() { return *game::Main::Instance(); }
    game::OutsideServices& Services() { return *services_; }

private:
    std::optional<game::OutsideServices> services_;
};

}  // namespace testsupport
