// A save slot in memory: it hands out what a test stored (once, as a file read at start-up would)
// and counts the saves asked of it.
#pragma once

#include "game/profiles/GameProfile.h"
#include "game/save/IGameSaver.h"

#include <memory>
#include <string>

namespace TestSupport {

struct FakeGameSaver : Game::Save::IGameSaver {
    std::unique_ptr<Game::Profiles::GameProfile> stored;
    int saves = 0;
    int backups = 0;
    bool backupFails = false;
    std::unique_ptr<Game::Profiles::GameProfile> Load() override { return std::move(stored); }
    void Save(const Game::Profiles::GameProfile&) override { ++saves; }
    std::optional<std::filesystem::path> KeepBackup() override {
        if (backupFails) {
            return std::nullopt;
        }
        return "save.dat.backup-" + std::to_string(++backups);
    }
};

} // namespace TestSupport
