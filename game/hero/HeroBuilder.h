// Creates the hero's chain of skins for this level from the skin templates under the hero,
// shows the one of the evolution number and grows it with the evolve bar; the hero's capsules
// tagged "Player" follow the shown creature's size. A skin is built the first time it is
// needed: most levels show two or three of the ten.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "game/gameplay/ISkinController.h"
#include "game/hero/HeroSkin.h"
#include "game/hero/IHeroBuilder.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/profiles/GameProfile.h"
#include "game/vocabulary/Enumerations.h"

#include <functional>
#include <vector>

namespace Engine {
class CapsuleCollider;
class GameObject;
} // namespace Engine

namespace Game::Hero {

class HeroBuilder final : public Engine::Component, public IHeroBuilder, public Engine::IInjectable {
public:
    // Makes a skin object from a template under the builder; nullptr when the template cannot
    // be used (the error is logged with the template's path).
    using SkinFactory = std::function<HeroSkin*(const std::string& templatePath)>;

    void Inject(Engine::Scope& scope) override;
    // The widest the player's capsule may get (0: as wide as the shown model).
    void SetMaxBodyRadius(float radius) { _maxBodyRadius = radius; }
    void Construct(Gameplay::ISkinController& skinController, IHeroDataStorage& heroDataStorage,
                   Profiles::GameProfile& gameProfile, ELevelType levelType, SkinFactory factory);

    int MaxIndex() const override { return int(_skinDatas.size()) - 1; }
    const Engine::ObservableValue<IHeroSkin*>& Current() const override { return _current; }
    const Configs::SkinData& CurrentSkinData() const override {
        return GetSkinDataByEvolutionNumber(_currentIndex);
    }
    const Configs::SkinData& GetSkinDataByEvolutionNumber(int index) const override;
    void ReplaceCurrentSkinToAdvanced() override;

    int CurrentIndex() const { return _currentIndex; }
    // The skin at that place in the chain, built now if it was not yet (hidden unless shown).
    HeroSkin* SkinAt(int index);

    template <class V> void Visit(V&) {}

protected:
    void Start() override;
    void OnDestroy() override { _lifetimeDisposables.Clear(); }

private:
    void BuildSkins();
    void BuildSkin(size_t index);
    void Show(int index);
    void FindPlayerCapsules();
    void FitPlayerCapsules();

    Gameplay::ISkinController* _skinController = nullptr;
    IHeroDataStorage* _heroDataStorage = nullptr;
    Profiles::GameProfile* _gameProfile = nullptr;
    ELevelType _levelType = ELevelType::Default;
    float _maxBodyRadius = 0.f;
    SkinFactory _factory;
    std::vector<Configs::SkinData> _skinDatas;
    std::vector<std::string> _skinPaths; // the template each place is built from
    std::vector<HeroSkin*> _skins;       // null until built (or when its template failed)
    std::vector<bool> _built;
    std::vector<Engine::CapsuleCollider*> _playerCapsules; // the hero's own, none inside a skin
    int _currentIndex = 0;
    Engine::ObservableValue<IHeroSkin*> _current{nullptr};
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Hero
