// SavedGame and SavedGameFixture: the real game scene run headless with its save files in a real folder,
// for the tests of saving, loading and the save files. A SavedGame is one run of the program: its own
// engine (a manual clock at a fixed date, in-memory settings, a fixed seed), its own outside-service
// stand-ins and the scene, whose save manager keeps "playerInfo.dat" and its copies in the folder. Making
// one loads the scene (creation handlers run); the first frame, which loads the save, is the caller's.
// Only one lives at a time: it is the scene the game's single-instance accessors search.
//
// SavedGameFixture gives a test a fresh temporary folder, a log capture, and StartGame / Restart (the
// program ended and started again on the same folder).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/ActiveScene.h"
#include "core/Main.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "persistence/LocalDataManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataCodec.h"
#include "persistence/SaveLoad.h"
#include "scene/GameScene.h"
#include "scene/OutsideServices.h"
#include "support/TempDataFolder.h"

namespace testsupport {

class SavedGame {
public:
    static constexpr std::uint32_t kSeed = 12345;
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit SavedGame(const std::filesystem::path& folder,
                       engine::DateTime localNow = engine::DateTime(2024, 5, 1, 12, 0, 0)) {
        auto clock = std::make_unique<engine::ManualClock>(localNow);
        clock_ = clock.get();
        engine_ =
            std::make_unique<engine::Engine>(std::move(clock), std::make_unique<engine::Settings>(), kSeed);
        game::ActiveScene::Set(&engine_->GetScene());
        services_.emplace(*engine_, std::nullopt);
        engine_->GetScene().SetBuilder([this, folder](engine::Scene& scene) {
            game::GameScene::Build(scene, *services_);
            // The save manager keeps its files in the test's folder.
            game::SaveLoad& saveLoad = *scene.FindObjectsOfType<game::SaveLoad>().front();
            saveLoad.GetComponent<game::LocalDataManager>()->persistentDataPath = folder;
        });
        engine_->GetScene().Load();
    }
    ~SavedGame() {
        services_.reset();
        engine_.reset();
        game::ActiveScene::Set(nullptr);
    }
    SavedGame(const SavedGame&) = delete;
    SavedGame& operator=(const SavedGame&) = delete;

    engine::Engine& Engine() { return *engine_; }
    engine::ManualClock& Clock() { return *clock_; }
    game::Main& Main() { return *game::Main::Instance(); }
    game::SaveLoad& Manager() { return *Main().saveLoad; }

    void RunFrames(int count, float unscaledDelta = kFrame) {
        for (int i = 0; i < count; ++i) {
            engine_->Tick(unscaledDelta);
        }
    }

private:
    engine::ManualClock* clock_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::optional<game::OutsideServices> services_;
};

class SavedGameFixture : public ::testing::Test {
public:
    // A record as the current writer stores it, with the given cash (to tell files apart).
    static game::PlayerData Record(double cash, int version = game::SaveLoad::VERSION_NUMBER) {
        game::PlayerData record;
        record.versionNumber = version;
        record.cash = cash;
        record.currentLevel = 12.0;
        record.highestLevelEver = 40.0;
        record.gameStartedDate = engine::DateTime(2023, 3, 1, 9, 0, 0, engine::DateTimeKind::Local);
        record.oldDate = engine::DateTime(2024, 5, 1, 12, 0, 0, engine::DateTimeKind::Local);
        record.slotsUnlocked = 1;
        record.ballTypesUnlocked = 1;
        record.ballTypesUnlockedHigestEver = 1;
        (*record.ballTypeCount)[0] = 1;
        return record;
    }

protected:
    ~SavedGameFixture() override { game_.reset(); }

    // A run of the game on the folder, its first frame (the load) done.
    SavedGame& StartGame(engine::DateTime localNow = engine::DateTime(2024, 5, 1, 12, 0, 0)) {
        game_.reset();
        game_.emplace(folder_.Path(), localNow);
        game_->RunFrames(1);
        return *game_;
    }
    // The program ends and starts again on the same folder.
    SavedGame& Restart() { return StartGame(); }

    SavedGame& Game() { return *game_; }
    game::Main& GetMain() { return game_->Main(); }
    game::SaveLoad& Manager() { return game_->Manager(); }

    std::filesystem::path FilePath(std::string_view name) const { return folder_.Path() / name; }
    bool FileExists(std::string_view name) const { return engine::FileSystem::Exists(FilePath(name)); }
    std::vector<std::uint8_t> FileBytes(std::string_view name) const {
        return engine::FileSystem::ReadAllBytes(FilePath(name)).value_or(std::vector<std::uint8_t>());
    }
    void WriteFile(std::string_view name, std::span<const std::uint8_t> bytes) const {
        ASSERT_TRUE(engine::FileSystem::WriteAllBytesAtomic(FilePath(name), bytes));
    }
    void WriteRecord(std::string_view name, const game::PlayerData& record) const {
        WriteFile(name, game::PlayerDataCodec::Encode(record));
    }

    TempDataFolder folder_;
    engine::LogCapture log_;
    std::optional<SavedGame> game_;
};

}  // namespace testsupport
