// Address filtering and the SDL call.
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace Engine {

// Hands web addresses to the system after a check of their text. Open runs IsAllowed first and
// calls _backend only with an address that passed, so a replaced backend gets the same filtering.
// The default backend turns SDL_OpenURL's 0 for success into true.
UrlOpener::UrlOpener()
    : _backend([](const std::string& url) {
          if (SDL_OpenURL(url.c_str()) != 0) {
              Log::Warning("UrlOpener: the system could not open '{0}': {1}", url, SDL_GetError());
              return false;
          }
          return true;
      }) {}

bool UrlOpener::IsAllowed(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), [](char c) {
            // As a signed char, a UTF-8 byte above 0x7F would be negative and pass for a control
            // character.
            const auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7F || c == '\\';
        })) {
        return false;
    }
    // Eight characters are the length of the longer prefix; a shorter address just gives a shorter
    // string.
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    size_t hostStart = 0;
    if (lower.rfind("https://", 0) == 0) {
        hostStart = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        hostStart = 7;
    } else {
        return false;
    }
    const std::string_view rest = url.substr(hostStart);
    const size_t hostEnd = rest.find_first_of("/?#");
    // Without a delimiter hostEnd is npos and the whole rest is taken. "host:80/x" gives
    // "host:80", while "/x" gives an empty authority, which is refused.
    const std::string_view authority = rest.substr(0, hostEnd);
    // "user@host" forms are how misleading addresses hide their real host.
    return !authority.empty() && authority.find('@') == std::string_view::npos && authority[0] != ':';
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("UrlOpener: refused '{0}': only http and https addresses are opened", url);
        return false;
    }
    return _backend(std::string(url));
}

} // namespace Engine
