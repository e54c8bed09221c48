// Where the game keeps the player's files (save, preferences): the platform's per-user folder
// for the organisation and application, or a folder given on the command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class DataDirectory {
public:
    explicit DataDirectory(std::filesystem::path path) : _path(std::move(path)) {}

    const std::filesystem::path& Path() const { return _path; }
    // The file of that name inside the folder.
    std::filesystem::path File(std::string_view name) const { return _path / std::string(name); }

    // The folder to use: overridePath when it is not empty (created if missing), otherwise the
    // platform's preference folder for organisation/application. Nothing and an error naming
    // the folder when it cannot be created or is not a folder.
    static std::optional<DataDirectory> Resolve(const std::filesystem::path& overridePath, std::string& error,
                                                std::string_view organisation = "Hatchling",
                                                std::string_view application = "Hatchling");

private:
    std::filesystem::path _path;
};

} // namespace Engine
