// The key map: which keyboard keys trigger each input action. Keys are written by the
// platform's key names ("Left", "Space", "A") and checked when the file is read.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Json.h"
#include "game/vocabulary/Enumerations.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class JsonReader;
}

namespace Game::Configs {

struct KeyName {
    std::string Name;

    KeyName() = default;
    KeyName(const char* name) : Name(name) {}
    KeyName(std::string name) : Name(std::move(name)) {}
    operator const std::string&() const { return Name; }
    bool operator==(const KeyName&) const = default;
};

struct KeyboardConfig {
    std::map<EInputAction, std::vector<KeyName>> Keys;

    template <class V> void Visit(V& v) { v("Keys", Keys); }
};

} // namespace Game::Configs

template <> struct Engine::JsonTraits<Game::Configs::KeyName> {
    static void Read(const Json& json, Game::Configs::KeyName& out, JsonReader& reader);
    static Json Write(const Game::Configs::KeyName& value) { return value.Name; }
};
