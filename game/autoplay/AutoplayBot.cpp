// The bot's rounds: on the menu it buys what it can afford (when allowed) and taps to start;
// in the level it steers and attacks; after the end it takes the reward and goes on, or
// restarts. Screens it does not know it leaves alone.
#include "game/autoplay/AutoplayBot.h"

#include "engine/core/Log.h"
#include "game/core/LevelEvents.h"
#include "game/hero/IHeroFacade.h"
#include "game/profiles/GameProfile.h"
#include "game/profiles/IGameProfileController.h"

#include <algorithm>

namespace Game::Autoplay {

AutoplayBot::AutoplayBot(AutoplaySettings settings, uint64_t seed, Core::LevelEvents& levelEvents,
                         Profiles::IGameProfileController& profiles, ButtonTapper& tapper,
                         FingerSteering& finger, View view)
    : _settings(std::move(settings)), _random(seed), _levelEvents(levelEvents), _profiles(profiles),
      _tapper(tapper), _finger(finger), _view(std::move(view)), _chooser(_settings.Lanes) {
    _subscriptions += _levelEvents.OnLevelLoaded.Subscribe([this] { EnterPhase(EBotPhase::Menu); });
    _subscriptions += _levelEvents.OnLevelStarted.Subscribe([this] { EnterPhase(EBotPhase::Playing); });
    _subscriptions += _levelEvents.OnLevelEnded.Subscribe([this](bool) { EnterPhase(EBotPhase::Ended); });
}

AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::EnterPhase(EBotPhase phase) {
    _phase = phase;
    _phaseSeconds = 0.f;
    _uncoveredSeconds = 0.f;
    _reaction = _random.Range(_settings.ReactionMin, std::max(_settings.ReactionMin, _settings.ReactionMax));
    _lastHeroZ.reset();
    _upgradesGivenUp.clear();
    _pendingUpgrade.clear();
    _boxAdsLeft.reset();
    _wantAdvanced.reset();
    _advancedTries = 0;
    if (phase == EBotPhase::Playing) {
        _chooser = LaneChooser(DrawStyle());
        _wasStunned = false;
    }
    if (phase != EBotPhase::Playing) {
        _finger.Release();
        _tapper.Lift();
    }
}

LaneSettings AutoplayBot::DrawStyle() {
    LaneSettings style = _settings.Lanes;
    const float spread = _settings.StyleSpread;
    if (spread <= 0.f) {
        return style;
    }
    const auto vary = [&](float value) { return value * _random.Range(1.f - spread, 1.f + spread); };
    style.DangerWeight = vary(style.DangerWeight);
    style.GoodWeight = vary(style.GoodWeight);
    style.SafetyMargin = vary(style.SafetyMargin);
    style.LookAhead = vary(style.LookAhead);
    style.MoveCost = vary(style.MoveCost);
    return style;
}

bool AutoplayBot::Ready() {
    return _phaseSeconds >= _reaction && !_tapper.Busy();
}

bool AutoplayBot::TapFirst(std::initializer_list<const std::string*> names) {
    for (const std::string* name : names) {
        if (!name->empty() && _tapper.TryTap(*name)) {
            ++_taps;
            // The next screen gets a fresh look before anything else is pressed.
            _reaction = _phaseSeconds + _random.Range(_settings.ReactionMin,
                                                      std::max(_settings.ReactionMin, _settings.ReactionMax));
            return true;
        }
    }
    return false;
}

std::string AutoplayBot::WaitingFor() const {
    const AutoplayButtons& b = _settings.Buttons;
    switch (_phase) {
    case EBotPhase::Waiting:
        return "the first level to load";
    case EBotPhase::Menu:
        return "the main menu's '" + b.Start + "'";
    case EBotPhase::Playing:
        return "the level's end";
    case EBotPhase::Ended:
        return "'" + b.Continue + "', '" + b.BoxOpen + "', '" + b.BoxContinue + "' or '" + b.Restart + "'";
    }
    return {};
}

void AutoplayBot::PlayMenu() {
    const AutoplayButtons& b = _settings.Buttons;
    // A first start asks for consent; a new creature may be offered: accept, choose its look,
    // go on.
    if (TapFirst({&b.Consent}) || PlaySkinChoice() || TapFirst({&b.SkinContinue})) {
        return;
    }
    if (_settings.BuyUpgrades) {
        if (!_pendingUpgrade.empty()) {
            // A purchase shows in the balance within a few frames, or it did not happen.
            if (_profiles.GetGameProfile().Coins.Value() < _coinsBeforeUpgrade) {
                _pendingUpgrade.clear();
            } else if (++_upgradeWaitFrames > 10) {
                _upgradesGivenUp.push_back(_pendingUpgrade);
                _pendingUpgrade.clear();
            } else {
                return;
            }
        }
        for (const std::string* name : {&b.DamageUpgrade, &b.EvolutionUpgrade}) {
            if (std::find(_upgradesGivenUp.begin(), _upgradesGivenUp.end(), *name) !=
                _upgradesGivenUp.end()) {
                continue;
            }
            _coinsBeforeUpgrade = _profiles.GetGameProfile().Coins.Value();
            if (TapFirst({name})) {
                _pendingUpgrade = *name;
                _upgradeWaitFrames = 0;
                return;
            }
        }
    }
    // Box bonuses won on the last level arrive on the menu a moment after it opens (and may
    // complete a creature): a player watches them come before starting. The moment is the
    // game's time, which stands still under the advertisement a level may open with.
    const Profiles::GameProfile& profile = _profiles.GetGameProfile();
    if ((profile.LastDamageBoxBonus != 0 || profile.LastEvolutionBoxBonus != 0) &&
        _uncoveredSeconds < _settings.BoxBonusWait) {
        return;
    }
    TapFirst({&b.Start});
}

bool AutoplayBot::PlaySkinChoice() {
    const AutoplayButtons& b = _settings.Buttons;
    if (!_tapper.FindPressable(b.SkinTake)) {
        return false;
    }
    if (!_wantAdvanced) {
        _wantAdvanced = _random.Value() < _settings.AdvancedSkinChance;
    }
    // An advertisement that never comes (none loaded, closed early) leaves the free look.
    if (*_wantAdvanced && _advancedTries < 3 && TapFirst({&b.SkinAdvanced})) {
        ++_advancedTries;
        return true;
    }
    return TapFirst({&b.SkinTake});
}

bool AutoplayBot::PlayBoxes() {
    const AutoplayButtons& b = _settings.Buttons;
    if (TapFirst({&b.BoxOpen})) {
        if (!_boxAdsLeft) {
            const bool more = _random.Value() < _settings.BoxAdsChance;
            _boxAdsLeft = !more ? 0 : _random.Value() < _settings.AllBoxesChance ? 2 : 1;
        }
        return true;
    }
    if (_boxAdsLeft && *_boxAdsLeft > 0 && TapFirst({&b.BoxAds})) {
        // Counted when asked: an advertisement that does not come is not asked for again
        // and again.
        --*_boxAdsLeft;
        return true;
    }
    return false;
}

bool AutoplayBot::PlayOverclocking(float dt) {
    const std::optional<int> value = _view.overclockingValue ? _view.overclockingValue() : std::nullopt;
    if (!value) {
        _overclockingTarget = 0;
        _overclockingTapped = false;
        return false;
    }
    _finger.Release();
    if (_overclockingTarget == 0) {
        // A player aims high but not always for the top: the best sector, one below or two
        // below, drawn from the run's seed.
        const int below = _random.Range(0, 3);
        _overclockingTarget = std::max(1, _settings.OverclockingBest - below);
        _overclockingSeconds = 0.f;
    }
    _overclockingSeconds += dt;
    const int wanted = _overclockingSeconds > _settings.OverclockingPatience ? _settings.OverclockingFallback
                                                                             : _overclockingTarget;
    if (!_overclockingTapped && *value >= wanted && !_tapper.Busy() &&
        _tapper.TryTap(_settings.Buttons.Overclocking)) {
        // Once: the arrow stops and its sector flashes until the screen goes.
        _overclockingTapped = true;
        ++_taps;
    }
    return true;
}

void AutoplayBot::PlayLevel(float dt) {
    if (PlayOverclocking(dt)) {
        return;
    }
    Hero::IHeroFacade* hero = _view.hero ? _view.hero() : nullptr;
    if (!hero) {
        _finger.Release();
        return;
    }
    if (hero->InStun() && !_wasStunned) {
        // Thrown back by a wall: a player gives the next obstacles a wider berth, or the same
        // line would meet the same wall again and again.
        LaneSettings wary = _chooser.Settings();
        wary.SafetyMargin += _settings.StunMarginGain;
        wary.DangerWeight *= 1.5f;
        _chooser = LaneChooser(wary);
    }
    _wasStunned = hero->InStun();
    const Engine::Vec3 position = hero->Position();
    if (_lastHeroZ && dt > 0.f) {
        // Smoothed forward speed: how soon what is ahead arrives.
        const float measured = std::max(0.f, (position.z - *_lastHeroZ) / dt);
        _forwardSpeed += (measured - _forwardSpeed) * std::min(1.f, dt * 4.f);
    }
    _lastHeroZ = position.z;
    _chooser.SetForwardSpeed(std::max(_forwardSpeed, 1.f));
    if (_view.heroHalfWidth) {
        if (std::optional<float> halfWidth = _view.heroHalfWidth(*hero)) {
            _chooser.SetHeroHalfWidth(*halfWidth);
        }
    }
    _hints.clear();
    if (_view.hints) {
        _view.hints(*hero, _chooser.Settings().LookAhead, _hints);
    }
    const float target = _chooser.Choose(position.x, _hints);
    _finger.Steer(position.x, target);

    // Looked for at the tapping rhythm only: the search walks the interface.
    _attackCooldown -= dt;
    if (_attackCooldown <= 0.f && !_tapper.Busy()) {
        _attackCooldown = _settings.AttackInterval;
        if (_tapper.TryTap(_settings.Buttons.Attack)) {
            // A finger's rhythm is never even: each gap in a fight is drawn around the interval
            // (only then, so the run's other draws stay as they were).
            _attackCooldown *= _random.Range(0.75f, 1.5f);
            ++_taps;
        }
    }
}

void AutoplayBot::PlayEnded() {
    const AutoplayButtons& b = _settings.Buttons;
    // Coins on their way to the counter (the win's, a box's) are watched until they land.
    if (_view.coinsFlying && _view.coinsFlying()) {
        return;
    }
    if (TapFirst({&b.Continue}) || PlayBoxes()) {
        return;
    }
    TapFirst({&b.BoxContinue, &b.SkinTake, &b.SkinContinue, &b.Restart});
}

void AutoplayBot::Update(float unscaledDeltaTime) {
    _tapper.Update();
    _phaseSeconds += unscaledDeltaTime;
    if (_view.adShowing && _view.adShowing()) {
        // Nothing else can be pressed over an advertisement; close it when it lets us, and
        // not before its countdown has run out: the bot watches for the reward.
        _finger.Release();
        if (!_tapper.Busy() && !_tapper.IsShown(_settings.Buttons.AdCountdown)) {
            TapFirst({&_settings.Buttons.AdClose});
        }
        return;
    }
    _uncoveredSeconds += unscaledDeltaTime;
    if (std::string screen = _view.screen ? _view.screen() : std::string(); screen != _screen) {
        // A screen that comes up without a tap (the boxes after the coins land, the choice of
        // a creature after its count) is read before it is pressed, like one that a tap opened.
        _screen = std::move(screen);
        _reaction = std::max(
            _reaction, _phaseSeconds + _random.Range(_settings.ReactionMin,
                                                     std::max(_settings.ReactionMin, _settings.ReactionMax)));
    }
    switch (_phase) {
    case EBotPhase::Waiting:
        break;
    case EBotPhase::Menu:
        if (Ready()) {
            PlayMenu();
        }
        break;
    case EBotPhase::Playing:
        PlayLevel(unscaledDeltaTime);
        break;
    case EBotPhase::Ended:
        if (Ready()) {
            PlayEnded();
        }
        break;
    }
}

} // namespace Game::Autoplay
