// The profile store: save.dat in the data directory, read once at start-up and replaced as a
// whole on each save.
#pragma once

#include "game/save/IGameSaver.h"

#include <filesystem>

namespace Game::Save {

class GameSaver final : public IGameSaver {
public:
    static constexpr const char* GameSaveFile = "save";
    static constexpr int MaxBackups = 100;

    explicit GameSaver(std::filesystem::path dataDirectory);

    // Never throws. A missing file gives nothing silently; an empty, damaged or wrongly shaped
    // one gives nothing with a warning, and its bytes are kept beside it as save.dat.damaged
    // because the next save replaces save.dat.
    std::unique_ptr<Profiles::GameProfile> Load() override;
    // Never throws. A failure is logged and leaves the previous file as it was.
    void Save(const Profiles::GameProfile& profile) override;
    // save.dat.backup, or save.dat.backup-2, -3, ... when the earlier names are taken.
    std::optional<std::filesystem::path> KeepBackup() override;

    const std::filesystem::path& SavePath() const { return _savePath; }

private:
    void KeepDamagedCopy() const;

    std::filesystem::path _savePath;
};

} // namespace Game::Save
