// Reading and writing save.dat through SavingSystem.
#include "game/save/GameSaver.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/save/GameProfileRecord.h"
#include "game/save/SavingSystem.h"

#include <system_error>

namespace Game::Save {

namespace {
// Bounds the name search in FreeDamagedName: the names run from .damaged and .damaged.2 up to
// .damaged.100.
constexpr int MaxDamagedCopies = 100;
} // namespace

GameSaver::GameSaver(std::filesystem::path dataDirectory)
    : _savePath(SavingSystem::MakePersistentFilePath(dataDirectory, GameSaveFile)) {}

// A null result means the caller has no stored progress to use. Whether later saves may replace
// the file is decided separately, through _savingEnabled.
std::unique_ptr<Profiles::GameProfile> GameSaver::Load() {
    try {
        std::error_code ec;
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // present and is handled as unreadable, not as a first start.
        if (!std::filesystem::exists(std::filesystem::symlink_status(_savePath, ec))) {
            return nullptr; // first start: nothing to report
        }
        std::string bytes;
        std::string error;
        if (!Engine::ReadRegularFile(_savePath, bytes, error, MaxSaveBytes)) {
            Engine::Log::Warning("{0}; starting a new profile", error);
            // Moved, not copied: a copy would have to read the very contents that could not be
            // read, while a rename does not.
            MoveUnreadableAside();
            return nullptr;
        }
        // An empty file holds nothing worth keeping, so no copy is made and saving stays on.
        if (bytes.empty()) {
            Engine::Log::Warning("{0}: the save file is empty; starting a new profile", _savePath.string());
            return nullptr;
        }
        std::optional<GameProfileRecord> record =
            SavingSystem::Deserialize<GameProfileRecord>(bytes, _savePath.string());
        if (!record) {
            Engine::Log::Warning("{0}: the save file cannot be used; starting a new profile",
                                 _savePath.string());
            // The original stays in place until the next save replaces it. If the copy fails, this
            // call turns saving off, so its result needs no check here.
            KeepDamagedCopy();
            return nullptr;
        }
        return record->ToProfile();
    } catch (const std::exception& e) {
        Engine::Log::Warning("{0}; starting a new profile", e.what());
        // After an exception it is unknown whether the file is still good, so it must not be
        // overwritten in this run.
        DisableSaving("the save could not be examined");
    } catch (...) {
        Engine::Log::Warning("{0}: unknown error while reading; starting a new profile", _savePath.string());
        DisableSaving("the save could not be examined");
    }
    return nullptr;
}

void GameSaver::Save(const Profiles::GameProfile& profile) {
    if (!_savingEnabled) {
        return; // said once when saving was turned off
    }
    // Empty text stands for success. Both a failed serialization and an exception put their reason
    // here, so the reporting below has one path.
    std::string failure;
    try {
        // The profile is turned into bytes completely before the file is touched, so a failure at
        // this step cannot harm the previous save.
        std::optional<std::string> bytes = SavingSystem::SerializeToBytes(GameProfileRecord::From(profile));
        if (!bytes) {
            failure = _savePath.string() + ": serialization failed";
        } else {
            SavingSystem::SaveFile(_savePath, *bytes);
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) {
        // Only changes of state are logged: three failed saves followed by a good one give one
        // warning and one "saved again". A failure after that warns anew.
        if (_lastSaveFailed) {
            Engine::Log::Info("{0}: progress is saved again", _savePath.string());
        }
        _lastSaveFailed = false;
        return;
    }
    if (!_lastSaveFailed) {
        // Said once: a read-only or full disk fails every save of the run the same way.
        Engine::Log::Warning("profile not saved, the previous save is kept: {0}; progress is not saved "
                             "until this is mended",
                             failure);
    }
    _lastSaveFailed = true;
}

// Copies the file as it is on disk, so progress not yet saved is not in the backup. It does not
// depend on _savingEnabled.
std::optional<std::filesystem::path> GameSaver::KeepBackup() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(_savePath, ec)) {
        Engine::Log::Warning("{0}: no stored profile to back up", _savePath.string());
        return std::nullopt;
    }
    // A player who resets twice must still find the first progress: backups are never replaced.
    for (int n = 1; n <= MaxBackups; ++n) {
        std::filesystem::path backup = _savePath;
        // The first free name is taken, so the numbers need not follow age: if .backup is deleted
        // while .backup-2 remains, the next backup becomes .backup again.
        backup += n == 1 ? std::string(".backup") : ".backup-" + std::to_string(n);
        if (std::filesystem::exists(backup, ec)) {
            continue;
        }
        // With copy_options::none an existing target is an error, so a file that appears after the
        // check above is still not overwritten. Any copy error ends the search instead of trying
        // the next name.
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

std::filesystem::path GameSaver::FreeDamagedName() const {
    for (int i = 1; i <= MaxDamagedCopies; ++i) {
        std::filesystem::path name = _savePath;
        name += i == 1 ? std::string(".damaged") : ".damaged." + std::to_string(i);
        std::error_code ec;
        // A dangling link also counts as a taken name, unlike with a plain exists, which follows
        // links.
        if (!std::filesystem::exists(std::filesystem::symlink_status(name, ec))) {
            return name;
        }
    }
    return {};
}

// A false result means saving has already been turned off; the same holds for MoveUnreadableAside.
bool GameSaver::KeepDamagedCopy() {
    const std::filesystem::path copy = FreeDamagedName();
    if (copy.empty()) {
        DisableSaving("there are already " + std::to_string(MaxDamagedCopies) + " kept damaged saves");
        return false;
    }
    std::error_code ec;
    std::filesystem::copy_file(_savePath, copy, std::filesystem::copy_options::none, ec);
    if (ec) {
        DisableSaving("no copy of the damaged save could be kept (" + copy.string() + ": " + ec.message() +
                      ")");
        return false;
    }
    Engine::Log::Warning("{0}: the damaged save was copied here", copy.string());
    return true;
}

bool GameSaver::MoveUnreadableAside() {
    const std::filesystem::path aside = FreeDamagedName();
    if (aside.empty()) {
        DisableSaving("there are already " + std::to_string(MaxDamagedCopies) + " kept damaged saves");
        return false;
    }
    std::error_code ec;
    // Renaming also works for a folder under the save's name, and afterwards that name is free for
    // the next save.
    std::filesystem::rename(_savePath, aside, ec);
    if (ec) {
        DisableSaving("the unreadable save could not be moved aside (" + aside.string() + ": " +
                      ec.message() + ")");
        return false;
    }
    Engine::Log::Warning("{0}: the unreadable save was moved here", aside.string());
    return true;
}

// Nothing in this class sets the flag back, so it holds for the object's lifetime and Save returns
// at once from here on.
void GameSaver::DisableSaving(const std::string& reason) {
    _savingEnabled = false;
    Engine::Log::Error("{0}: {1}; playing without saving so the old save is not overwritten",
                       _savePath.string(), reason);
}

} // namespace Game::Save
