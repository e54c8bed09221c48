// The box screen's logic for one level: fresh boxes each time the screen opens, rewarded
// advertisements for the boxes after the free one, the network state, and the way on to the
// next level.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"

#include <functional>

namespace Game::Core {
class IGameController;
}
namespace Game::Ads {
class INetStatusManager;
}

namespace Game::Ui {

class IUiBoxScreen;
class IUiNavigator;

class UiBoxController final : public Engine::IInitializable, public Engine::IDisposable {
public:
    static constexpr const char* kPlacement = "watch_box_ads";

    // netStatus may be null (no network check).
    UiBoxController(IUiBoxScreen& screen, Core::IGameController& gameController, IUiNavigator& uiNavigator,
                    Ads::INetStatusManager* netStatus);

    void Initialize() override;
    void Dispose() override;

private:
    void OnScreenOpened();
    void RequestAdvertisement(std::function<void()> openBox);
    void Continue();

    IUiBoxScreen& _screen;
    Core::IGameController& _gameController;
    IUiNavigator& _uiNavigator;
    Ads::INetStatusManager* _netStatus;
    Engine::SubscriptionBag _lifetimeDisposables;
    bool _continued = false;
};

} // namespace Game::Ui
