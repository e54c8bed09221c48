// Assertion failure: report and abort, so a programmer error never goes unnoticed.
#include "engine/core/Error.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace Engine {

void AssertionFailed(const char* expression, const char* file, int line, const std::string& message) {
    Log::Error("Assertion failed: {0} at {1}:{2} {3}", expression, file, line, message);
    std::abort();
}

} // namespace Engine
