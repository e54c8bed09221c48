#include "game/score/MultiplierLabel.h"

#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"

#include <array>
#include <charconv>

namespace Game::Score {

std::string FormatMultiplier(float value) {
    std::array<char, 32> buffer{};
    // to_chars without a format gives the shortest text that reads back as the same float,
    // which is what a designer typed into the configuration (1.2 stays "1.2", not "1.20000005").
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text = error == std::errc() ? std::string(buffer.data(), end) : std::string("?");
    return text + " X";
}

void SetMultiplierLabel(const Engine::ObjectRef& text, float value) {
    if (!text) {
        return;
    }
    if (auto* label = text.Get()->GetComponent<Engine::TextLabel>()) {
        label->Text = FormatMultiplier(value);
    }
}

} // namespace Game::Score
