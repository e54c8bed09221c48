// One multiplier on the boss's landing plane, as its controller sees it.
#pragma once

#include "engine/core/Signal.h"

namespace Game::Score {

class IScoreMultiplierElement {
public:
    virtual ~IScoreMultiplierElement() = default;
    // Fired with the element's order when the thrown boss enters it.
    virtual Engine::Signal<int>& OnBossTrigger() = 0;
    // Fired right after OnBossTrigger, so the plane's highlight can follow the boss.
    virtual Engine::Signal<>& BossPositionChanged() = 0;
    virtual int Order() const = 0;
    virtual void SetOrder(int order) = 0;
    virtual void SetValue(float value) = 0;
};

} // namespace Game::Score
