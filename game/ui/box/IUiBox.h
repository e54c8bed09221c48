// One reward box as the box screen drives it: its states (free choice, advertisement offer,
// loading, opened), its appear animation and the growth of its button panel.
#pragma once

#include "engine/core/ObservableValue.h"
#include "engine/core/Signal.h"

#include <functional>

namespace Engine {
class Random;
}

namespace Game::Ui {

class IUiBox {
public:
    virtual ~IUiBox() = default;
    // True once the box has been opened since it was last generated.
    virtual Engine::ObservableValue<bool>& Claimed() = 0;
    // The advertisement button was pressed; carries the action that opens exactly this box.
    virtual Engine::Signal<std::function<void()>>& OnAdsButtonPressed() = 0;
    virtual void Init() = 0;
    virtual void Reset() = 0;
    // Draws the box's reward with the given generator and offers the box for free.
    virtual void Generate(Engine::Random& random) = 0;
    virtual void SetAdsButton() = 0;
    virtual void SetLoadingAds() = 0;
    virtual void DoButtonsScale(std::function<void()> callback) = 0;
    virtual void SetAppear() = 0;
};

} // namespace Game::Ui
