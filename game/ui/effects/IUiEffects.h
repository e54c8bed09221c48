// The interface effects other screens start: the coin flight into the money counter, the
// bonus-level diamond labels, the level-up sign and the tap-to-start hint.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <functional>

namespace Game::Ui {

class IUiGetCoinEffectView {
public:
    virtual ~IUiGetCoinEffectView() = default;
    virtual void Play(std::function<void()> callback) = 0;
    virtual void Play(int amount) = 0;
    virtual void Play(int amount, std::function<void()> callback) = 0;
    // from: a point in the effect's canvas units.
    virtual void Play(int amount, Engine::Vec3 from) = 0;
    virtual void Play(int amount, Engine::Vec3 from, std::function<void()> callback) = 0;
    virtual void PlayWithText(int64_t oldValue, int64_t newValue, std::function<void()> callback) = 0;
    virtual void PlayWithText(int64_t oldValue, int64_t newValue, Engine::Vec3 from,
                              std::function<void()> callback) = 0;
    // Coins are in the air or waiting for their turn: their callbacks have not all run yet.
    virtual bool IsPlaying() const = 0;
};

class IUiBonusLevelDiamondEffect {
public:
    virtual ~IUiBonusLevelDiamondEffect() = default;
    virtual void Play(int value) = 0;
};

class IUiLevelUpEffect {
public:
    virtual ~IUiLevelUpEffect() = default;
    virtual void Play() = 0;
};

class IUiTapToStartEffect {
public:
    virtual ~IUiTapToStartEffect() = default;
    virtual void Play() = 0;
};

} // namespace Game::Ui
