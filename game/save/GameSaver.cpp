// Reading and writing save.dat through SavingSystem.
#include "game/save/GameSaver.h"

#include "engine/core/Log.h"
#include "game/save/GameProfileRecord.h"
#include "game/save/SavingSystem.h"

#include <system_error>

namespace Game::Save {

GameSaver::GameSaver(std::filesystem::path dataDirectory)
    : _savePath(SavingSystem::MakePersistentFilePath(dataDirectory, GameSaveFile)) {}

std::unique_ptr<Profiles::GameProfile> GameSaver::Load() {
    try {
        std::error_code ec;
        if (!std::filesystem::exists(_savePath, ec)) {
            return nullptr; // first start: nothing to report
        }
        const std::string bytes = SavingSystem::LoadFile(_savePath);
        if (bytes.empty()) {
            Engine::Log::Warning("{0}: the save file is empty; starting a new profile", _savePath.string());
            return nullptr;
        }
        std::optional<GameProfileRecord> record =
            SavingSystem::Deserialize<GameProfileRecord>(bytes, _savePath.string());
        if (!record) {
            KeepDamagedCopy();
            Engine::Log::Warning("{0}: the save file cannot be used; starting a new profile",
                                 _savePath.string());
            return nullptr;
        }
        return record->ToProfile();
    } catch (const std::exception& e) {
        Engine::Log::Warning("{0}; starting a new profile", e.what());
    } catch (...) {
        Engine::Log::Warning("{0}: unknown error while reading; starting a new profile", _savePath.string());
    }
    return nullptr;
}

void GameSaver::Save(const Profiles::GameProfile& profile) {
    try {
        std::optional<std::string> bytes = SavingSystem::SerializeToBytes(GameProfileRecord::From(profile));
        if (!bytes) {
            Engine::Log::Warning("{0}: profile not saved (serialization failed); the previous save is kept",
                                 _savePath.string());
            return;
        }
        SavingSystem::SaveFile(_savePath, *bytes);
    } catch (const std::exception& e) {
        Engine::Log::Warning("profile not saved, the previous save is kept: {0}", e.what());
    }
}

std::optional<std::filesystem::path> GameSaver::KeepBackup() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(_savePath, ec)) {
        Engine::Log::Warning("{0}: no stored profile to back up", _savePath.string());
        return std::nullopt;
    }
    // A player who resets twice must still find the first progress: backups are never replaced.
    for (int n = 1; n <= MaxBackups; ++n) {
        std::filesystem::path backup = _savePath;
        backup += n == 1 ? std::string(".backup") : ".backup-" + std::to_string(n);
        if (std::filesystem::exists(backup, ec)) {
            continue;
        }
        std::filesystem::copy_file(_savePath, backup, std::filesystem::copy_options::none, ec);
        if (ec) {
            Engine::Log::Warning("{0}: cannot back up the save: {1}", backup.string(), ec.message());
            return std::nullopt;
        }
        Engine::Log::Info("{0}: the save was backed up here", backup.string());
        return backup;
    }
    Engine::Log::Warning("{0}: {1} backups exist already; remove some to make another", _savePath.string(),
                         MaxBackups);
    return std::nullopt;
}

void GameSaver::KeepDamagedCopy() const {
    std::filesystem::path copy = _savePath;
    copy += ".damaged";
    std::error_code ec;
    std::filesystem::copy_file(_savePath, copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        Engine::Log::Warning("{0}: cannot keep a copy of the damaged save: {1}", copy.string(), ec.message());
    } else {
        Engine::Log::Warning("{0}: the damaged save was copied here", copy.string());
    }
}

} // namespace Game::Save
