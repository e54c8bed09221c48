// The in-game developer menu (with --dev): an open button shows its panel and freezes the game
// (time scale 0), the close button hides it and lets the game run at normal speed again. Live
// tuning sliders can be bound to it; none is bound when it starts.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

#include <functional>

namespace Game::Configs {
class ReactiveConfig;
}

namespace Game::Dev {

class DevParameterView;

class DevMenuView final : public Engine::Component {
public:
    void Open();
    void Close();
    bool IsOpen() const;

    // Puts value on the view's slider without notification, then calls setter with every value
    // the developer sets. The binding lasts as long as this menu.
    void Bind(DevParameterView& view, float value, std::function<void(float)> setter);
    // Writes a live value into a configuration record's field and tells the record's listeners.
    static void ProcessReactiveField(float value, float& field, const Configs::ReactiveConfig& config);

    template <class V> void Visit(V& v) {
        v("_devMenuPanel", _devMenuPanel, {.required = true});
        v("_devMenuOpenButton", _devMenuOpenButton, {.required = true});
        v("_devMenuCloseButton", _devMenuCloseButton, {.required = true});
    }

protected:
    void OnEnable() override;
    void OnDisable() override { _lifetimeDisposables.Clear(); }
    void OnDestroy() override { _bindings.Clear(); }

private:
    void SetTimeScale(float scale);

    Engine::ObjectRef _devMenuPanel, _devMenuOpenButton, _devMenuCloseButton;
    Engine::SubscriptionBag _lifetimeDisposables;
    Engine::SubscriptionBag _bindings;
};

} // namespace Game::Dev
