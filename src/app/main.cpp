// The quarrex executable: the game in a window, or headless with --headless.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLineOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    // Skips the program's name in argv[0], since Parse expects only what follows it.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = game::CommandLineOptions::Parse(arguments);
    if (!parsed.options) {
        // A refused command line prints to stderr and gives 2, while requested help goes to stdout
        // and gives 0. Errors are tested first, so --help does not hide a bad option.
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), game::CommandLineOptions::Usage());
        return 2;
    }
    if (parsed.options->showHelp) {
        std::printf("%s", game::CommandLineOptions::Usage());
        return 0;
    }
    return game::GameApp(*parsed.options).Run();
}
