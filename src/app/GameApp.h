// GameApp: one run of the game executable. It opens the data folder, the log and the settings, makes the
// engine with the device clock (headless runs use a manual clock that advances with the frames, so a run
// of N game seconds also moves the device date by N seconds), the outside services' stand-ins and the
// scene, and then runs either the window loop (paced to the target frame rate, real time) or the
// headless loop (fixed 1/60 s frames as fast as the machine allows). `quarrex save dump FILE` runs none of
// that: it prints the save file and exits.
#pragma once

#include <filesystem>
#include <ostream>

#include "app/CommandLineOptions.h"

namespace game {

class GameApp {
public:
    explicit GameApp(CommandLineOptions options) : options_(std::move(options)) {}
    // Returns the process exit status.
    int Run();

    // The save inspector: the file's contents as JSON on `out` and 0, or "cannot read save file FILE:
    // <why>" on `err` and 1 when the file is missing or is no well-formed save stream.
    static int DumpSave(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

private:
    CommandLineOptions options_;
};

}  // namespace game
