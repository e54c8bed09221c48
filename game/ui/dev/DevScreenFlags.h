// Developer flags for pictures of the screens: at chosen frames, tap the main menu, or end the
// level as won or lost exactly as a finish would.
#pragma once

#include "engine/di/Lifecycle.h"

#include <cstdint>
#include <optional>

namespace Engine {
class Time;
}
namespace Game::Core {
class LevelEvents;
}

namespace Game::Ui {

class UiMainMenu;

class DevScreenFlags final : public Engine::IInitializable, public Engine::ITickable {
public:
    struct Frames {
        std::optional<int> start, win, lose;
    };
    // mainMenu may be null (a scene without the menu).
    DevScreenFlags(Frames frames, const Engine::Time& time, Core::LevelEvents& levelEvents,
                   UiMainMenu* mainMenu)
        : _frames(frames), _time(time), _levelEvents(levelEvents), _mainMenu(mainMenu) {}

    // Nothing to set up; being initialisable gets the service created with its scope.
    void Initialize() override {}
    void Tick() override;

private:
    Frames _frames;
    const Engine::Time& _time;
    Core::LevelEvents& _levelEvents;
    UiMainMenu* _mainMenu;
};

} // namespace Game::Ui
