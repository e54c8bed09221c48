// hatchling-levelgen: the designers' level generator. Turns a generation parameter file and the
// chunk library into a level scene, steps through seeds, prints statistics, checks content and
// draws previews. Run with --help.
#include "LevelGenTool.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    try {
        return Hatchling::LevelGen::Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hatchling-levelgen: %s\n", e.what());
        return 1;
    }
}
