/*
 * Carries one process run from the parsed options to the exit status. Run first settles the cases
 * that need no engine (a save dump, a missing display, a locked folder), then builds the engine,
 * the services and the scene, and enters either the headless run or the window loop. Both end by
 * pausing the application, writing the settings and asking QuitSaveFailed for the status. Much of
 * the cleanup rests on declaration order: locals are destroyed in reverse, so whatever refers to
 * the engine or the services is declared after them.
 */
#include "app/GameApp.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/QuitSignals.h"
#include "app/WindowPlacement.h"
#include "art/SpriteArt.h"
#include "core/ActiveScene.h"
#include "core/Main.h"
#include "engine/AudioSystem.h"
#include "engine/DataFolder.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Scene.h"
#include "engine/SceneDrawer.h"
#include "engine/SdlEventPump.h"
#include "engine/SdlMixerAudioBackend.h"
#include "engine/SdlRenderer.h"
#include "engine/Settings.h"
#include "engine/SystemClock.h"
#include "persistence/LocalDataManager.h"
#include "persistence/NrbfJson.h"
#include "persistence/NrbfReader.h"
#include "persistence/SaveLoad.h"
#include "scene/GameScene.h"
#include "scene/OutsideServices.h"

namespace game {
namespace {

const engine::Color kBackground = engine::Color::FromBytes(18, 20, 32);

// The test is for presence, not for a nonzero value, so "--seed 0" gives the fixed seed 0. Without
// the option each run draws a new seed from the system.
std::uint32_t ChooseSeed(const CommandLineOptions& options) {
    if (options.seed) {
        return *options.seed;
    }
    return std::random_device{}();
}

// Draws the scene as it stands now into a fresh draw list, and reads the picture back only after
// the frame has ended. No time passes in the engine, so the picture shows the state in which the
// run stopped.
bool Capture(engine::Engine& engine, engine::Renderer& renderer, const std::string& path) {
    engine::SceneDrawer drawer;
    engine::DrawList drawList;
    drawer.Draw(engine.GetScene(), engine.GetCamera(), drawList);
    renderer.BeginFrame(kBackground);
    renderer.Submit(drawList);
    renderer.EndFrame();
    if (!renderer.CaptureToPng(path)) {
        engine::Log::Error("Could not write the screenshot to " + path);
        return false;
    }
    engine::Log::Info("Screenshot written to " + path);
    return true;
}

}  // namespace

int GameApp::DumpSave(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const auto fail = [&](const std::string& why) {
        err << "cannot read save file " << file.string() << ": " << why << '\n';
        return 1;
    };
    if (!engine::FileSystem::Exists(file)) {
        return fail("there is no such file");
    }
    std::error_code sizeError;
    // When file_size fails it returns the largest possible value, which also exceeds the limit.
    // The check of sizeError keeps such a failure from being reported as a too large file; the
    // read below then decides. Testing the size first avoids loading a huge file into memory.
    if (std::filesystem::file_size(file, sizeError) > LocalDataManager::kMaxSaveFileBytes && !sizeError) {
        return fail("the file is larger than any save");
    }
    const std::optional<std::vector<std::uint8_t>> bytes = engine::FileSystem::ReadAllBytes(file);
    if (!bytes) {
        return fail("the file cannot be read");
    }
    const NrbfReadResult read = NrbfReader::Read(*bytes);
    if (!read.graph) {
        return fail(read.error);
    }
    const NrbfJsonResult view = NrbfJson::FromGraph(*read.graph);
    if (!view.json) {
        return fail(view.error);
    }
    // Indents by two spaces. The replace handler swaps invalid UTF-8 in a string for a replacement
    // character, where the default handler would throw and end the dump.
    out << view.json->dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // A failed write, such as to a full disk, leaves the stream in a failed state and so gives
    // status 1.
    return out ? 0 : 1;
}

std::string GameApp::Summary(engine::Engine& engine, double wallSeconds) {
    const engine::Time& time = engine.GetTime();
    // Guards the division when no wall time was measured. For example, 60 s of game time in 0.5 s
    // of wall time gives a speed of 120.
    const double speed = wallSeconds > 0.0 ? time.GameTime() / wallSeconds : 0.0;
    std::string line = "Ran " + engine::NumberFormat::Format(time.GameTime(), "F1") + " s of game time in " +
                       std::to_string(time.FrameCount()) + " frames, " +
                       engine::NumberFormat::Format(wallSeconds, "F2") + " s wall (" +
                       engine::NumberFormat::Format(speed, "F0") + "x real time)";
    // The balances are added only when a Main instance exists; otherwise the line ends after the
    // speed.
    if (const Main* main = Main::Instance()) {
        line += "; cash " + engine::NumberFormat::Format(main->cash, "F0") + ", gems " +
                std::to_string(main->gems) + ", level " +
                engine::NumberFormat::Format(main->currentLevel, "f0");
    }
    return line;
}

std::optional<std::string> GameApp::NoDisplayReason(const char* display, const char* waylandDisplay,
                                                    const char* videoDriver) {
    // A variable that is set but empty counts as unset.
    const auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
    const std::string howToPlay = " Play without a window with --headless (scripts/play --headless).";
    // The driver is looked at before the displays, because "dummy" or "offscreen" shows no window
    // even when DISPLAY is set.
    if (set(videoDriver) &&
        (std::string_view(videoDriver) == "dummy" || std::string_view(videoDriver) == "offscreen")) {
        return "SDL_VIDEODRIVER is " + std::string(videoDriver) +
               ", a video driver that shows no window, so the game window cannot be shown." + howToPlay;
    }
    // Any other driver name is enough to go on without the two display variables: SDL gets its
    // try, and a failure is then reported where the window is created.
    if (!set(display) && !set(waylandDisplay) && !set(videoDriver)) {
        return "No display: neither DISPLAY nor WAYLAND_DISPLAY is set, so the game window cannot be shown." +
               howToPlay;
    }
    return std::nullopt;
}

int GameApp::Run() {
    // Comes before the log, signal and folder setup, so a dump neither takes the folder's lock nor
    // disturbs a running game.
    if (options_.saveDumpPath) {
        return DumpSave(*options_.saveDumpPath, std::cout, std::cerr);
    }
    // The log is the process's: this run's terminal level and file are undone when the run ends.
    const engine::LogLevel terminalLevel = engine::Log::TerminalLevel();
    // A local object does the reset so that the early returns below are covered too. It is
    // declared ahead of the folder, the engine and the services, so it is destroyed after them and
    // the log stays open while they shut down.
    struct LogReset {
        engine::LogLevel terminalLevel;
        ~LogReset() {
            engine::Log::CloseFile();
            engine::Log::SetTerminalLevel(terminalLevel);
        }
    } logReset{terminalLevel};
    engine::Log::SetTerminalLevel(options_.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    // Tested before the folder is resolved and locked, so a start without a display ends without
    // touching the data.
    if (!options_.headless) {
        if (const auto reason = NoDisplayReason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                                std::getenv("SDL_VIDEODRIVER"))) {
            engine::Log::Error(*reason);
            return 1;
        }
    }
    // From here on SIGTERM and SIGINT end the run through the quit save below.
    const QuitSignals quitSignals;

    // The folder is locked for the whole run: two games on one folder would overwrite each other's saves.
    std::optional<engine::DataFolder> dataFolder = engine::DataFolder::Resolve(options_.dataDir);
    // The second test applies only when a folder was found: no folder at all lets the run go on
    // without keeping data, while a folder that cannot be locked ends it.
    if (dataFolder && !dataFolder->Lock()) {
        return 1;
    }
    std::optional<std::filesystem::path> dataRoot;
    std::unique_ptr<engine::Settings> settings;
    if (dataFolder) {
        dataRoot = dataFolder->Root();
        engine::Log::OpenFile(dataFolder->Root());
        settings = std::make_unique<engine::Settings>(*dataFolder);
    } else {
        engine::Log::Warning("No data folder: nothing is kept after this run.");
        settings = std::make_unique<engine::Settings>();
    }

    // Headless runs too use the real device clock: the dates they save (the quit date, the start dates)
    // are real ones, so a later start never sees a date from the future.
    engine::Engine engine(std::make_unique<engine::SystemClock>(), std::move(settings), ChooseSeed(options_));
    // The flag is polled at the start of a frame, so a signal becomes an ordinary quit request on
    // the game's own thread. The lambda holds references to engine and quitSignals, and both are
    // declared before the link and therefore outlive it.
    const engine::Connection quitLink = engine.OnFrameStart([&quitSignals, &engine] {
        if (quitSignals.Received()) {
            engine.RequestQuit();
        }
    });
    // The game's single-instance accessors search this scene; cleared again before the engine goes.
    ActiveScene::Set(&engine.GetScene());
    // Declared after the engine, so the pointer is cleared while the scene it points to still
    // exists. It also covers the returns for a failed window or screenshot.
    struct ActiveSceneReset {
        ~ActiveSceneReset() { ActiveScene::Set(nullptr); }
    } activeSceneReset;
    OutsideServices services(engine, dataRoot);
    // Only registers the builder, which keeps a reference to services. It must be set before the
    // scene's Load call further down.
    engine.GetScene().SetBuilder([&services](engine::Scene& scene) { GameScene::Build(scene, services); });

    std::unique_ptr<engine::SdlRenderer> renderer;
    WindowPlacement placement(engine.GetSettings());
    if (!options_.headless) {
        engine::SdlRendererDef window;
        window.spritePainter = std::make_shared<SpriteArt>();
        window.placeWindow = [&placement](const auto& areas, engine::PixelSize size) {
            return placement.Choose(areas, size);
        };
        renderer = engine::SdlRenderer::Create(window);
        if (!renderer) {
            engine::Log::Error(
                "Could not open the game window; run with --headless where there is no display.");
            return 1;
        }
        if (auto audio = engine::SdlMixerAudioBackend::Create()) {
            engine.GetAudio().UseBackend(std::move(audio));
        }
    }
    // The camera gets the window's pixel size before the scene loads, so code that runs during
    // loading can already rely on it. A headless run has no renderer here and keeps the camera's
    // own size.
    if (renderer) {
        const auto size = renderer->OutputSize();
        engine.GetCamera().SetPixelSize(size.width, size.height);
    }
    engine.GetScene().Load();

    // Started after loading, so the speed in the summary leaves out the time the scene took to
    // load.
    const auto started = std::chrono::steady_clock::now();
    const auto wallSeconds = [&started] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };

    if (options_.headless) {
        // Without --seconds the run goes on until a quit signal.
        engine.RunFor(options_.seconds.value_or(std::numeric_limits<double>::infinity()));
        // Leaving the game passes through the background, as on a phone: that saves the game.
        engine.SetApplicationPaused(true);
        // Printed after the pause, so the wall time includes the quit save. The flush puts the
        // line out before a screenshot that may still fail.
        std::printf("%s\n", Summary(engine, wallSeconds()).c_str());
        std::fflush(stdout);
        if (options_.screenshotPath) {
            engine::SdlRendererDef def;
            def.mode = engine::SdlRendererDef::Mode::Offscreen;
            def.spritePainter = std::make_shared<SpriteArt>();
            // The offscreen target takes the camera's pixel size, so the picture has the shape the
            // camera was set up for.
            def.width = engine.GetCamera().PixelWidth();
            def.height = engine.GetCamera().PixelHeight();
            auto offscreen = engine::SdlRenderer::Create(def);
            if (!offscreen || !Capture(engine, *offscreen, *options_.screenshotPath)) {
                return 1;
            }
        }
        engine.GetSettings().Save();
        return QuitSaveFailed() ? 1 : 0;
    }

    engine::SdlEventPump events;
    engine::SceneDrawer drawer;
    engine::DrawList drawList;
    auto last = std::chrono::steady_clock::now();
    while (!engine.QuitRequested()) {
        // Read again for each frame, so a resized window changes the camera and the size given to
        // the event pump before input is handled and the frame is drawn.
        const auto size = renderer->OutputSize();
        engine.GetCamera().SetPixelSize(size.width, size.height);
        events.Pump(engine, size.width, size.height);
        const auto now = std::chrono::steady_clock::now();
        // A frame is never credited more than 0.1 s, so a stall does not fling the balls.
        const float delta = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
        engine.Tick(delta);
        drawer.Draw(engine.GetScene(), engine.GetCamera(), drawList);
        renderer->BeginFrame(kBackground);
        renderer->Submit(drawList);
        renderer->EndFrame();
        // The end is counted from the frame's start, so the time spent working is part of the
        // interval: at a target of 60 it lies about 16.7 ms after "last". If the frame took
        // longer, the moment has passed and the sleep returns at once.
        const auto frameEnd = last + std::chrono::duration<double>(1.0 / engine.GetTime().TargetFrameRate());
        std::this_thread::sleep_until(frameEnd);
    }
    if (options_.screenshotPath) {
        renderer->CaptureToPng(*options_.screenshotPath);
    }
    // The bounds are read while the window still exists and stored before the settings are saved
    // below; after that call they would miss the file.
    if (const auto bounds = renderer->WindowBounds()) {
        placement.Store(*bounds);
    }
    // Pausing triggers the game's save, so QuitSaveFailed may be asked only after this call.
    engine.SetApplicationPaused(true);
    engine.GetSettings().Save();
    return QuitSaveFailed() ? 1 : 0;
}

// A scene without a SaveLoad instance counts as no failure, since there was nothing that could
// have saved.
bool GameApp::QuitSaveFailed() {
    const SaveLoad* saveLoad = SaveLoad::Instance();
    if (saveLoad == nullptr || !saveLoad->LastSaveFailed()) {
        return false;
    }
    engine::Log::Error("The game could not be saved on leaving; the progress since the last save is lost.");
    return true;
}

}  // namespace game
