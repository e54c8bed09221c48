// A value different from the one at start plays the matching effect.
#include "game/hero/HeroEffectController.h"

namespace Game::Hero {

// Initialize watches four profile values and plays the damage effect for two of them and the
// evolution effect for the other two.
void HeroEffectController::Initialize() {
    auto follow = [this](const Engine::ObservableValue<int32_t>& value, bool damage) {
        const int32_t start = value.Value();
        _lifetimeDisposables += value.SubscribeToChanges([this, start, damage](int32_t v) {
            // Compared with the value at start, not the previous one: from 3, a change to 4 plays
            // the effect and a return to 3 stays silent.
            if (v == start) {
                return;
            }
            if (damage) {
                _heroView.PlayIncreaseDamageEffect();
            } else {
                _heroView.PlayIncreaseEvolutionEffect();
            }
        });
    };
    follow(_gameProfile.HeroDamageLevel, true);
    follow(_gameProfile.HeroRageDurationLevel, false);
    follow(_gameProfile.DamageBoxBonus, true);
    follow(_gameProfile.EvolutionBoxBonus, false);
}

} // namespace Game::Hero
