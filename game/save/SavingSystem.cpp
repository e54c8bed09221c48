// Whole-file reading and atomic replacement for the save.
#include "game/save/SavingSystem.h"

#include "engine/core/Error.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace Game::Save {

// The suffix is joined on as text, so a dot already in the name survives: "slot.1" becomes
// "slot.1.dat".
std::filesystem::path SavingSystem::MakePersistentFilePath(const std::filesystem::path& dataDirectory,
                                                           std::string_view path) {
    return dataDirectory / (std::string(path) + ".dat");
}

std::string SavingSystem::LoadFile(const std::filesystem::path& filePath) {
    std::error_code ec;
    // With the error-code overload a failed lookup returns false instead of throwing, so it ends
    // in the same "not exist" error as a missing file.
    if (!std::filesystem::exists(filePath, ec)) {
        throw Engine::Error("File " + filePath.string() + " not exist");
    }
    std::string bytes;
    std::string error;
    if (!Engine::ReadRegularFile(filePath, bytes, error)) {
        throw Engine::Error(error);
    }
    return bytes;
}

void SavingSystem::SaveFile(const std::filesystem::path& filePath, const std::string& data) {
    const std::filesystem::path directory = filePath.parent_path();
    // A bare name such as "save.dat" has an empty parent path and is refused before anything is
    // written.
    if (directory.empty()) {
        throw Engine::Error("Can't get directory from " + filePath.string());
    }
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    // The error code decides, not the return value, which is also false when the folder already
    // exists.
    if (ec) {
        throw Engine::Error(directory.string() + ": cannot create folder: " + ec.message());
    }
    std::string error;
    if (!Engine::WriteFileAtomically(filePath, data, error)) {
        throw Engine::Error(error);
    }
}

} // namespace Game::Save
