// What services outside a level need of the current level's controller.
#pragma once

namespace Game::Core {

class ILevelController {
public:
    virtual ~ILevelController() = default;
    // The hero's progress along the level path, 0..1.
    virtual float Progress() const = 0;
};

} // namespace Game::Core
