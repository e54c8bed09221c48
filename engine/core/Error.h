// The two tiers of errors: Error is thrown for failures the game defines (content errors,
// misuse of a service) with a plain message; HATCHLING_ASSERT guards programmer errors and
// stays on in every build.
#pragma once

#include "engine/core/Format.h"

#include <stdexcept>
#include <string>

namespace Engine {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The argument given to an operation lies outside the values it accepts.
class ArgumentOutOfRange : public Error {
public:
    ArgumentOutOfRange(const std::string& parameter, const std::string& message)
        : Error(message + " (Parameter '" + parameter + "')"), _parameter(parameter) {}
    const std::string& Parameter() const { return _parameter; }

private:
    std::string _parameter;
};

[[noreturn]] void AssertionFailed(const char* expression, const char* file, int line,
                                  const std::string& message);

} // namespace Engine

#define HATCHLING_ASSERT(cond, ...)                                                                          \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            ::Engine::AssertionFailed(#cond, __FILE__, __LINE__, ::Engine::Format("" __VA_ARGS__));          \
        }                                                                                                    \
    } while (false)
