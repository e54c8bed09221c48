// Backing up, starting over, saving, and loading the first level, in that order.
#include "game/save/ProgressReset.h"

#include "engine/core/Log.h"
#include "game/core/IGameController.h"
#include "game/profiles/IGameProfileBuilder.h"
#include "game/profiles/IGameProfileController.h"
#include "game/save/GameProfileRecord.h"
#include "game/save/IGameSaver.h"

namespace Game::Save {

std::optional<std::filesystem::path> ProgressReset::Reset() {
    Profiles::GameProfile& profile = _profileController.GetGameProfile();
    // The file may be older than what is in memory (saves happen on pause and quit): save
    // first, so the backup holds the progress the player sees.
    _gameSaver.Save(profile);
    std::optional<std::filesystem::path> backup = _gameSaver.KeepBackup();
    if (!backup) {
        Engine::Log::Warning("Reset progress: no backup of the save could be made; nothing was reset");
        return std::nullopt;
    }
    GameProfileRecord fresh =
        GameProfileRecord::From(*_profileBuilder.NewProfile().AddMissing().GetProfile());
    // The privacy choice is the player's answer, not progress; asking again would be a nuisance.
    fresh.HasUserConsent = profile.HasUserConsent;
    fresh.ApplyTo(profile);
    _profileController.OnGameProfileChanged().Fire();
    _gameSaver.Save(profile);
    Engine::Log::Info("Reset progress: a new profile starts at level {0}; the old one is in {1}",
                      profile.LevelNumber, backup->string());
    if (_gameController) {
        // The loaded level belongs to the old level number; the first one replaces it.
        _gameController->RestartLevel();
    }
    return backup;
}

} // namespace Game::Save
