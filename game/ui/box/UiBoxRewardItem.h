// The prize inside one reward box: draws it from the designer's list, shows it with its
// picture, text and turning rays, and pays it when the box is opened (coins at once with a
// flight into the money counter, the two bonuses into the profile for the next menu).
#pragma once

#include "engine/core/Signal.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/configs/BoxRewardsConfig.h"

#include <string>

namespace Engine {
class Random;
}
namespace Game::Configs {
struct UIConfig;
}
namespace Game::Profiles {
class IGameProfileController;
}

namespace Game::Ui {

class IUiGetCoinEffectView;

class UiBoxRewardItem final : public Engine::Component, public Engine::IInjectable {
public:
    void Inject(Engine::Scope& scope) override;
    void SetCollaborators(const Configs::BoxRewardsConfig* rewardsConfig,
                          Profiles::IGameProfileController* gameProfileController,
                          IUiGetCoinEffectView* coinEffectView, const Configs::UIConfig* uiConfig);

    // Draws one entry of the list, every entry equally likely; an empty list draws nothing.
    void GenerateBox(Engine::Random& random);
    // Pays the drawn prize and reveals it. Called once per opening of the box.
    void Claim();

    const Configs::BoxRewardItemData& Reward() const { return _boxReward; }
    // The reveal played by the last Claim ("DiamondAppear", "PowerAppear", "EvolutionAppear",
    // empty for none).
    const std::string& LastReveal() const { return _lastReveal; }
    std::string Text() const;
    bool InfoShown() const;
    bool RaysTurning() const { return _raysTween.IsActive(); }
    // Fired as the box opens with the prize it pays (coins follow when their flight lands).
    Engine::Signal<const Configs::BoxRewardItemData&> OnClaimed;

    template <class V> void Visit(V& v) {
        v("_image", _image, {.required = true});
        v("_text", _text, {.required = true});
        v("_rayEffect", _rayEffect);
        v("_crystalsSprite", _crystalsSprite);
        v("_powerSprite", _powerSprite);
        v("_evolutionSprite", _evolutionSprite);
    }

protected:
    void OnDisable() override;

private:
    void ShowInfo(bool show);
    void PlayReveal(const char* state);
    Engine::Vec3 ImageCentre() const;

    Engine::ObjectRef _image, _text, _rayEffect;
    std::string _crystalsSprite, _powerSprite, _evolutionSprite;
    const Configs::BoxRewardsConfig* _rewardsConfig = nullptr;
    Profiles::IGameProfileController* _gameProfileController = nullptr;
    IUiGetCoinEffectView* _coinEffectView = nullptr;
    const Configs::UIConfig* _uiConfig = nullptr;
    Configs::BoxRewardItemData _boxReward;
    Engine::Tween _raysTween, _revealTween;
    std::string _lastReveal;
};

} // namespace Game::Ui
