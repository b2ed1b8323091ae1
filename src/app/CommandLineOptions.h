// CommandLineOptions: the options of the `quarrex` executable, parsed from argv with CLI11 (so `--seed 7`
// and `--seed=7` both work). Parsing never exits the process itself: it returns the options or an error
// text, and main() prints the usage and exits with 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct CommandLineOptions {
    bool headless = false;
    std::optional<double> seconds;  // game seconds to run headless
    std::optional<std::string> screenshotPath;
    std::optional<std::string> dataDir;
    std::optional<std::uint32_t> seed;
    bool showHelp = false;
    // Every log line on the terminal too, not only warnings and errors.
    bool verbose = false;
    // `quarrex save dump FILE`: print the save file as JSON and exit.
    std::optional<std::string> saveDumpPath;

    struct Result;
    static Result Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};

struct CommandLineOptions::Result {
    std::optional<CommandLineOptions> options;
    std::string error;  // set when options is empty
};

}  // namespace game
