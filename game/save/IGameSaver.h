// Reading and writing the one stored profile.
#pragma once

#include "game/profiles/GameProfile.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Game::Save {

class IGameSaver {
public:
    virtual ~IGameSaver() = default;
    // The stored profile, or nothing (missing or unreadable file). Never throws.
    virtual std::unique_ptr<Profiles::GameProfile> Load() = 0;
    virtual void Save(const Profiles::GameProfile& profile) = 0;
    // Copies the stored profile to a new backup file beside it, never over an earlier backup.
    // The copy's path, or nothing (logged) when there is no stored profile or it cannot be copied.
    virtual std::optional<std::filesystem::path> KeepBackup() = 0;
};

} // namespace Game::Save
