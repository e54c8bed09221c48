// Opening and closing the developer menu, and binding live values to its sliders.
#include "game/dev/DevMenuView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/ui/UiButton.h"
#include "game/configs/ReactiveConfig.h"
#include "game/dev/DevParameterView.h"

namespace Game::Dev {

// Clearing first keeps a repeated enable from subscribing a button twice. Slider bindings live in
// _bindings, which only OnDestroy clears, so they survive the menu being disabled.
void DevMenuView::OnEnable() {
    _lifetimeDisposables.Clear();
    if (auto* open =
            _devMenuOpenButton ? _devMenuOpenButton.Get()->GetComponent<Engine::UiButton>() : nullptr) {
        _lifetimeDisposables += open->OnClick.Subscribe([this] { Open(); });
    }
    if (auto* close =
            _devMenuCloseButton ? _devMenuCloseButton.Get()->GetComponent<Engine::UiButton>() : nullptr) {
        _lifetimeDisposables += close->OnClick.Subscribe([this] { Close(); });
    }
}

// The panel's active flag is the only record of the open state; without a panel the menu counts as
// closed, even after Open has stopped the time.
bool DevMenuView::IsOpen() const {
    return _devMenuPanel && _devMenuPanel.Get()->ActiveSelf();
}

void DevMenuView::SetTimeScale(float scale) {
    if (auto* time = GetServices().Find<Engine::Time>()) {
        time->SetTimeScale(scale);
    }
}

void DevMenuView::Open() {
    if (_devMenuPanel) {
        _devMenuPanel.Get()->SetActive(true);
    }
    SetTimeScale(0.f);
}

void DevMenuView::Close() {
    if (_devMenuPanel) {
        _devMenuPanel.Get()->SetActive(false);
    }
    // Normal speed, whatever the scale was before the menu opened: the menu is a tester's tool.
    SetTimeScale(1.f);
}

// The setter does not run for the initial value. Whatever it captures must stay valid until the
// menu is destroyed, and binding a view again adds a second setter beside the first.
void DevMenuView::Bind(DevParameterView& view, float value, std::function<void(float)> setter) {
    view.SetValueWithoutNotify(value);
    _bindings += view.OnValueChanged.Subscribe([setter = std::move(setter)](float v) { setter(v); });
}

// The field is written before the notification, so a listener that reads the record finds the new
// value. Nothing checks that the field belongs to config.
void DevMenuView::ProcessReactiveField(float value, float& field, const Configs::ReactiveConfig& config) {
    field = value;
    config.NotifyChanged();
}

} // namespace Game::Dev
