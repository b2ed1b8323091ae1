#include "app/CommandLineOptions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {
namespace {

std::optional<double> ParseSeconds(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end || !std::isfinite(value) || value < 0.0) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint32_t> ParseSeed(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end || value > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

const char* CommandLineOptions::Usage() {
    return "Usage: quarrex [options]\n"
           "       quarrex save dump FILE\n"
           "  --headless           run without a window, as fast as the machine allows\n"
           "  --seconds N          with --headless: run N seconds of game time, print a summary and exit\n"
           "                       (without it a headless run goes on until interrupted)\n"
           "  --screenshot FILE    render the last frame to a PNG file\n"
           "  --data-dir DIR       keep saves, settings, the log and service data in DIR\n"
           "  --seed N             seed the game's random source (0 to 4294967295)\n"
           "  --verbose            print every log line on the terminal, not only warnings and errors\n"
           "  --help               print this text\n"
           "  save dump FILE       print the contents of a save file as JSON and exit\n";
}

CommandLineOptions::Result CommandLineOptions::Parse(const std::vector<std::string>& arguments) {
    CommandLineOptions options;
    if (!arguments.empty() && arguments[0] == "save") {
        if (arguments.size() < 2 || arguments[1] != "dump") {
            return {std::nullopt, "The save command is: quarrex save dump FILE."};
        }
        if (arguments.size() < 3 || arguments[2].empty()) {
            return {std::nullopt, "save dump needs the save file to print."};
        }
        if (arguments.size() > 3) {
            return {std::nullopt, "Unexpected argument " + arguments[3] + " after save dump FILE."};
        }
        options.saveDumpPath = arguments[2];
        return {options, {}};
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        auto missingValue = [&] { return Result{std::nullopt, "Option " + argument + " needs a value."}; };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--help" || argument == "-h") {
            options.showHelp = true;
        } else if (argument == "--seconds") {
            if (!hasValue) {
                return missingValue();
            }
            options.seconds = ParseSeconds(arguments[++i]);
            if (!options.seconds) {
                return {std::nullopt,
                        "--seconds needs a number of seconds of 0 or more, not " + arguments[i] + "."};
            }
        } else if (argument == "--seed") {
            if (!hasValue) {
                return missingValue();
            }
            options.seed = ParseSeed(arguments[++i]);
            if (!options.seed) {
                return {std::nullopt,
                        "--seed needs a whole number from 0 to 4294967295, not " + arguments[i] + "."};
            }
        } else if (argument == "--data-dir" || argument == "--screenshot") {
            if (!hasValue || arguments[i + 1].empty()) {
                return missingValue();
            }
            (argument == "--data-dir" ? options.dataDir : options.screenshotPath) = arguments[++i];
        } else {
            return {std::nullopt, "Unknown option " + argument + "."};
        }
    }
    if (options.seconds && !options.headless) {
        return {std::nullopt, "--seconds is only for --headless runs."};
    }
    return {options, {}};
}

}  // namespace game
