// Message formatting with "{0}"-style and "{}" placeholders (the toolchain's standard library
// has no std::format yet). Used by logging and by every error message the game defines.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

namespace Detail {
std::string FormatImpl(std::string_view pattern, const std::vector<std::string>& args);

template <class T> std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}
} // namespace Detail

// Format("Missing config of version {0}!", "V03"). "{}" takes the next argument in turn;
// "{{" and "}}" are literal braces. A placeholder without an argument is kept as written.
template <class... Args> std::string Format(std::string_view pattern, const Args&... args) {
    return Detail::FormatImpl(pattern, {Detail::ToText(args)...});
}

} // namespace Engine
