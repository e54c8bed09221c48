// Developer log of the buttons a player could press: whenever that set or a button's place
// changes, one line per button with its object name and its rectangle in window pixels, so a
// test driving the real window knows where to click. Same checks as the bot's finger.
#pragma once

#include "game/autoplay/ButtonTapper.h"

#include <string>
#include <vector>

namespace Engine {
class FrameLoop;
}

namespace Game::Autoplay {

class PressableButtonLog {
public:
    PressableButtonLog(Engine::SceneManager& scenes, Engine::UiSystem& ui, Engine::Input& input);

    // Looks after the interface has laid itself out for the frame.
    void Attach(Engine::FrameLoop& loop);
    // The lines for the buttons pressable now; logs them when they differ from the last ones.
    void Update();

    const std::vector<std::string>& Lines() const { return _lines; }

private:
    // Never taps: only its checks are used.
    ButtonTapper _checks;
    std::vector<std::string> _lines;
};

} // namespace Game::Autoplay
