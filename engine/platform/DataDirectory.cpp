// Resolving the data folder: command-line override first, SDL's preference path otherwise.
#include "engine/platform/DataDirectory.h"

#include <SDL.h>

#include <system_error>

namespace Engine {

namespace {
// Turns an optional override path into a ready DataDirectory. Resolve uses a non-empty override as
// given and asks SDL for a folder only when it is empty. Both routes pass through EnsureFolder, so
// a returned path was found or made as a folder at the time of the check. Failures come back as
// nullopt with the reason in error, and an unusable override does not fall through to SDL's
// folder.
bool EnsureFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    if (std::filesystem::exists(folder, ec)) {
        if (!std::filesystem::is_directory(folder, ec)) {
            error = folder.string() + ": data directory exists but is not a folder";
            return false;
        }
        return true;
    }
    if (!std::filesystem::create_directories(folder, ec) || ec) {
        error = folder.string() + ": cannot create data directory: " + ec.message();
        return false;
    }
    return true;
}
} // namespace

std::optional<DataDirectory> DataDirectory::Resolve(const std::filesystem::path& overridePath,
                                                    std::string& error, std::string_view organisation,
                                                    std::string_view application) {
    if (!overridePath.empty()) {
        if (!EnsureFolder(overridePath, error)) {
            return std::nullopt;
        }
        return DataDirectory(overridePath);
    }
    // SDL creates the folder itself; it does not need SDL_Init.
    char* pref = SDL_GetPrefPath(std::string(organisation).c_str(), std::string(application).c_str());
    if (!pref) {
        error =
            std::string("cannot find a data directory: ") + SDL_GetError() + " (give one with --data-dir)";
        return std::nullopt;
    }
    // The path copies SDL's string, so it has to be built before SDL_free releases the buffer.
    std::filesystem::path path(pref);
    SDL_free(pref);
    if (!EnsureFolder(path, error)) {
        return std::nullopt;
    }
    return DataDirectory(path);
}

} // namespace Engine
