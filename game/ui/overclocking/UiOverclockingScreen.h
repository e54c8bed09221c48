// The screen of the overclocking phase of a walls finish: an arrow sweeps like a gauge's needle
// over a scale of multiplier sectors (1 at either end up to 7 in the middle) while the game runs
// slowed down; the tap that ends the phase stops it, and the sector it stopped on flashes.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/ObjectRef.h"
#include "game/ui/navigation/UiScreen.h"
#include "game/ui/overclocking/IUiOverclockingScreen.h"

#include <vector>

namespace Engine {
class UiImage;
}
namespace Game::Configs {
struct FinishesConfig;
}

namespace Game::Ui {

class UiOverclockingScreen final : public UiScreen, public IUiOverclockingScreen, public Engine::IInjectable {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::Update;
    // The value of the middle sector; the sectors of each side run from 1 at the end of the scale
    // to 6 next to the middle, and a side's sector of value v is entry v - 1 of its list.
    static constexpr int kMiddleValue = 7;
    static constexpr int kSectorCount = 2 * kMiddleValue - 1;
    // The multiplier under a point of the scale, -1 (left end) .. 1 (right end).
    static int ValueAt(float position);

    EScreen Screen() const override { return EScreen::Overclocking; }
    void Inject(Engine::Scope& scope) override;
    void Construct(const Configs::FinishesConfig& finishesConfig);

    int GetMultiplier() const override { return AnimationScrollerValue; }
    void StopScaler() override { _moveSpeed = 0.f; }
    void SetNeededSector() override;
    void SwitchSectorFlash() override;
    void SetLevelNumber(int levelNumber) override;

    // Moves the arrow to a point of the scale (-1 .. 1) and updates AnimationScrollerValue.
    void SetArrowPosition(float position);
    float ArrowPosition() const { return _arrowPosition; }
    // Sweeps per second of the game's (slowed) time: ScrollerSpeed / TimeScaleInOverclocking, so
    // the arrow keeps its pace on screen; 0 once stopped.
    float MoveSpeed() const { return _moveSpeed; }
    Engine::UiImage* NeededSector() const { return _neededSector; }
    std::string MultiplierText() const;
    std::string LevelText() const;

    // The multiplier under the arrow, written as the arrow moves.
    int AnimationScrollerValue = kMiddleValue;

    template <class V> void Visit(V& v) {
        v("_multiplierValue", _multiplierValue);
        v("_arrowTransform", _arrowTransform, {.required = true});
        v("_rightSectors", _rightSectors);
        v("_leftSectors", _leftSectors);
        v("_middleSector", _middleSector);
        v("_levelText", _levelText);
        v("_sweepPeriod", _sweepPeriod, {.min = 0.1});
        v("_swingAngle", _swingAngle, {.min = 0, .max = 180});
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartSweep();
    float SweepSpeed() const;
    static void SetAlpha(Engine::UiImage* image, float alpha);

    Engine::ObjectRef _multiplierValue, _arrowTransform, _middleSector, _levelText;
    std::vector<Engine::ObjectRef> _rightSectors, _leftSectors; // values 1..6 of each side
    // Seconds of one sweep there and back at ScrollerSpeed 1 and normal time.
    float _sweepPeriod = 1.6f;
    // Degrees the arrow turns about its foot at either end of the scale.
    float _swingAngle = 80.f;

    const Configs::FinishesConfig* _finishesConfig = nullptr;
    Engine::UiImage* _neededSector = nullptr;
    float _moveSpeed = 1.f;
    float _sweepPhase = 0.f;
    float _arrowPosition = 0.f;
};

} // namespace Game::Ui
