/*
 * Binds the members of one options struct to CLI11 options, so a successful parse fills the struct
 * directly and a refused one becomes an error text. Two validators hold the value rules that the
 * member types cannot express: a name is not empty, and a time is finite and not negative. Parse
 * runs CLI11 inside a try block and turns its parse errors into the result's error member. The
 * usage text is written by hand, so an option added to Parse has to be added there too.
 */
#include "app/CommandLineOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>

namespace game {
namespace {

// A file or folder name may not be empty.
const CLI::Validator kNotEmpty(
    [](const std::string& value) {
        return value.empty() ? std::string("needs a name, not an empty text") : "";
    },
    "", "NotEmpty");

// Seconds of game time: a finite number, 0 or more.
const CLI::Validator kSeconds(
    [](const std::string& value) {
        double seconds = 0.0;
        const char* end = value.data() + value.size();
        const auto [last, error] = std::from_chars(value.data(), end, seconds);
        // The parse must use up the whole text, so "5s" fails because it stops at the "s". The
        // finite test is needed because from_chars also reads "inf" and "nan" as numbers.
        const bool valid = error == std::errc() && last == end && std::isfinite(seconds) && seconds >= 0.0;
        return valid ? std::string() : "needs a number of seconds of 0 or more, not " + value;
    },
    "", "Seconds");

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
    CLI::App app("quarrex");
    app.set_help_flag();  // Usage() is the help text
    app.add_flag("--headless", options.headless);
    app.add_flag("--verbose", options.verbose);
    app.add_flag("-h,--help", options.showHelp);
    // Without --headless on the same command line, --seconds is a parse error.
    app.add_option("--seconds", options.seconds)->check(kSeconds)->needs("--headless");
    app.add_option("--seed", options.seed);  // a whole number that fits 32 bits
    app.add_option("--data-dir", options.dataDir)->check(kNotEmpty);
    app.add_option("--screenshot", options.screenshotPath)->check(kNotEmpty);
    // A bare "save" is an error, because exactly one subcommand must follow it.
    CLI::App* save = app.add_subcommand("save")->require_subcommand(1);
    save->add_subcommand("dump")->add_option("FILE", options.saveDumpPath)->required()->check(kNotEmpty);
    try {
        app.parse(
            std::vector<std::string>(arguments.rbegin(), arguments.rend()));  // CLI11 takes them reversed
    } catch (const CLI::ParseError& error) {
        return {std::nullopt, error.what()};
    }
    // A first argument other than "save" means that options came before the subcommand, as in
    // "--headless save dump FILE". Calling front() is valid here, since a parsed "save" proves the
    // list is not empty.
    if (save->parsed() && arguments.front() != "save") {
        return {std::nullopt, "save dump takes no options: quarrex save dump FILE."};
    }
    return {options, {}};
}

}  // namespace game
