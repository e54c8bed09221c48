/*
 * Turns the passing of game time into a swinging arrow and reads a multiplier from where the arrow
 * stands. Each Update advances a phase, and its sine goes through SetArrowPosition, which keeps
 * the position, the multiplier and the arrow's rotation in step. Stopping only sets the speed to
 * 0, so the last position and value stay readable. SetNeededSector then picks the highlight from
 * those two, so it belongs after the stop, and SwitchSectorFlash toggles what it picked. Disabling
 * the screen forgets the sector and restores the speed for the next opening.
 */
#include "game/ui/overclocking/UiOverclockingScreen.h"

#include "engine/core/Format.h"
#include "engine/di/Scope.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/configs/FinishesConfig.h"
#include "game/ui/UiHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Game::Ui {

int UiOverclockingScreen::ValueAt(float position) {
    const float t = std::clamp((position + 1.f) * 0.5f, 0.f, 1.f);
    const int index = std::min(int(t * float(kSectorCount)), kSectorCount - 1);
    return kMiddleValue - std::abs(index - (kMiddleValue - 1));
}

void UiOverclockingScreen::Inject(Engine::Scope& scope) {
    if (auto* config = scope.TryResolve<Configs::FinishesConfig>()) {
        Construct(*config);
    }
}

// The configuration is kept by address and read again in OnDisable, so it must outlive the screen.
void UiOverclockingScreen::Construct(const Configs::FinishesConfig& finishesConfig) {
    _finishesConfig = &finishesConfig;
    _moveSpeed = SweepSpeed();
}

// Dividing by the time scale cancels the slowdown: speed 1 at scale 0.25 gives 4. Without a
// configuration the speed is 1.
float UiOverclockingScreen::SweepSpeed() const {
    if (!_finishesConfig) {
        return 1.f;
    }
    // The configuration keeps the time scale above 0.
    return _finishesConfig->ScrollerSpeed / std::max(_finishesConfig->TimeScaleInOverclocking, 0.01f);
}

void UiOverclockingScreen::Awake() {
    // The highlights start hidden; only the chosen sector flashes.
    SetAlpha(RefComponent<Engine::UiImage>(_middleSector), 0.f);
    for (const auto* side : {&_leftSectors, &_rightSectors}) {
        for (const Engine::ObjectRef& ref : *side) {
            SetAlpha(RefComponent<Engine::UiImage>(ref), 0.f);
        }
    }
    SetArrowPosition(0.f);
}

void UiOverclockingScreen::OnEnable() {
    StartSweep();
}

// The highlight is hidden before its pointer is dropped; afterwards nothing here would know which
// sector to hide.
void UiOverclockingScreen::OnDisable() {
    SetAlpha(_neededSector, 0.f);
    _neededSector = nullptr;
    // Ready for the next walls finish: the arrow sweeps again when the screen opens.
    _moveSpeed = SweepSpeed();
    StartSweep();
}

// Phase and arrow are reset together: sin(0) is 0, so the first Update goes on from the middle
// without a jump.
void UiOverclockingScreen::StartSweep() {
    _sweepPhase = 0.f;
    SetArrowPosition(0.f);
}

void UiOverclockingScreen::Update() {
    const auto* time = GetServices().Find<Engine::Time>();
    // Game time, as the phase is slowed down; the speed makes up for the slowing.
    const float dt = time ? time->DeltaTime() : 0.f;
    if (_moveSpeed > 0.f && _sweepPeriod > 0.f) {
        // One period is a full turn of the sine, there and back. With a period of 1.6 and speed 1,
        // the arrow reaches the right end after 0.4 seconds, the middle after 0.8 and the left end
        // after 1.2.
        _sweepPhase += dt * _moveSpeed * 6.2831853f / _sweepPeriod;
        SetArrowPosition(std::sin(_sweepPhase));
    }
    if (auto* text = RefComponent<Engine::UiText>(_multiplierValue)) {
        text->SetText(MultiplierText());
    }
}

void UiOverclockingScreen::SetArrowPosition(float position) {
    _arrowPosition = std::clamp(position, -1.f, 1.f);
    AnimationScrollerValue = ValueAt(_arrowPosition);
    if (auto* arrow = RefComponent<Engine::UiImage>(_arrowTransform)) {
        arrow->SetRotation(_arrowPosition * _swingAngle);
    }
}

// The value alone fits a sector on both sides, so the sign of the position picks the side. At
// position 0.5 the value is 4, which is entry 3 of the right list. A list too short for the entry
// leaves no sector remembered.
void UiOverclockingScreen::SetNeededSector() {
    Engine::UiImage* sector = nullptr;
    if (AnimationScrollerValue == kMiddleValue) {
        sector = RefComponent<Engine::UiImage>(_middleSector);
    } else {
        const auto& side = _arrowPosition < 0.f ? _leftSectors : _rightSectors;
        const size_t index = size_t(std::max(AnimationScrollerValue - 1, 0));
        if (index < side.size()) {
            sector = RefComponent<Engine::UiImage>(side[index]);
        }
    }
    _neededSector = sector;
}

void UiOverclockingScreen::SwitchSectorFlash() {
    if (!_neededSector) {
        return;
    }
    // The highlight's own alpha is the flash state, so no separate flag can drift from it.
    SetAlpha(_neededSector, _neededSector->GetColor()[3] > 0.f ? 0.f : 1.f);
}

void UiOverclockingScreen::SetLevelNumber(int levelNumber) {
    if (auto* text = RefComponent<Engine::UiText>(_levelText)) {
        text->SetText(Engine::Format("level {0}", levelNumber));
    }
}

std::string UiOverclockingScreen::MultiplierText() const {
    return Engine::Format("x{0}", AnimationScrollerValue);
}

std::string UiOverclockingScreen::LevelText() const {
    auto* text = RefComponent<Engine::UiText>(_levelText);
    return text ? text->Text() : "";
}

void UiOverclockingScreen::SetAlpha(Engine::UiImage* image, float alpha) {
    if (!image) {
        return;
    }
    Engine::Color c = image->GetColor();
    c[3] = alpha;
    image->SetColor(c);
}

} // namespace Game::Ui
