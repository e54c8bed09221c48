// Opens a web address in the system's browser. Only http and https addresses are let through:
// anything else (file:, javascript:, custom schemes) could start programs or read local files,
// so it is refused and logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class UrlOpener {
public:
    // The platform call; SDL_OpenURL unless replaced (tests, headless runs).
    using Backend = std::function<bool(const std::string& url)>;

    UrlOpener();
    explicit UrlOpener(Backend backend) : _backend(std::move(backend)) {}

    // True when the address is an absolute http(s) address with a host and no control
    // characters or spaces.
    static bool IsAllowed(std::string_view url);

    // Returns whether the address was handed to the system.
    bool Open(std::string_view url);

private:
    Backend _backend;
};

} // namespace Engine
