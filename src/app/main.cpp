// wobbleball: the game. Reads its flags and hands over to runGame().
#include "app/CommandLine.h"
#include "app/Game.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const wb::CommandLine options = wb::CommandLine::parse(args);
    if (!options.error.empty()) {
        std::cerr << "wobbleball: " << options.error << "\n\n" << wb::CommandLine::usage();
        return 2;
    }
    if (options.help) {
        std::cout << wb::CommandLine::usage();
        return 0;
    }
    return wb::runGame(options);
}
