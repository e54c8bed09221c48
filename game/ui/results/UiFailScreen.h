// The screen after a lost level: one restart button, which covers the screen with the veil and
// plays the level again.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/ObjectRef.h"
#include "game/ui/navigation/UiScreen.h"

namespace Game::Core {
class IGameController;
}

namespace Game::Ui {

class IUiVeilEffect;

class UiFailScreen final : public UiScreen,
                           public Engine::IInjectable,
                           public Engine::IInitializable,
                           public Engine::IDisposable {
public:
    EScreen Screen() const override { return EScreen::Fail; }
    void Inject(Engine::Scope& scope) override;
    void SetCollaborators(Core::IGameController* gameController, IUiVeilEffect* veil);
    void Initialize() override;
    void Dispose() override;
    void Restart();
    bool RestartInteractable() const;

    template <class V> void Visit(V& v) { v("_restartButton", _restartButton, {.required = true}); }

protected:
    void OnEnable() override;

private:
    Engine::ObjectRef _restartButton;
    Core::IGameController* _gameController = nullptr;
    IUiVeilEffect* _veil = nullptr;
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Ui
