// The heads-up display as every other part of the game writes to it. The view lives in the main
// scene; level-scope controllers feed it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "game/vocabulary/Enumerations.h"
#include "game/vocabulary/GenerationKinds.h"

namespace Game::Ui {

class IUiHudView {
public:
    virtual ~IUiHudView() = default;
    virtual Engine::Signal<>& OnSkipLevelClick() = 0;
    virtual void HideAll() = 0;
    virtual void Show(const std::vector<EHudElement>& elements) = 0;
    virtual void SetMoneyValue(std::int64_t amount) = 0;
    virtual void AddMoneyValue(int amount) = 0;
    // The level label's text, numbered as the progress display numbers levels (LevelNumbering.h).
    virtual void SetLevelValue(const std::string& text) = 0;
    virtual void SetRageRate(float rate) = 0;
    virtual void SetRageActive(bool active) = 0;
    virtual void SetProgressValue(const std::string& text) = 0;
    virtual void SetProgressActive(int steps) = 0;
    // Pictures are content paths of sprites.
    virtual void SetProgressFromIcon(const std::string& sprite) = 0;
    virtual void SetProgressToIcon(const std::string& sprite) = 0;
    virtual void SetDamage(int damage) = 0;
    // The multiplier a finish has reached so far ("x3"); the badge shows only above 1.
    virtual void SetScoreMultiplier(float multiplier) = 0;
    // The coins picked up in the running level, paid with its reward; the badge shows above 0.
    virtual void SetLevelCoins(int coins) = 0;
    // callback and immediately are accepted for callers that pass them; the bar animates as usual.
    virtual void UpdateProgressBar(int levelNum, ESettingType currSetting, ESettingType nextSetting,
                                   std::function<void()> callback, bool immediately) = 0;
    virtual void PlayProgressBarNextLevel() = 0;
};

} // namespace Game::Ui
