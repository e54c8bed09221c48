// Reading one template file the way every template is kept: parsed into the compact form and
// checked for nesting. The loader and the prefetching worker
// read templates through this one function, so a file gives the same document and the same
// error whichever thread read it.
#pragma once

#include "engine/core/JsonDocument.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// The template at a content path (e.g. "prefabs/fx/Coin.json") under root. On failure returns
// nothing and sets error "<templatePath>: <what>" ("template not found" for a missing file).
std::optional<JsonDocument> ReadTemplateFile(const std::filesystem::path& root,
                                             const std::string& templatePath, std::string& error);

// True for a relative content path that stays inside the content folder.
bool IsSafeContentPath(const std::string& path);

} // namespace Engine
