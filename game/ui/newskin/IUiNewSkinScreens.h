// The two new-creature screens as their controllers drive them: the choice between the common
// look (free) and the advanced look (for a rewarded advertisement), and the presentation of
// the advanced creature.
#pragma once

#include "engine/core/Signal.h"

#include <functional>
#include <string>

namespace Game::Ui {

class IUiNewSkinSelectScreen {
public:
    virtual ~IUiNewSkinSelectScreen() = default;
    virtual Engine::Signal<>& OnOpened() = 0;
    virtual Engine::Signal<>& OnContinueButtonClick() = 0;
    virtual Engine::Signal<>& OnAdsButtonClick() = 0;
    // picture: a content path.
    virtual void SetFreeSkin(const std::string& picture) = 0;
    virtual void SetAdvancedSkin(const std::string& picture) = 0;
    virtual void PlayContinueEffects(std::function<void()> callback) = 0;
    virtual void SetAdsButtonInteractableState(bool state) = 0;
    virtual void SetAdvancedSkinScreen() = 0;
    virtual void SetAdsLoading(bool state) = 0;
};

class IUiNewSkinScreen {
public:
    virtual ~IUiNewSkinScreen() = default;
    virtual Engine::Signal<>& OnOpened() = 0;
    virtual Engine::Signal<>& OnContinueButtonClick() = 0;
    virtual void SetSkin(const std::string& picture) = 0;
    virtual void PlayContinueEffects(std::function<void()> callback) = 0;
};

} // namespace Game::Ui
