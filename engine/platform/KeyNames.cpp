// Key-name checks through SDL's key table (needs no SDL_Init).
#include "engine/platform/KeyNames.h"

#include <SDL.h>

#include <string>

namespace Engine {

bool IsKeyName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    return SDL_GetKeyFromName(std::string(name).c_str()) != SDLK_UNKNOWN;
}

} // namespace Engine
