// An easing curve named as the tween library names it ("Linear", "OutQuad", ...). Content
// files write the name; reading rejects a name outside the standard easing set.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Json.h"

#include <span>
#include <string>
#include <string_view>

namespace Engine {
class JsonReader;
}

namespace Game::Configs {

struct EaseName {
    std::string Name = "Linear";

    EaseName() = default;
    EaseName(const char* name) : Name(name) {}
    EaseName(std::string name) : Name(std::move(name)) {}
    operator const std::string&() const { return Name; }
    bool operator==(const EaseName&) const = default;
};

// The standard easing set, Linear first, then In/Out/InOut of Sine, Quad, Cubic, Quart, Quint,
// Expo, Circ, Back, Elastic and Bounce. Must match the tween library's own list.
std::span<const std::string_view> EaseNames();
bool IsEaseName(std::string_view name);

} // namespace Game::Configs

template <> struct Engine::JsonTraits<Game::Configs::EaseName> {
    static void Read(const Json& json, Game::Configs::EaseName& out, JsonReader& reader);
    static Json Write(const Game::Configs::EaseName& value) { return value.Name; }
};
