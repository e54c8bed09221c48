// Keyboard key names as content files write them ("Left", "Space", "A"): the platform's own
// key names, matched without regard to case.
#pragma once

#include <string_view>

namespace Engine {

// Whether the name denotes a key of the platform's keyboard.
bool IsKeyName(std::string_view name);

} // namespace Engine
