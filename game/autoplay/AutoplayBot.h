// The bot that plays the game unattended, as a decent player would and only through what a
// player has: it taps the buttons it sees, holds a finger on the screen and drags it to steer
// towards what is worth eating and away from traps, and presses attack in fights.
#pragma once

#include "engine/core/Random.h"
#include "engine/core/Subscription.h"
#include "game/autoplay/AutoplayButtons.h"
#include "game/autoplay/ButtonTapper.h"
#include "game/autoplay/FingerSteering.h"
#include "game/autoplay/LaneChooser.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Game::Core {
class LevelEvents;
}
namespace Game::Hero {
class IHeroFacade;
}
namespace Game::Profiles {
class IGameProfileController;
}

namespace Game::Autoplay {

struct AutoplaySettings {
    AutoplayButtons Buttons;
    LaneSettings Lanes;
    bool BuyUpgrades = false;
    float ReactionMin = 0.25f; // seconds before a tap on a screen that just came up
    float ReactionMax = 0.7f;
    float AttackInterval = 0.12f; // seconds between taps on the attack button
    // Share of box screens on which the bot watches advertisements for more boxes, and of
    // those on which it watches for every box left rather than one more.
    float BoxAdsChance = 0.7f;
    float AllBoxesChance = 0.4f;
    float AdvancedSkinChance = 0.5f; // share of new creatures taken in their advanced look
    // Seconds the bot lets the menu show box bonuses won before it starts the level.
    float BoxBonusWait = 4.f;
    // Overclocking: the best sector value, and how long the bot waits for its aim before it
    // takes any sector at or above OverclockingFallback.
    int OverclockingBest = 7;
    float OverclockingPatience = 2.5f;
    int OverclockingFallback = 4;
    // Each attempt at a level is played in a style of its own, drawn from the seed: how wary of
    // traps, how much room kept, how far ahead looked, how lazy about moving. A retry of a lost
    // level is then a different run, as a player's would be.
    float StyleSpread = 0.4f;
    // Room added to the safety margin each time a wall throws the hero back in one attempt.
    float StunMarginGain = 0.6f;

    template <class V> void Visit(V& v) {
        v("Buttons", Buttons);
        v("Lanes", Lanes);
        v("BuyUpgrades", BuyUpgrades);
        v("ReactionMin", ReactionMin, {.min = 0});
        v("ReactionMax", ReactionMax, {.min = 0});
        v("AttackInterval", AttackInterval, {.min = 0});
        v("BoxAdsChance", BoxAdsChance, {.min = 0, .max = 1});
        v("AllBoxesChance", AllBoxesChance, {.min = 0, .max = 1});
        v("AdvancedSkinChance", AdvancedSkinChance, {.min = 0, .max = 1});
        v("BoxBonusWait", BoxBonusWait, {.min = 0});
        v("OverclockingBest", OverclockingBest, {.min = 1});
        v("OverclockingPatience", OverclockingPatience, {.min = 0});
        v("OverclockingFallback", OverclockingFallback, {.min = 1});
        v("StyleSpread", StyleSpread, {.min = 0, .max = 0.9});
        v("StunMarginGain", StunMarginGain, {.min = 0});
    }
};

enum class EBotPhase { Waiting, Menu, Playing, Ended };

class AutoplayBot {
public:
    // What the bot looks at in the current level; either may be absent (no level loaded yet).
    struct View {
        std::function<Hero::IHeroFacade*()> hero;
        // Fills the list with the track objects level with or ahead of the hero, up to maxAhead
        // metres (passed ones and farther ones never count).
        std::function<void(const Hero::IHeroFacade&, float maxAhead, std::vector<HintView>&)> hints;
        std::function<bool()> adShowing;
        // Coins are flying into the money counter (a player waits to see them land).
        std::function<bool()> coinsFlying;
        // The screen on show, by name: one that comes up gets a fresh look before a tap.
        std::function<std::string()> screen;
        // The multiplier under the overclocking arrow while that screen is up, else nothing.
        std::function<std::optional<int>()> overclockingValue;
        // Half the hero's width across the track as it stands (it grows with each creature).
        std::function<std::optional<float>(const Hero::IHeroFacade&)> heroHalfWidth;
    };

    AutoplayBot(AutoplaySettings settings, uint64_t seed, Core::LevelEvents& levelEvents,
                Profiles::IGameProfileController& profiles, ButtonTapper& tapper, FingerSteering& finger,
                View view);
    ~AutoplayBot();

    // Once per frame, at the end of the frame, with the frame's unscaled time.
    void Update(float unscaledDeltaTime);

    EBotPhase Phase() const { return _phase; }
    // Seconds of real time spent in the current phase (the caller's guard against a stuck run).
    float PhaseSeconds() const { return _phaseSeconds; }
    // What the bot is waiting to press, for an error message when it waits too long.
    std::string WaitingFor() const;
    int Taps() const { return _taps; }

private:
    void EnterPhase(EBotPhase phase);
    // The lane settings of one attempt: the configured ones, each varied within StyleSpread.
    LaneSettings DrawStyle();
    void PlayMenu();
    void PlayLevel(float dt);
    void PlayEnded();
    bool Ready(); // the reaction delay since the screen changed has passed
    bool TapFirst(std::initializer_list<const std::string*> names);
    // The new-creature choice, if it is up: the look drawn once per choice. False when there is
    // no choice to make.
    bool PlaySkinChoice();
    bool PlayBoxes();
    // True while the overclocking screen is up: the bot waits for a good sector and taps.
    bool PlayOverclocking(float dt);

    AutoplaySettings _settings;
    Engine::Random _random;
    Core::LevelEvents& _levelEvents;
    Profiles::IGameProfileController& _profiles;
    ButtonTapper& _tapper;
    FingerSteering& _finger;
    View _view;
    LaneChooser _chooser;
    std::vector<HintView> _hints; // this frame's, kept for its storage
    Engine::SubscriptionBag _subscriptions;
    EBotPhase _phase = EBotPhase::Waiting;
    float _phaseSeconds = 0.f;
    // Of those, the seconds with no advertisement over the game: the game's own timers stand
    // still under one.
    float _uncoveredSeconds = 0.f;
    float _reaction = 0.f;
    float _attackCooldown = 0.f;
    bool _wasStunned = false;
    std::optional<float> _lastHeroZ;
    float _forwardSpeed = 0.f;
    // Upgrade buying on one menu visit: a button is tried again only after a tap that paid.
    std::vector<std::string> _upgradesGivenUp;
    std::string _pendingUpgrade;
    int64_t _coinsBeforeUpgrade = 0;
    int _upgradeWaitFrames = 0;
    // This phase's box screen and new-creature choice, drawn when first seen.
    std::optional<int> _boxAdsLeft;
    std::optional<bool> _wantAdvanced;
    int _advancedTries = 0;
    std::string _screen; // the screen last seen
    int _taps = 0;
    // The sector value the bot waits for on this overclocking, 0 before the screen came up.
    int _overclockingTarget = 0;
    float _overclockingSeconds = 0.f;
    bool _overclockingTapped = false;
};

} // namespace Game::Autoplay
