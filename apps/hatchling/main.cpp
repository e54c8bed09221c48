// The game's entry point: parses the command line and runs the game.
#include "engine/core/Log.h"
#include "game/app/GameApplication.h"
#include "game/core/LaunchOptions.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    // Empty when the arguments are refused, with the reason in error, so it must be tested before
    // it is dereferenced.
    auto options = Game::Core::ParseLaunchOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "hatchling: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(Game::Core::LaunchOptionsHelp().c_str(), stdout);
        return 0;
    }
    try {
        // Constructed inside the try block, so an exception from the constructor is logged and
        // returns 1 just like one from Run.
        Game::App::GameApplication game(*options);
        return game.Run();
    } catch (const std::exception& e) {
        Engine::Log::Error("hatchling stopped: {0}", e.what());
        return 1;
    }
}
