// hatchling-pictures: the list of interface pictures a configuration names, and what each is
// rendered from. Reading it needs no GL, so the list can be checked on its own.
#pragma once

#include "engine/core/Json.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Pictures {

enum class EPictureKind {
    Creature,   // a skin template, 3/4 view, transparent background
    Silhouette, // the same render in one dark colour
    Icon,       // the creature, a little tighter, with an outline that reads on any panel
    Background, // an environment setting as a wide landscape
    SettingIcon // an environment setting, square
};

struct PictureJob {
    EPictureKind kind = EPictureKind::Creature;
    std::string output; // content path of the PNG, e.g. "images/skins/vraptormon.png"
    std::string source; // a template path (creatures) or a setting file (settings)
    std::string origin; // "file: /pointer" of the field naming the output, for messages
};

// Every picture the configuration file names: per skin its picture, advanced picture,
// silhouette and menu icon (UI/DinoSprites, one index lower: entry N is the creature skin level N
// unlocks next, skin N + 1), the settings' backgrounds
// (UI/SettingsImages) and the settings' progress icons (Levels/SettingOrder, each for the
// setting its pass of levels plays in). A path named twice is listed once. Problems go into
// errors as "file: /pointer: message"; the jobs that could be read are still returned.
std::vector<PictureJob> CollectPictureJobs(const std::filesystem::path& contentRoot,
                                           const std::filesystem::path& configFile,
                                           std::vector<std::string>& errors);

} // namespace Pictures
