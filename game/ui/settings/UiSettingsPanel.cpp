// The settings window's buttons and how the switches look.
#include "game/ui/settings/UiSettingsPanel.h"

#include "engine/di/Scope.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/save/ProgressReset.h"
#include "game/settings/PlayerSettings.h"
#include "game/ui/IUiVeilEffect.h"
#include "game/ui/UiHelpers.h"

namespace Game::Ui {

// Wires the settings window's buttons to its methods and draws the switches. A toggle writes the
// opposite value to PlayerSettings, then Refresh reads it back, so the panel keeps no copy that
// could drift. A reset goes through AskReset, which shows the question, and ConfirmReset, which
// closes the window and runs the reset, behind the veil if there is one. Between those last two
// steps _resetting blocks reopening and a second confirmation.
void UiSettingsPanel::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.TryResolve<Settings::PlayerSettings>(), scope.TryResolve<Save::ProgressReset>(),
                     scope.TryResolve<IUiVeilEffect>());
}

void UiSettingsPanel::SetCollaborators(Settings::PlayerSettings* settings, Save::ProgressReset* progressReset,
                                       IUiVeilEffect* veil) {
    _settings = settings, _progressReset = progressReset, _veil = veil;
}

void UiSettingsPanel::Subscribe(const Engine::ObjectRef& button, void (UiSettingsPanel::*action)()) {
    if (auto* b = RefComponent<Engine::UiButton>(button)) {
        _lifetimeDisposables += b->OnClick.Subscribe([this, action] { (this->*action)(); });
    }
}

void UiSettingsPanel::Start() {
    // A repeated Start would otherwise subscribe the buttons twice, and a switch flipped twice per
    // click would seem dead.
    _lifetimeDisposables.Clear();
    Subscribe(_openButton, &UiSettingsPanel::Open);
    Subscribe(_closeButton, &UiSettingsPanel::Close);
    Subscribe(_musicButton, &UiSettingsPanel::ToggleMusic);
    Subscribe(_soundButton, &UiSettingsPanel::ToggleSound);
    Subscribe(_hapticsButton, &UiSettingsPanel::ToggleHaptics);
    Subscribe(_resetButton, &UiSettingsPanel::AskReset);
    Subscribe(_confirmButton, &UiSettingsPanel::ConfirmReset);
    Subscribe(_cancelButton, &UiSettingsPanel::CancelReset);
    // Decided here and not again in Open or Refresh, so the collaborators must be set before
    // Start.
    SetRefActive(_resetButton, _progressReset != nullptr);
    SetRefActive(_confirmPanel, false);
    Refresh();
}

bool UiSettingsPanel::IsOpen() const {
    return _panel && _panel.Get()->ActiveSelf();
}

bool UiSettingsPanel::IsAskingReset() const {
    return _confirmPanel && _confirmPanel.Get()->ActiveSelf();
}

void UiSettingsPanel::Open() {
    if (_resetting) {
        return;
    }
    // The question's visibility is also its state, read by IsAskingReset, so a reopened window
    // begins with no question pending.
    SetRefActive(_confirmPanel, false);
    SetRefActive(_panel, true);
    Refresh();
}

void UiSettingsPanel::Close() {
    SetRefActive(_confirmPanel, false);
    SetRefActive(_panel, false);
}

void UiSettingsPanel::ToggleMusic() {
    if (_settings) {
        _settings->SetMusicOn(!_settings->MusicOn().Value());
    }
    Refresh();
}

void UiSettingsPanel::ToggleSound() {
    if (_settings) {
        _settings->SetSoundOn(!_settings->SoundOn().Value());
    }
    Refresh();
}

void UiSettingsPanel::ToggleHaptics() {
    if (_settings) {
        _settings->SetHapticsOn(!_settings->HapticsOn().Value());
    }
    Refresh();
}

void UiSettingsPanel::AskReset() {
    // A question can only be raised from an open window; ConfirmReset in turn relies on it being
    // shown.
    if (_progressReset && IsOpen()) {
        SetRefActive(_confirmPanel, true);
    }
}

void UiSettingsPanel::CancelReset() {
    SetRefActive(_confirmPanel, false);
}

void UiSettingsPanel::ConfirmReset() {
    // Only an open question can be answered, once: a second tap during the veil's fade must
    // not reset the fresh profile again.
    if (!_progressReset || !IsAskingReset() || _resetting) {
        return;
    }
    Close();
    // Set before the reset can run: with no veil the lambda runs inside this call and clears the
    // flag, and setting it afterwards would leave Open blocked.
    _resetting = true;
    Save::ProgressReset* progressReset = _progressReset;
    IUiVeilEffect* veil = _veil;
    auto reset = [this, progressReset, veil] {
        // Cleared ahead of the reset, so the window can be opened again whichever way it ends.
        _resetting = false;
        // On success the first level loads and lifts the veil as any level load does; a reset
        // that could not keep a backup changed nothing, and the menu comes back.
        if (!progressReset->Reset() && veil) {
            veil->Hide();
        }
    };
    if (_veil) {
        _veil->Show(reset);
    } else {
        reset();
    }
}

void UiSettingsPanel::Refresh() {
    // With no settings object, all three switches are drawn as on.
    const bool music = !_settings || _settings->MusicOn().Value();
    const bool sound = !_settings || _settings->SoundOn().Value();
    const bool haptics = !_settings || _settings->HapticsOn().Value();
    ShowSwitch(_musicButton, _musicState, music);
    ShowSwitch(_soundButton, _soundState, sound);
    ShowSwitch(_hapticsButton, _hapticsState, haptics);
}

void UiSettingsPanel::ShowSwitch(const Engine::ObjectRef& button, const Engine::ObjectRef& state, bool on) {
    if (auto* image = RefComponent<Engine::UiImage>(button)) {
        image->SetColor(on ? _onColor : _offColor);
    }
    if (auto* text = RefComponent<Engine::UiText>(state)) {
        text->SetText(on ? OnText : OffText);
    }
}

} // namespace Game::Ui
