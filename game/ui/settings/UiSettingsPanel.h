// The player's settings window, opened from the main menu: music, sound effects and haptics
// switched separately, and "reset progress", which asks first. A window over the menu rather
// than a screen of its own: the navigator's screens follow the level, this follows the player.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace Game::Save {
class ProgressReset;
}
namespace Game::Settings {
class PlayerSettings;
}

namespace Game::Ui {

class IUiVeilEffect;

class UiSettingsPanel final : public Engine::Component, public Engine::IInjectable {
public:
    static constexpr const char* OnText = "ON";
    static constexpr const char* OffText = "OFF";

    void Inject(Engine::Scope& scope) override;
    // Any may be null: without settings the switches do nothing, without the reset the button
    // is hidden, without the veil the reset happens at once.
    void SetCollaborators(Settings::PlayerSettings* settings, Save::ProgressReset* progressReset,
                          IUiVeilEffect* veil);

    // What the buttons do, for tests and the bot.
    void Open();
    void Close();
    void ToggleMusic();
    void ToggleSound();
    void ToggleHaptics();
    void AskReset();
    void ConfirmReset();
    void CancelReset();

    bool IsOpen() const;
    bool IsAskingReset() const;

    template <class V> void Visit(V& v) {
        v("_openButton", _openButton, {.required = true});
        v("_panel", _panel, {.required = true});
        v("_closeButton", _closeButton, {.required = true});
        v("_musicButton", _musicButton, {.required = true});
        v("_musicState", _musicState);
        v("_soundButton", _soundButton, {.required = true});
        v("_soundState", _soundState);
        v("_hapticsButton", _hapticsButton, {.required = true});
        v("_hapticsState", _hapticsState);
        v("_resetButton", _resetButton, {.required = true});
        v("_confirmPanel", _confirmPanel, {.required = true});
        v("_confirmButton", _confirmButton, {.required = true});
        v("_cancelButton", _cancelButton, {.required = true});
        v("_onColor", _onColor, {.min = 0, .max = 1});
        v("_offColor", _offColor, {.min = 0, .max = 1});
    }

protected:
    void Start() override;
    void OnDestroy() override { _lifetimeDisposables.Clear(); }

private:
    void Refresh();
    void ShowSwitch(const Engine::ObjectRef& button, const Engine::ObjectRef& state, bool on);
    void Subscribe(const Engine::ObjectRef& button, void (UiSettingsPanel::*action)());

    Engine::ObjectRef _openButton, _panel, _closeButton;
    Engine::ObjectRef _musicButton, _musicState, _soundButton, _soundState, _hapticsButton, _hapticsState;
    Engine::ObjectRef _resetButton, _confirmPanel, _confirmButton, _cancelButton;
    Engine::Color _onColor{0.36f, 0.84f, 0.3f, 1.f};
    Engine::Color _offColor{0.6f, 0.6f, 0.68f, 1.f};

    Settings::PlayerSettings* _settings = nullptr;
    Save::ProgressReset* _progressReset = nullptr;
    IUiVeilEffect* _veil = nullptr;
    Engine::SubscriptionBag _lifetimeDisposables;
    bool _resetting = false;
};

} // namespace Game::Ui
