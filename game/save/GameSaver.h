// The profile store: save.dat in the data directory, read once at start-up and replaced as a
// whole on each save.
#pragma once

#include "game/save/IGameSaver.h"

#include <filesystem>
#include <string>

namespace Game::Save {

class GameSaver final : public IGameSaver {
public:
    static constexpr const char* GameSaveFile = "save";
    static constexpr int MaxBackups = 100;
    // A save is a few hundred bytes; anything near this is not one of ours.
    static constexpr size_t MaxSaveBytes = size_t(1) << 20;

    explicit GameSaver(std::filesystem::path dataDirectory);

    // Never throws. A missing file gives nothing silently; an empty, damaged or wrongly shaped
    // one gives nothing with a warning, and its bytes are kept beside it (save.dat.damaged, then
    // save.dat.damaged.2, ...) because the next save replaces save.dat. A save that cannot be
    // read at all (a folder, no permission, too large) is moved aside under the same names.
    // When no copy can be kept, saving is turned off for the run, so nothing is overwritten.
    std::unique_ptr<Profiles::GameProfile> Load() override;
    // Never throws. A failure leaves the previous file as it was and is reported once (a
    // read-only or full disk fails on every save); a later success says so.
    void Save(const Profiles::GameProfile& profile) override;
    // save.dat.backup, or save.dat.backup-2, -3, ... when the earlier names are taken.
    std::optional<std::filesystem::path> KeepBackup() override;

    const std::filesystem::path& SavePath() const { return _savePath; }
    // Whether saves are written this run (false once the unreadable save could not be kept).
    bool SavingEnabled() const { return _savingEnabled; }

private:
    // The first free name of save.dat.damaged, save.dat.damaged.2, ...; empty when all are taken.
    std::filesystem::path FreeDamagedName() const;
    bool KeepDamagedCopy();
    bool MoveUnreadableAside();
    void DisableSaving(const std::string& reason);

    std::filesystem::path _savePath;
    bool _savingEnabled = true;
    bool _lastSaveFailed = false;
};

} // namespace Game::Save
