// A rising, fading "+N" label for each diamond picked up on a bonus level; the money counter
// counts up even when every label of the pool is in flight.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/configs/EaseName.h"
#include "game/ui/effects/IUiEffects.h"

#include <vector>

namespace Game::Configs {
// Holds the authored timings, the collaborators and the label pool of the bonus-level effect. The
// tween1 values drive a label's rise and the tween2 values its fade, both placed on one sequence
// per label.
struct PrefabsConfig;
}

namespace Game::Ui {

class IUiHudView;
class UiCoinWithText;

class UiBonusLevelDiamondEffect final : public Engine::Component,
                                        public Engine::IInjectable,
                                        public IUiBonusLevelDiamondEffect {
public:
    // Also the limit on labels in flight at once; a sixteenth pickup counts up without one.
    static constexpr int MaxCoins = 15;

    void Inject(Engine::Scope& scope) override;
    // Must run before the pool is first created, because a pool that failed for lack of a config
    // is not built again.
    void SetCollaborators(const Configs::PrefabsConfig* prefabsConfig, IUiHudView* hudView);
    void Play(int value) override;
    int ActiveLabels() const;

    template <class V> void Visit(V& v) {
        v("_from", _from, {.required = true});
        v("_toHeight", _toHeight);
        v("_tween1_duration", _tween1_duration, {.min = 0});
        v("_tween1_ease", _tween1_ease);
        v("_tween1_position", _tween1_position, {.min = 0});
        v("_tween2_duration", _tween2_duration, {.min = 0});
        v("_tween2_ease", _tween2_ease);
        v("_tween2_position", _tween2_position, {.min = 0});
    }

protected:
    void Start() override;

private:
    void CreatePool();

    Engine::ObjectRef _from;
    float _toHeight = 160.f;
    float _tween1_duration = 0.8f;
    Configs::EaseName _tween1_ease = "OutCubic";
    float _tween1_position = 0.f;
    float _tween2_duration = 0.4f;
    Configs::EaseName _tween2_ease = "Linear";
    float _tween2_position = 0.5f;
    const Configs::PrefabsConfig* _prefabsConfig = nullptr;
    // May be null, in which case Play shows labels without touching the counter.
    IUiHudView* _hudView = nullptr;
    std::vector<UiCoinWithText*> _coins;
    // Marks the attempt, not its success: _coins may still be empty.
    bool _poolCreated = false;
};

} // namespace Game::Ui
