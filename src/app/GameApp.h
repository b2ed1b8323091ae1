// GameApp: one run of the game executable. It takes the data folder's lock (a second game on the same
// folder refuses to start), opens the log and the settings, makes the engine with the real device clock
// (headless runs too, so every date they save is a real one), the outside services' stand-ins and the
// scene, and then runs either the window loop (paced to the target frame rate, real time) or the
// headless loop (fixed 1/60 s frames as fast as the machine allows, for --seconds of game time or until
// a quit signal). Closing the window, SIGTERM and SIGINT all end the run the same way: through the
// background pause, which saves the game; a run whose last save failed exits with status 1.
// `quarrex save dump FILE` runs none of that: it prints the save file and exits.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/CommandLineOptions.h"

namespace engine {
class Engine;
}

namespace game {

class GameApp {
public:
    explicit GameApp(CommandLineOptions options) : options_(std::move(options)) {}
    // Returns the process exit status.
    int Run();

    // The save inspector: the file's contents as JSON on `out` and 0, or "cannot read save file FILE:
    // <why>" on `err` and 1 when the file is missing or is no well-formed save stream.
    static int DumpSave(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

    // The line a headless run prints at its end: game time, frames, wall time and speed, then the
    // balances and the level as the level label shows it.
    static std::string Summary(engine::Engine& engine, double wallSeconds);

    // Why a window cannot be shown, from the DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER values (null
    // when unset): no display at all, or a video driver that draws nowhere. Nullopt when a window can be
    // tried.
    static std::optional<std::string> NoDisplayReason(const char* display, const char* waylandDisplay,
                                                      const char* videoDriver);

private:
    // After the quit save: true, with an error line, when that save failed.
    static bool QuitSaveFailed();

    CommandLineOptions options_;
};

}  // namespace game
