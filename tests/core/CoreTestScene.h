// CoreTestScene: a test fixture that runs a small hand-built scene on a headless engine with a manual clock,
// in-memory settings and a fixed seed, and makes it the ActiveScene that the static accessors search. A
// test sets `build` (called on every load and reload) and then calls Load(); Frame() runs one frame of the
// given real duration, and ReloadScene() asks for a reload and runs the frame that performs it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/ActiveScene.h"
#include "engine/Engine.h"
#include "engine/ManualClock.h"
#include "engine/Scene.h"
#include "engine/Settings.h"

namespace game::testing {

class CoreTestScene : public ::testing::Test {
protected:
    CoreTestScene()
        : engine_(std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(),
                                                   std::make_unique<engine::Settings>(), 1234u)) {
        ActiveScene::Set(&engine_->GetScene());
    }
    ~CoreTestScene() override {
        engine_.reset();
        ActiveScene::Set(nullptr);
    }

    engine::Engine& GetEngine() { return *engine_; }
    engine::Scene& GetScene() { return engine_->GetScene(); }

    void Load() {
        GetScene().SetBuilder([this](engine::Scene& scene) { build(scene); });
        GetScene().Load();
    }
    void Frame(float seconds = 1.0f / 60.0f) { engine_->Tick(seconds); }
    void ReloadScene() {
        GetScene().Reload();
        Frame();
    }

    std::function<void(engine::Scene&)> build = [](engine::Scene&) {};

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game::testing
