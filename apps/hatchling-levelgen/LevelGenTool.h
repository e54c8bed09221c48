// Command-line front of the level generator: argument parsing and the commands.
#pragma once

namespace Hatchling::LevelGen {

// Returns the process exit code: 0 success, 1 content or generation error, 2 usage error.
int Run(int argc, char** argv);

} // namespace Hatchling::LevelGen
