// The level number players see.
#include "game/ui/hud/LevelNumbering.h"

#include "engine/core/Format.h"

namespace Game::Ui {

std::optional<int> DisplayedLevelNumber(int levelNumber, const Configs::LevelsConfig& levels) {
    const int cycle = levels.LevelCount + levels.BonusCount;
    // Also keeps the remainder and division below from dividing by zero.
    if (cycle <= 0 || levels.LevelCount <= 0) {
        return levelNumber;
    }
    // With 4 ordinary levels and 1 bonus level, level 7 has position 2 in pass 1, so it shows 2 +
    // 1 * 4 = 6.
    const int pos = levelNumber % cycle;
    const int pass = levelNumber / cycle;
    // Bonus levels follow the ordinary ones. With 4 and 2, level 5 has position 5 and level 6, the
    // cycle's last, has position 0.
    if (pos == 0 || pos > levels.LevelCount) {
        return std::nullopt;
    }
    return pos + pass * levels.LevelCount;
}

std::string LevelLabelText(int levelNumber, const Configs::LevelsConfig& levels) {
    const auto number = DisplayedLevelNumber(levelNumber, levels);
    return number ? Engine::Format("Level {0}", *number) : std::string("Bonus Level");
}

std::string ProgressLevelText(int levelNumber, const Configs::LevelsConfig& levels) {
    const auto number = DisplayedLevelNumber(levelNumber, levels);
    return number ? Engine::Format("LEVEL {0}", *number) : std::string("BONUS LEVEL");
}

} // namespace Game::Ui
