// Finds the #include lines of a C++ source, with their line numbers, as the rules see them.
#pragma once

#include <string>
#include <vector>

namespace Tools::CheckDeps {
struct IncludeLine {
    int line = 0;
    std::string include; // "<SDL.h>" for angle includes, "engine/core/Log.h" for quoted ones
};

// Includes inside block comments are skipped; a line comment never starts with '#'.
std::vector<IncludeLine> ScanIncludes(const std::string& source);
} // namespace Tools::CheckDeps
