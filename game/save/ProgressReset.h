// The player's "reset progress": the current progress is saved and copied to a backup beside the
// save, then the profile starts over (the privacy choice is kept) and the first level loads.
#pragma once

#include <filesystem>
#include <optional>

namespace Game::Core {
class IGameController;
}
namespace Game::Profiles {
class IGameProfileBuilder;
class IGameProfileController;
} // namespace Game::Profiles

namespace Game::Save {

class IGameSaver;

class ProgressReset {
public:
    // gameController may be null (no level flow): the profile is reset and saved only.
    ProgressReset(IGameSaver& gameSaver, Profiles::IGameProfileController& profileController,
                  Profiles::IGameProfileBuilder& profileBuilder, Core::IGameController* gameController)
        : _gameSaver(gameSaver), _profileController(profileController), _profileBuilder(profileBuilder),
          _gameController(gameController) {}

    // The backup's path; nothing, with the profile untouched, when no backup could be made.
    std::optional<std::filesystem::path> Reset();

private:
    IGameSaver& _gameSaver;
    Profiles::IGameProfileController& _profileController;
    Profiles::IGameProfileBuilder& _profileBuilder;
    Core::IGameController* _gameController;
};

} // namespace Game::Save
