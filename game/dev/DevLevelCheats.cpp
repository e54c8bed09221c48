// The hero's cheats, through the hero's facade like every other part of the level.
#include "game/dev/DevLevelCheats.h"

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "game/core/LevelEvents.h"
#include "game/dev/CheatInput.h"
#include "game/dev/DevCheats.h"
#include "game/environment/SettingSetter.h"
#include "game/hero/IHeroFacade.h"

namespace Game::Dev {

// A key already held acts on the hero during these calls, before AttachLevel. The guard works by
// then, since CanActOnHero reaches the advertisement check through _info and not through the
// attachment.
void DevLevelCheats::Initialize() {
    SubscribeCheat(_inputState, EInputAction::cheat_Regenerate, _lifetimeDisposables,
                   [this] { Regenerate(); });
    SubscribeCheat(_inputState, EInputAction::cheat_Evolution, _lifetimeDisposables, [this] { Evolve(); });
    SubscribeCheat(_inputState, EInputAction::cheat_SwitchRage, _lifetimeDisposables,
                   [this] { SwitchRage(); });
    if (_info.devCheats) {
        _info.devCheats->AttachLevel(this);
    }
}

// DetachLevel compares the pointer it is given, so if another level has attached itself in the
// meantime, that one stays registered.
void DevLevelCheats::Dispose() {
    _lifetimeDisposables.Clear();
    if (_info.devCheats) {
        _info.devCheats->DetachLevel(this);
    }
}

// Without devCheats no advertisement is assumed. The start of the level is not asked for, so the
// cheats also work on a living hero before it.
bool DevLevelCheats::CanActOnHero() const {
    const bool adShowing = _info.devCheats && _info.devCheats->AdShowing();
    return !_levelEvents.LevelEnded() && !_hero.IsDead() && !adShowing;
}

std::string DevLevelCheats::SettingName() const {
    if (!_info.setting) {
        return {};
    }
    // With nothing selected, the name comes from the setter's own SettingType().
    const Environment::SettingConfig* selected = _info.setting->Selected();
    return Engine::ToString(selected ? selected->SettingType : _info.setting->SettingType());
}

void DevLevelCheats::Regenerate() {
    if (CanActOnHero()) {
        // A negative loss is a gain.
        _hero.DecreaseExperience(-RegainedExperience);
        Engine::Log::Info("Cheat: the hero gains {0} experience", RegainedExperience);
    }
}

void DevLevelCheats::Evolve() {
    if (CanActOnHero()) {
        _hero.ConsumeItem(0, EvolutionExperience);
        Engine::Log::Info("Cheat: the hero gains {0} experience at once", EvolutionExperience);
    }
}

void DevLevelCheats::SwitchRage() {
    if (CanActOnHero()) {
        // The log line below asks InRage() again, so it reports the state the hero really ended
        // in.
        _hero.SwitchRageState(!_hero.InRage());
        Engine::Log::Info("Cheat: rage {0}", _hero.InRage() ? "on" : "off");
    }
}

} // namespace Game::Dev
