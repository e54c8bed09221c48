// Level changes: go on to the next level or play the current one again.
#pragma once

namespace Game::Core {

class IGameController {
public:
    virtual ~IGameController() = default;
    // True for the first level shown since the application started.
    virtual bool FirstSessionLevel() const = 0;
    virtual void RestartLevel() = 0;
    virtual void OpenNextLevel() = 0;
};

} // namespace Game::Core
