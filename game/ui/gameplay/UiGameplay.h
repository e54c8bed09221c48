// The screen during the run: mostly the heads-up display over the world, with the level name.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/ObjectRef.h"
#include "game/ui/navigation/UiScreen.h"

namespace Game::Core {
class LevelEvents;
}
namespace Game::Profiles {
class IGameProfileController;
}
namespace Game::Configs {
struct LevelsConfig;
}

namespace Game::Ui {

class UiGameplay final : public UiScreen,
                         public Engine::IInjectable,
                         public Engine::IInitializable,
                         public Engine::IDisposable {
public:
    EScreen Screen() const override { return EScreen::Gameplay; }
    void Inject(Engine::Scope& scope) override;
    // levels numbers the caption as the other level labels do; without it the profile's number.
    void SetCollaborators(Core::LevelEvents* levelEvents, Profiles::IGameProfileController* profiles,
                          const Configs::LevelsConfig* levels = nullptr);
    void Initialize() override;
    void Dispose() override;
    std::string LevelText() const;

    template <class V> void Visit(V& v) { v("_levelText", _levelText); }

private:
    Engine::ObjectRef _levelText;
    Core::LevelEvents* _levelEvents = nullptr;
    Profiles::IGameProfileController* _profiles = nullptr;
    const Configs::LevelsConfig* _levels = nullptr;
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Ui
