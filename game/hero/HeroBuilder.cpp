// Building the chain, showing a skin, growing it, and the advanced replacement.
#include "game/hero/HeroBuilder.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"
#include "game/configs/HeroConfig.h"
#include "game/utilities/ExtensionMethods.h"

#include <algorithm>

namespace Game::Hero {

void HeroBuilder::Inject(Engine::Scope& scope) {
    if (const auto* heroConfig = scope.TryResolve<Configs::HeroConfig>()) {
        SetMaxBodyRadius(heroConfig->MaxBodyRadius);
    }
    Engine::Transform& parent = GetTransform();
    Engine::Scene& scene = GetScene();
    Engine::SceneLoader& loader = GetServices().Get<Engine::SceneLoader>();
    Construct(scope.Resolve<Gameplay::ISkinController>(), scope.Resolve<IHeroDataStorage>(),
              scope.Resolve<Profiles::GameProfile>(), scope.Resolve<ELevelType>(),
              [&parent, &scene, &loader](const std::string& path) -> HeroSkin* {
                  std::vector<std::string> errors;
                  Engine::GameObject* object = loader.Instantiate(scene, path, &parent, errors);
                  for (const std::string& error : errors) {
                      Engine::Log::Error("{0}", error);
                  }
                  HeroSkin* skin = object ? object->GetComponent<HeroSkin>() : nullptr;
                  if (object && !skin) {
                      Engine::Log::Error("{0}: a skin template needs a HeroSkin at its root", path);
                  }
                  return skin;
              });
}

void HeroBuilder::Construct(Gameplay::ISkinController& skinController, IHeroDataStorage& heroDataStorage,
                            Profiles::GameProfile& gameProfile, ELevelType levelType, SkinFactory factory) {
    _skinController = &skinController;
    _heroDataStorage = &heroDataStorage;
    _gameProfile = &gameProfile;
    _levelType = levelType;
    _factory = std::move(factory);
    FindPlayerCapsules();
    BuildSkins();
}

void HeroBuilder::FindPlayerCapsules() {
    // The hero is the builder's parent (the builder sits on a child that holds the skins), or
    // the builder's own object when it sits on the hero itself.
    Engine::Transform* parent = GetTransform().Parent();
    const Engine::GameObject& hero = parent ? parent->Object() : Object();
    _playerCapsules.clear();
    for (Engine::CapsuleCollider* capsule : hero.GetComponentsInChildren<Engine::CapsuleCollider>(true)) {
        // A skin's own capsule (if a template ever brings one) is not the hero's.
        if (capsule->Object().CompareTag("Player") && !capsule->Object().GetComponentInParent<HeroSkin>()) {
            _playerCapsules.push_back(capsule);
        }
    }
}

void HeroBuilder::FitPlayerCapsules() {
    // The shown skin, which an advanced replacement at its index leaves shown.
    IHeroSkin* skin = _current.Value();
    if (!skin) {
        return;
    }
    for (Engine::CapsuleCollider* capsule : _playerCapsules) {
        skin->CopyCollider(*capsule);
        // Wings and frills are for show: a body as wide as them could not pass between walls
        // that a smaller creature slips through, and growing would make a level harder.
        if (_maxBodyRadius > 0.f && capsule->Radius() > _maxBodyRadius) {
            capsule->SetRadius(_maxBodyRadius);
        }
    }
}

void HeroBuilder::BuildSkins() {
    for (HeroSkin* skin : _skins) {
        if (skin) {
            GetScene().Destroy(skin->Object());
        }
    }
    _skins.clear();
    _skinPaths.clear();
    _built.clear();
    bool advanced = false;
    if (_levelType == ELevelType::Bonus) {
        _skinDatas = {_skinController->GetLastSkin()};
    } else {
        _skinDatas = _skinController->GetLevelSkins(0);
        advanced = _gameProfile->IsCurrentSkinAdvanced;
    }
    const int advancedIndex = _gameProfile->CurrentSkinLevel.Value();
    for (int i = 0; i < int(_skinDatas.size()); ++i) {
        const Configs::SkinData& data = _skinDatas[size_t(i)];
        const bool useAdvanced = advanced && i == advancedIndex && !data.AdvancedPrefab.empty();
        _skinPaths.push_back(useAdvanced ? data.AdvancedPrefab : data.CommonPrefab);
    }
    _skins.assign(_skinPaths.size(), nullptr);
    _built.assign(_skinPaths.size(), false);
    Show(0);
}

void HeroBuilder::BuildSkin(size_t index) {
    if (_built[index]) {
        return;
    }
    _built[index] = true;
    HeroSkin* skin = _factory(_skinPaths[index]);
    if (skin) {
        skin->Object().SetActive(false);
    }
    _skins[index] = skin;
}

const Configs::SkinData& HeroBuilder::GetSkinDataByEvolutionNumber(int index) const {
    HATCHLING_ASSERT(!_skinDatas.empty(), "HeroBuilder has no skins");
    return _skinDatas[size_t(std::clamp(index, 0, MaxIndex()))];
}

HeroSkin* HeroBuilder::SkinAt(int index) {
    if (index < 0 || index >= int(_skins.size())) {
        return nullptr;
    }
    BuildSkin(size_t(index));
    return _skins[size_t(index)];
}

void HeroBuilder::Show(int index) {
    if (_skins.empty()) {
        return;
    }
    index = std::clamp(index, 0, int(_skins.size()) - 1);
    BuildSkin(size_t(index));
    for (int i = 0; i < int(_skins.size()); ++i) {
        if (_skins[size_t(i)]) {
            _skins[size_t(i)]->Object().SetActive(i == index);
        }
    }
    _currentIndex = index;
    _current = _skins[size_t(index)];
    FitPlayerCapsules();
}

void HeroBuilder::Start() {
    _lifetimeDisposables += _heroDataStorage->EvolutionNumber().SubscribeToChanges([this](int n) {
        if (n <= MaxIndex()) {
            Show(n);
        }
    });
    _lifetimeDisposables += _heroDataStorage->EvolveRate().Subscribe([this](float rate) {
        if (IHeroSkin* skin = _current.Value()) {
            skin->SetSkinScale(CurrentSkinData().MaxScaleRate * rate + 1.f);
            FitPlayerCapsules();
        }
    });
}

void HeroBuilder::ReplaceCurrentSkinToAdvanced() {
    const int index = _gameProfile->CurrentSkinLevel.Value();
    // The profile's skin level counts the whole configured list; this level's chain may be
    // shorter (or a single bonus skin), and then there is nothing at that index to replace.
    if (_levelType == ELevelType::Bonus || index < 0 || index > MaxIndex()) {
        Engine::Log::Warning("Hero: no skin {0} in this level's chain of {1}; advanced look not built", index,
                             _skinDatas.size());
        return;
    }
    const Configs::SkinData& data = _skinDatas[size_t(index)];
    if (data.AdvancedPrefab.empty()) {
        return;
    }
    if (!_built[size_t(index)]) {
        // Not built yet: it will be built as the advanced one when first needed.
        _skinPaths[size_t(index)] = data.AdvancedPrefab;
        return;
    }
    HeroSkin* skin = _factory(data.AdvancedPrefab);
    if (!skin) {
        return;
    }
    skin->Object().SetActive(false);
    // The old object leaves the builder's care as it is (still visible if shown).
    _skins[size_t(index)] = skin;
}

} // namespace Game::Hero
