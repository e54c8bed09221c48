// Reading key names, checked against the platform's key table.
#include "game/configs/KeyboardConfig.h"

#include "engine/core/JsonReader.h"
#include "engine/platform/KeyNames.h"

// Reads one key name from JSON and lets through only names that the platform's key table knows. A
// value that is not a string, or an unknown name, adds an error to the reader and leaves out as it
// was.
void Engine::JsonTraits<Game::Configs::KeyName>::Read(const Json& json, Game::Configs::KeyName& out,
                                                      JsonReader& reader) {
    if (!json.is_string()) {
        reader.AddError("expected a key name (for example \"Space\" or \"A\")");
        return;
    }
    std::string name = json.get<std::string>();
    if (!Engine::IsKeyName(name)) {
        reader.AddError(
            Format("unknown key name '{0}' (use key names such as Left, Space, A, Return)", name));
        return;
    }
    out.Name = std::move(name);
}
