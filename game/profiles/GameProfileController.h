// Owns the run's profile: loads or creates it at start-up and offers the operations that
// change it.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/configs/SkinsConfig.h"
#include "game/profiles/IGameProfileBuilder.h"
#include "game/profiles/IGameProfileController.h"
#include "game/save/IGameSaver.h"

namespace Game::Profiles {

class GameProfileController final : public IGameProfileController,
                                    public Engine::IInitializable,
                                    public Engine::IDisposable {
public:
    GameProfileController(Save::IGameSaver& saver, IGameProfileBuilder& builder,
                          const Configs::SkinsConfig& skins)
        : _gameSaver(saver), _builder(builder), _skinsConfig(skins) {}

    void Initialize() override;
    void Dispose() override { _disposables.Clear(); }

    GameProfile& GetGameProfile() override;
    Engine::Signal<>& OnGameProfileChanged() override { return _onGameProfileChanged; }
    void IncrementLevel() override;
    void AddCoins(int32_t delta) override;
    bool TrySpendCoins(int32_t amount) override;
    void AddPercentToNextSkin(int32_t value) override;

private:
    Save::IGameSaver& _gameSaver;
    IGameProfileBuilder& _builder;
    const Configs::SkinsConfig& _skinsConfig;
    std::unique_ptr<GameProfile> _profile;
    Engine::Signal<> _onGameProfileChanged;
    Engine::SubscriptionBag _disposables;
};

// The skin advance rule: at most one skin per change of PercentToNextSkin. Returns whether the
// skin advanced.
bool ApplySkinAdvance(GameProfile& profile, int skinCount);

} // namespace Game::Profiles
