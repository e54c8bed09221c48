// What a file given with --scene is: a level (its root carries the level installer), played with
// the application and main scene scopes around it, or anything else, merely shown.
#pragma once

#include <filesystem>

namespace Game::App {

// False for unreadable or malformed files too: the viewer then reports what is wrong with them.
bool IsLevelSceneFile(const std::filesystem::path& file);

} // namespace Game::App
