// The level number players see. Bonus levels take a place in the level cycle but no number, so
// every label that names the level must count through this, or two labels disagree.
#pragma once

#include "game/configs/LevelsConfig.h"

#include <optional>
#include <string>

namespace Game::Ui {

// The ordinary-level number of the profile's LevelNumber: with LevelCount 4 and BonusCount 1,
// levels 1-4 are 1-4, level 5 is a bonus level (nothing), level 6 is 5. Without a cycle in the
// configuration the profile's number stands as it is.
std::optional<int> DisplayedLevelNumber(int levelNumber, const Configs::LevelsConfig& levels);

// "Level 5" / "Bonus Level" for the level label; "LEVEL 5" / "BONUS LEVEL" for the progress.
std::string LevelLabelText(int levelNumber, const Configs::LevelsConfig& levels);
std::string ProgressLevelText(int levelNumber, const Configs::LevelsConfig& levels);

} // namespace Game::Ui
