// Wiring of the run: what the bot and the recorder are shown of the running game, and when the
// run stops. Only the host's narrow face is used, as a player or a test sees the game.
#include "game/autoplay/AutoplaySession.h"

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/frame/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsManager.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/ButtonTapper.h"
#include "game/autoplay/FingerSteering.h"
#include "game/autoplay/IAutoplayHost.h"
#include "game/autoplay/RunRecorder.h"
#include "game/autoplay/ScopedService.h"
#include "game/boss/BossView.h"
#include "game/configs/GameplayConfig.h"
#include "game/configs/SkinsConfig.h"
#include "game/core/LaunchOptions.h"
#include "game/core/LevelEvents.h"
#include "game/enemy/EnemyView.h"
#include "game/environment/EnvironmentSetting.h"
#include "game/gameplay/ITrackObjectHint.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/hero/IHeroFacade.h"
#include "game/input/EngineInputSource.h"
#include "game/profiles/IGameProfileController.h"
#include "game/remote/IRemoteConfigsManager.h"
#include "game/remote/RemoteConfigsManager.h"
#include "game/score/IScoreDataStorage.h"
#include "game/ui/box/IUiBoxScreen.h"
#include "game/ui/effects/IUiEffects.h"
#include "game/ui/navigation/IUiNavigator.h"
#include "game/ui/overclocking/UiOverclockingScreen.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace Game::Autoplay {

namespace {
// A finger of the bot's own for taps, apart from the steering finger.
constexpr int kTapPointerId = 7;
// Real seconds the bot may wait in one phase before the run counts as stuck.
constexpr float kMaxWaitSeconds = 120.f;
constexpr float kMaxLevelSeconds = 900.f;

Engine::Scene* LevelScene(IAutoplayHost& app) {
    Engine::Scene* active = app.Scenes().ActiveScene();
    return active && app.LevelSceneScope() && active->Name() != "main" ? active : nullptr;
}
} // namespace

// The services the bot and the recorder ask for every frame, each kept per scope.
struct AutoplaySession::Lookups {
    ScopedService<Hero::IHeroFacade> hero;
    ScopedService<ELevelType> levelType;
    ScopedService<Hero::IHeroDataStorage> heroData;
    ScopedService<Configs::SkinsConfig> skins;
    ScopedService<Score::IScoreDataStorage> score;
    ScopedService<Configs::GameplayConfig> gameplay;
    ScopedService<Ui::IUiNavigator> navigator;
    ScopedService<Ui::UiOverclockingScreen> overclocking;
    ScopedService<Ui::IUiGetCoinEffectView> coins;
    ScopedService<Remote::IRemoteConfigsManager> remote;

    // The main scene's services only once its scope is initialised.
    template <class T> static T* InMain(ScopedService<T>& service, Engine::Scope* main) {
        return main && main->IsInitialized() ? service.Get(main) : nullptr;
    }
    Hero::IHeroFacade* Hero(IAutoplayHost& app) {
        if (auto* found = hero.Get(app.LevelSceneScope())) {
            return found;
        }
        Engine::Scene* scene = LevelScene(app);
        return scene ? scene->FindComponent<Hero::IHeroFacade>() : nullptr;
    }
};

AutoplaySession::AutoplaySession(IAutoplayHost& app) : _app(app), _lookups(std::make_shared<Lookups>()) {
    const Core::LaunchOptions& options = app.Options();
    const std::shared_ptr<Lookups>& lookups = _lookups;
    Engine::Services& services = app.GetServices();
    auto& levelEvents = app.ApplicationScope().Resolve<Core::LevelEvents>();
    auto& profiles = app.ApplicationScope().Resolve<Profiles::IGameProfileController>();

    RunRecorder::LevelProbe probe;
    probe.levelType = [&app, lookups]() -> std::string {
        const ELevelType* type = lookups->levelType.Get(app.LevelSceneScope());
        return type ? Engine::ToString(*type) : std::string();
    };
    probe.setting = [&app]() -> std::string {
        Engine::Scene* scene = LevelScene(app);
        auto* setting = scene ? scene->FindComponent<Environment::EnvironmentSetting>() : nullptr;
        return setting ? Engine::ToString(setting->SettingType()) : std::string();
    };
    // The creature's place in the whole chain: a bonus level's chain is the last creature alone,
    // so its evolution number 0 is that creature.
    probe.evolution = [&app, lookups]() -> std::optional<int> {
        Engine::Scope* scope = app.LevelSceneScope();
        auto* data = lookups->heroData.Get(scope);
        if (!data) {
            return std::nullopt;
        }
        const ELevelType* type = lookups->levelType.Get(scope);
        const auto* skins = lookups->skins.Get(scope);
        const int first = type && *type == ELevelType::Bonus && skins && !skins->Skins.empty()
                              ? int(skins->Skins.size()) - 1
                              : 0;
        return first + data->EvolutionNumber().Value();
    };
    probe.heroDamage = [&app, lookups]() -> std::optional<int> {
        auto* data = lookups->heroData.Get(app.LevelSceneScope());
        return data ? std::optional<int>(data->HeroDamage().Value()) : std::nullopt;
    };
    auto probeScreen = [&app, lookups]() -> std::string {
        auto* navigator = Lookups::InMain(lookups->navigator, app.MainSceneScope());
        return navigator ? Engine::ToString(navigator->Screen().Value()) : std::string();
    };
    probe.screen = probeScreen;
    probe.heroLateral = [&app, lookups]() -> std::optional<double> {
        Hero::IHeroFacade* hero = lookups->Hero(app);
        return hero ? std::optional<double>(hero->Position().x) : std::nullopt;
    };
    probe.score = [&app, lookups, profilesOf = &profiles]() -> std::optional<RunRecorder::LevelProbe::Score> {
        Engine::Scope* scope = app.LevelSceneScope();
        auto* score = lookups->score.Get(scope);
        auto* gameplay = lookups->gameplay.Get(scope);
        if (!score || !gameplay) {
            return std::nullopt;
        }
        return RunRecorder::LevelProbe::Score{
            score->ScoreMultiplier(), gameplay->LevelMoneyRewardAt(profilesOf->GetGameProfile().LevelNumber),
            score->AdditionalLevelScore().Value()};
    };
    // The enemies and the boss are searched for again only when enemies or bosses came, went or
    // moved in the level's tree (not for every effect spawned or pickup taken).
    struct FightCache {
        const Engine::Scene* scene = nullptr;
        uint64_t enemiesRevision = 0;
        uint64_t bossRevision = 0;
        std::vector<Enemy::EnemyView*> enemies;
        Boss::BossView* boss = nullptr;
    };
    probe.fight = [&app, lookups, cache = std::make_shared<FightCache>()]() -> std::optional<FightRecord> {
        Engine::Scene* scene = LevelScene(app);
        if (!scene) {
            return std::nullopt;
        }
        const uint64_t enemiesRevision = scene->RevisionOf<Enemy::EnemyView>();
        const uint64_t bossRevision = scene->RevisionOf<Boss::BossView>();
        if (cache->scene != scene || cache->enemiesRevision != enemiesRevision ||
            cache->bossRevision != bossRevision) {
            cache->enemies = scene->FindComponents<Enemy::EnemyView>(true);
            cache->boss = scene->FindComponent<Boss::BossView>(true);
            cache->scene = scene;
            cache->enemiesRevision = enemiesRevision;
            cache->bossRevision = bossRevision;
        }
        FightRecord fight;
        for (const Enemy::EnemyView* enemy : cache->enemies) {
            fight.EnemiesMet += enemy->MetHero() ? 1 : 0;
            fight.EnemiesBeaten += enemy->IsDead() ? 1 : 0;
        }
        if (const auto* boss = cache->boss) {
            fight.Boss = Engine::ToString(boss->BossType());
            fight.ThrowPower = boss->ThrownWith();
        }
        if (auto* score = lookups->score.Get(app.LevelSceneScope())) {
            fight.Multiplier = score->ScoreMultiplier();
        }
        return fight;
    };
    _recorder =
        std::make_unique<RunRecorder>(levelEvents, profiles, services.Get<Engine::Time>(), std::move(probe));
    _recorder->Report().Seed = options.seed;
    _recorder->Report().LevelsRequested = options.levels;
    _recorder->Report().AutoplayUpgrades = options.autoplayUpgrades;
    if (const auto* skins = app.ApplicationScope().TryResolve<Configs::SkinsConfig>()) {
        _recorder->Report().CreatureCount = int(skins->Skins.size());
    }

    if (!options.autoplay) {
        return;
    }
    auto& input = services.Get<Engine::Input>();
    // The steering finger is a touch like any other: the same injection the game's input reads.
    _fingerSource = std::make_unique<Input::EngineInputSource>(input);
    // Until the main scene's remote values are there, the finger uses the game's own default.
    _finger = std::make_unique<FingerSteering>(*_fingerSource,
                                               Remote::RemoteConfigsManager::DefaultJoystickSensitivity);
    _tapper =
        std::make_unique<ButtonTapper>(app.Scenes(), services.Get<Engine::UiSystem>(), input, kTapPointerId);

    AutoplaySettings settings;
    settings.BuyUpgrades = options.autoplayUpgrades;
    AutoplayBot::View view;
    view.hero = [&app, lookups] { return lookups->Hero(app); };
    // Track objects switch off and go away as they are used: the list of them is kept while no
    // track object came, went or moved in the level's tree (most frames), and their state is
    // asked afresh every frame.
    struct HintCache {
        const Engine::Scene* scene = nullptr;
        uint64_t revision = 0;
        std::vector<Gameplay::ITrackObjectHint*> hints;
    };
    view.hints = [&app, cache = std::make_shared<HintCache>()](const Hero::IHeroFacade& hero, float maxAhead,
                                                               std::vector<HintView>& hints) {
        hints.clear();
        Engine::Scene* scene = LevelScene(app);
        if (!scene) {
            return;
        }
        const uint64_t revision = scene->RevisionOf<Gameplay::ITrackObjectHint>();
        if (cache->scene != scene || cache->revision != revision) {
            cache->hints = scene->FindComponents<Gameplay::ITrackObjectHint>(true);
            cache->scene = scene;
            cache->revision = revision;
        }
        const Engine::Vec3 at = hero.Position();
        for (Gameplay::ITrackObjectHint* hint : cache->hints) {
            const Engine::Vec3 p = hint->HintPosition();
            const float ahead = p.z - at.z;
            // Passed, or beyond what the lane scores look at: they never count it, so its
            // activity, width and value are not asked.
            if (ahead < 0.f || ahead > maxAhead || !hint->HintActive()) {
                continue;
            }
            hints.push_back({p.x, ahead, hint->HintHalfWidth(), hint->HintValue(hero)});
        }
    };
    // The hero's body is the capsule tagged "Player" that the shown skin fits to its model. The
    // hero's capsules (hidden ones too) are listed again only when capsules came, went or moved;
    // which of them is shown and tagged is asked every frame, as skins switch on and off.
    struct CapsuleCache {
        const Engine::GameObject* hero = nullptr;
        uint64_t revision = 0;
        std::vector<Engine::CapsuleCollider*> capsules;
    };
    view.heroHalfWidth =
        [cache = std::make_shared<CapsuleCache>()](const Hero::IHeroFacade& hero) -> std::optional<float> {
        const Engine::GameObject& object = hero.Transform().Object();
        const uint64_t revision = object.GetScene().RevisionOf<Engine::CapsuleCollider>();
        if (cache->hero != &object || cache->revision != revision) {
            cache->capsules = object.GetComponentsInChildren<Engine::CapsuleCollider>(true);
            cache->hero = &object;
            cache->revision = revision;
        }
        for (Engine::CapsuleCollider* capsule : cache->capsules) {
            if (!capsule->IsDestroyed() && capsule->Object().ActiveInHierarchy() &&
                capsule->Object().CompareTag("Player")) {
                return capsule->Radius() * std::fabs(capsule->GetTransform().LossyScale().x);
            }
        }
        return std::nullopt;
    };
    // The multiplier the overclocking screen shows under its arrow, while it is up.
    view.overclockingValue = [&app, lookups]() -> std::optional<int> {
        auto* screen = Lookups::InMain(lookups->overclocking, app.MainSceneScope());
        if (!screen || !screen->Object().ActiveInHierarchy()) {
            return std::nullopt;
        }
        return screen->GetMultiplier();
    };
    view.adShowing = [] {
        Ads::AdsManager* ads = Ads::AdsManager::Current();
        return ads && ads->IsShowing.Value();
    };
    view.coinsFlying = [&app, lookups] {
        auto* coins = Lookups::InMain(lookups->coins, app.MainSceneScope());
        return coins && coins->IsPlaying();
    };
    view.screen = probeScreen;
    _bot = std::make_unique<AutoplayBot>(settings, options.seed, levelEvents, profiles, *_tapper, *_finger,
                                         std::move(view));
}

AutoplaySession::~AutoplaySession() = default;

void AutoplaySession::Attach(Engine::FrameLoop& loop) {
    loop.AddHook(
        Engine::FramePhase::Input, [this](float, float) { _recorder->FrameBegin(); }, -1000);
    // After the interface and the scripted actions: the bot sees this frame's screen, and what
    // it injects is read in the next frame's input phase, like a touch.
    loop.AddHook(
        Engine::FramePhase::Animate, [this](float, float unscaled) { FrameEnd(unscaled); }, 200);
    loop.AddHook(
        Engine::FramePhase::Render, [this](float, float) { _recorder->FrameEnd(); }, 1000);
}

void AutoplaySession::Fail(const std::string& error) {
    Engine::Log::Error("{0}", error);
    _recorder->AddError(error);
    _failed = true;
    _quitting = true;
    _app.RequestQuit();
}

void AutoplaySession::WatchBoxScreen() {
    if (_boxRewards.IsActive()) {
        return;
    }
    Engine::Scope* main = _app.MainSceneScope();
    if (!main || !main->IsInitialized()) {
        return;
    }
    if (auto* boxes = main->TryResolve<Ui::IUiBoxScreen>()) {
        _boxRewards = boxes->OnRewardClaimed().Subscribe([this](const Configs::BoxRewardItemData& reward) {
            _recorder->RecordBoxReward(Engine::ToString(reward.Type), reward.Value);
        });
    }
}

void AutoplaySession::FrameEnd(float unscaledDeltaTime) {
    if (_quitting) {
        return;
    }
    WatchBoxScreen();
    if (_finger) {
        if (auto* remote = Lookups::InMain(_lookups->remote, _app.MainSceneScope())) {
            _finger->SetSensitivity(remote->JoystickSensitivity());
        }
    }
    if (_bot) {
        _bot->Update(unscaledDeltaTime);
        const float limit = _bot->Phase() == EBotPhase::Playing ? kMaxLevelSeconds : kMaxWaitSeconds;
        if (_bot->PhaseSeconds() > limit) {
            Fail(Engine::Format("autoplay: stuck for {0} s waiting for {1} (level {2})", int(limit),
                                _bot->WaitingFor(),
                                _app.ApplicationScope()
                                    .Resolve<Profiles::IGameProfileController>()
                                    .GetGameProfile()
                                    .LevelNumber));
            return;
        }
    }
    if (const auto& levels = _app.Options().levels; levels && _recorder->LevelsClosed() >= *levels) {
        Engine::Log::Info("autoplay: {0} levels played; stopping", *levels);
        _quitting = true;
        _app.RequestQuit();
    }
}

void AutoplaySession::Finish() {
    if (_finished) {
        return;
    }
    _finished = true;
    _boxRewards.Release();
    const RunReport& report = _recorder->Finish();
    if (const auto& levels = _app.Options().levels;
        levels && !_failed && int(report.Levels.size()) < *levels && !_app.Options().frames) {
        _recorder->AddError(
            Engine::Format("the run ended after {0} of {1} levels", report.Levels.size(), *levels));
        _failed = true;
    }
    Engine::Log::Info("autoplay: {0} levels, {1} won, {2} lost; coins {3} -> {4}", report.Levels.size(),
                      report.Won(), report.Lost(), report.CoinsAtStart, report.CoinsAtEnd);
    const auto& file = _app.Options().report;
    if (file.empty()) {
        return;
    }
    std::string error;
    if (!report.Write(file, error)) {
        Engine::Log::Error("--report: {0}", error);
        _failed = true;
    }
}

} // namespace Game::Autoplay
