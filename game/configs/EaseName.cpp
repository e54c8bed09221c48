// The easing name list and its reader.
#include "game/configs/EaseName.h"

#include "engine/core/JsonReader.h"

#include <algorithm>

namespace Game::Configs {

// Holds the table of accepted easing names and checks content against it. The JSON reader takes a
// string, asks IsEaseName, which searches the table from EaseNames, and stores the name only on a
// match.
std::span<const std::string_view> EaseNames() {
    // Static storage keeps the returned span valid after the call. Linear plus three directions of
    // ten curves makes 31 names.
    static constexpr std::string_view names[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    return names;
}

bool IsEaseName(std::string_view name) {
    const auto names = EaseNames();
    // The comparison is exact and case-sensitive: "OutQuad" is found, "outquad" is not.
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace Game::Configs

void Engine::JsonTraits<Game::Configs::EaseName>::Read(const Json& json, Game::Configs::EaseName& out,
                                                       JsonReader& reader) {
    if (!json.is_string()) {
        reader.AddError("expected an easing name (for example \"OutQuad\")");
        return;
    }
    std::string name = json.get<std::string>();
    // On a mismatch out keeps the value it had before, so a bad name never reaches the record.
    if (!Game::Configs::IsEaseName(name)) {
        reader.AddError(Format("unknown easing '{0}' (Linear, or In/Out/InOut followed by Sine, Quad, Cubic, "
                               "Quart, Quint, Expo, Circ, Back, Elastic or Bounce)",
                               name));
        return;
    }
    out.Name = std::move(name);
}
