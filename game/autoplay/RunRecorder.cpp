// A level's record runs from its load to the next load, so its coins after include the reward
// paid on the win screen and whatever was bought on the next menu is the next level's.
#include "game/autoplay/RunRecorder.h"

#include "engine/time/Time.h"
#include "game/core/LevelEvents.h"
#include "game/profiles/IGameProfileController.h"

#include <algorithm>
#include <cctype>

namespace Game::Autoplay {

RunRecorder::RunRecorder(Core::LevelEvents& levelEvents, Profiles::IGameProfileController& profiles,
                         const Engine::Time& time, LevelProbe probe)
    : _levelEvents(levelEvents), _profiles(profiles), _time(time), _probe(std::move(probe)) {
    Profiles::GameProfile& profile = _profiles.GetGameProfile();
    _report.CoinsAtStart = profile.Coins.Value();
    _report.MemoryAtStartKb = ResidentMemoryKb();
    _wallStart = std::chrono::steady_clock::now();
    _simulatedAtStart = _time.UnscaledTimeSinceStart();
    _ledgerBalance = profile.Coins.Value();
    _subscriptions += profile.Coins.SubscribeToChanges([this](const int64_t& coins) {
        _report.Ledger.push_back({_profiles.GetGameProfile().LevelNumber, coins - _ledgerBalance, coins,
                                  CoinSource(coins - _ledgerBalance)});
        _ledgerBalance = coins;
    });
    _subscriptions += _levelEvents.OnLevelLoaded.Subscribe([this] { OnLoaded(); });
    _subscriptions += _levelEvents.OnLevelStarted.Subscribe([this] { OnStarted(); });
    _subscriptions += _levelEvents.OnLevelEnded.Subscribe([this](bool won) {
        if (!_open || _current.Won) {
            return;
        }
        _current.Won = won;
        if (_probe.score) {
            if (std::optional<LevelProbe::Score> score = _probe.score()) {
                _current.ScoreMultiplier = score->multiplier;
                _current.BaseReward = score->baseReward;
                _current.BonusMoney = score->bonus;
            }
        }
        _current.Seconds = _started ? _time.TimeSinceStart() - _startedAt : 0.0;
        ++_levelsEnded;
    });
}

RunRecorder::~RunRecorder() = default;

void RunRecorder::OnLoaded() {
    if (_open) {
        CloseLevel();
    }
    _current = LevelRecord{};
    _current.Attempt = int(_report.Levels.size()) + 1;
    _current.LevelNumber = _profiles.GetGameProfile().LevelNumber;
    _current.CoinsBefore = _profiles.GetGameProfile().Coins.Value();
    _skinLevelAtLoad = _profiles.GetGameProfile().CurrentSkinLevel.Value();
    _open = true;
    _started = false;
    _probed = false;
}

void RunRecorder::OnStarted() {
    _started = true;
    _startedAt = _time.TimeSinceStart();
    const Profiles::GameProfile& profile = _profiles.GetGameProfile();
    ProgressRecord progress;
    progress.DamageLevel = profile.HeroDamageLevel.Value();
    progress.EvolutionLevel = profile.HeroRageDurationLevel.Value();
    progress.SkinLevel = profile.CurrentSkinLevel.Value();
    progress.PercentToNextSkin = profile.PercentToNextSkin.Value();
    progress.DamageBoxBonus = profile.DamageBoxBonus.Value();
    progress.EvolutionBoxBonus = profile.EvolutionBoxBonus.Value();
    progress.HeroDamage = _probe.heroDamage ? _probe.heroDamage() : std::nullopt;
    _current.AtStart = progress;
    // The creature is reached, and its look chosen, on the menu before the start.
    if (progress.SkinLevel > _skinLevelAtLoad) {
        _current.NewCreature = NewCreatureRecord{progress.SkinLevel, profile.IsCurrentSkinAdvanced};
    }
}

void RunRecorder::RecordBoxReward(const std::string& type, int value) {
    // Boxes are opened after the level ended, before the next one loads: the record still open
    // is that level's.
    if (_open) {
        _current.BoxRewards.push_back({type, value});
    }
    if (type == "Crystals" && value > 0) {
        _pendingBoxCoins.push_back(value);
    }
}

std::string RunRecorder::CoinSource(int64_t amount) {
    // A box's coins land a moment after it opened, perhaps once the next level has loaded.
    if (auto it = std::find(_pendingBoxCoins.begin(), _pendingBoxCoins.end(), amount);
        amount > 0 && it != _pendingBoxCoins.end()) {
        _pendingBoxCoins.erase(it);
        return "box";
    }
    const std::string screen = _probe.screen ? _probe.screen() : std::string();
    if (screen == "MainMenu") {
        return "menu";
    }
    std::string source = screen.empty() ? "other" : screen;
    for (char& c : source) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return source;
}

void RunRecorder::CloseLevel() {
    _current.CoinsAfter = _profiles.GetGameProfile().Coins.Value();
    _current.MemoryKb = ResidentMemoryKb();
    // A level that was loaded and left without being played (the run stopped at its menu) is
    // not a level played.
    if (_started || _current.Won) {
        _report.Levels.push_back(_current);
    }
    _open = false;
}

void RunRecorder::FrameBegin() {
    _frameStart = std::chrono::steady_clock::now();
}

void RunRecorder::FrameEnd() {
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - _frameStart).count();
    ++_report.Frames;
    _report.SlowestFrameMs = std::max(_report.SlowestFrameMs, ms);
    if (!_open) {
        return;
    }
    if (!_menuFrameStamped) {
        // The menu opens with the first level's load: this is its first frame on screen.
        _menuFrameStamped = true;
        _report.MenuFirstFrameEpochUs = std::chrono::duration_cast<std::chrono::microseconds>(
                                            std::chrono::system_clock::now().time_since_epoch())
                                            .count();
    }
    ++_current.Frames;
    _current.SlowestFrameMs = std::max(_current.SlowestFrameMs, ms);
    if (!_probed) {
        _probed = true;
        _current.LevelType = _probe.levelType ? _probe.levelType() : std::string();
        _current.Setting = _probe.setting ? _probe.setting() : std::string();
    }
    // The boss's flight raises the multiplier until the win, so the probe goes on to the end;
    // every few frames is enough for counts that change a few times a level.
    if (_probe.fight && _current.Frames % 10 == 1) {
        if (std::optional<FightRecord> fight = _probe.fight()) {
            _current.Fight = std::move(fight);
        }
    }
    if (_probe.evolution && !_current.Won) {
        if (std::optional<int> evolution = _probe.evolution()) {
            _current.EvolutionReached = std::max(_current.EvolutionReached.value_or(*evolution), *evolution);
        }
    }
    if (_probe.heroLateral && _started && !_current.Won) {
        if (std::optional<double> x = _probe.heroLateral()) {
            if (!_current.HeroLateralAtStart) {
                _current.HeroLateralAtStart = *x;
            }
            _current.HeroLateralMin = std::min(_current.HeroLateralMin.value_or(*x), *x);
            _current.HeroLateralMax = std::max(_current.HeroLateralMax.value_or(*x), *x);
        }
    }
}

const RunReport& RunRecorder::Finish() {
    if (_finished) {
        return _report;
    }
    _finished = true;
    if (_open) {
        CloseLevel();
    }
    _subscriptions.Clear();
    _report.CoinsAtEnd = _profiles.GetGameProfile().Coins.Value();
    _report.SimulatedSeconds = _time.UnscaledTimeSinceStart() - _simulatedAtStart;
    _report.WallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - _wallStart).count();
    _report.MemoryAtEndKb = ResidentMemoryKb();
    _report.PeakMemoryKb = PeakResidentMemoryKb();
    return _report;
}

} // namespace Game::Autoplay
