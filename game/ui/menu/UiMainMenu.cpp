// The main menu's widgets and animations.
#include "game/ui/menu/UiMainMenu.h"

#include "engine/core/Format.h"
#include "engine/di/Scope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/audio/IMusicPlayer.h"
#include "game/configs/GameplayConfig.h"
#include "game/configs/UIConfig.h"
#include "game/core/LevelEvents.h"
#include "game/ui/UiHelpers.h"
#include "game/ui/navigation/IUiNavigator.h"

#include <algorithm>
#include <cstdlib>

namespace Game::Ui {

// Each collaborator is optional: one that can't be resolved arrives as null, and the methods below
// check for it and do less, such as jumping to a final number instead of counting.
void UiMainMenu::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.TryResolve<IUiNavigator>(), scope.TryResolve<Core::LevelEvents>(),
                     scope.TryResolve<Audio::IMusicPlayer>(), scope.TryResolve<Configs::GameplayConfig>(),
                     scope.TryResolve<Configs::UIConfig>());
}

void UiMainMenu::SetCollaborators(IUiNavigator* uiNavigator, Core::LevelEvents* levelEvents,
                                  Audio::IMusicPlayer* musicPlayer,
                                  const Configs::GameplayConfig* gameplayConfig,
                                  const Configs::UIConfig* uiConfig) {
    _uiNavigator = uiNavigator;
    _levelEvents = levelEvents;
    _musicPlayer = musicPlayer;
    _gameplayConfig = gameplayConfig;
    _uiConfig = uiConfig;
}

// May run more than once. The index is rebuilt on each call, while the click and open handlers are
// attached on the first call only, so a second call can't make one tap buy twice.
void UiMainMenu::Initialize() {
    _dUpgrades.clear();
    for (size_t i = 0; i < _upgrades.size(); ++i) {
        // emplace keeps the first entry of a repeated type. Positions are stored rather than
        // pointers, so a reallocation of _upgrades doesn't leave them dangling.
        _dUpgrades.emplace(_upgrades[i].Type, i);
    }
    if (_subscribed) {
        return;
    }
    // Set before subscribing and never reset, so Start knows whether Initialize has already run.
    _subscribed = true;
    // Subscribed here rather than before the first frame: the menu may be opened (and tapped
    // by the bot) in the frame the level loads.
    if (auto* button = RefComponent<Engine::UiButton>(_fullscreenButton)) {
        _subscriptions += button->OnClick.Subscribe([this] { Tap(); });
    }
    _subscriptions += OnOpened().Subscribe([this] {
        if (_musicPlayer) {
            _musicPlayer->Play(EMusic::MainMenu, false);
        }
    });
    for (const UiUpgradeData& upgrade : _upgrades) {
        if (auto* button = RefComponent<Engine::UiButton>(upgrade.UpgradeButton)) {
            // The type is copied into the handler, which therefore doesn't depend on the list
            // element staying where it is.
            const EUpgrade type = upgrade.Type;
            _subscriptions += button->OnClick.Subscribe([this, type] { _onUpgradeClick.Fire(type); });
        }
    }
}

// Covers a menu that nobody initialized, then starts the idle motions: the bobbing markers and the
// pulsing start text. Without the tween service both simply stay still.
void UiMainMenu::Start() {
    if (!_subscribed) {
        Initialize();
    }
    auto* tweens = GetServices().Find<Engine::Tweens>();
    if (!tweens) {
        return;
    }
    // Stands in when no config was injected. It lives only as long as this call, so its values are
    // read here and not from inside the tween callbacks.
    const Configs::UIConfig defaults;
    const Configs::UIConfig& config = _uiConfig ? *_uiConfig : defaults;
    for (const UiUpgradeData& upgrade : _upgrades) {
        auto* marker = RefComponent<Engine::UiRect>(upgrade.UpgradeNotification);
        if (!marker) {
            continue;
        }
        // Canvas y grows downwards: the marker bobs up by UpgradeMeHeight.
        const float y = marker->AnchoredPosition().y;
        // With a resting y of 40 and a height of 12 the marker moves between 40 and 28. The
        // callback re-reads x at each step, so only the vertical position is driven.
        _upgradeMeTween = tweens
                              ->Value(y, y - config.UpgradeMeHeight, config.UpgradeMeDuration,
                                      [marker](float v) {
                                          marker->SetAnchoredPosition({marker->AnchoredPosition().x, v});
                                      })
                              .SetEase(ToEase(config.UpgradeMeEase))
                              .SetLoops(-1, Engine::ELoopType::Yoyo)
                              .SetUpdate(true)
                              .SetLink(marker->Object());
    }
    // Checked once: a text that is inactive at this moment gets no pulse later on.
    if (_tapToStartText && _tapToStartText.Get()->ActiveSelf()) {
        _tween = tweens->Scale(_tapToStartText.Get()->GetTransform(), _tweenScaleTarget, _tweenDuration)
                     .SetEase(ToEase(_tweenEase))
                     .SetLoops(-1, Engine::ELoopType::Yoyo)
                     .SetUpdate(true);
    }
}

// Ends the lock left by a completed creature when the menu comes back from the choice of look.
// This has to happen before the controller's Refresh, because SetAdsLoading won't reopen buttons
// while the flag is set.
void UiMainMenu::OnEnable() {
    _isEvolving = false;
}

// The tween callbacks and click handlers capture this object or its widgets, so they are stopped
// and detached before it goes.
void UiMainMenu::OnDestroy() {
    _tween.Kill();
    _upgradeMeTween.Kill();
    _damageTween.Kill();
    _evolveTween.Kill();
    _upgradeBtnAnim.Kill();
    _subscriptions.Clear();
}

// The next screen is opened first and the start of the level announced second. The controller
// listens to OnLevelStarted to cancel its pending box bonus.
void UiMainMenu::Tap() {
    if (!_uiNavigator || !_levelEvents) {
        return;
    }
    _uiNavigator->Open(_levelEvents->IsBonusLevel.Value() ? EScreen::BonusLevel : EScreen::Gameplay);
    _levelEvents->OnLevelStarted.Fire();
}

// The result points into _upgrades and is good only until that list changes. A type missing from
// the index is still looked for in the list, and null means there is no such entry.
UiUpgradeData* UiMainMenu::Find(EUpgrade type) {
    auto it = _dUpgrades.find(type);
    if (it == _dUpgrades.end()) {
        // Before Initialize (tests that build the screen by hand) the list itself is searched.
        for (UiUpgradeData& u : _upgrades) {
            if (u.Type == type) {
                return &u;
            }
        }
        return nullptr;
    }
    return &_upgrades[it->second];
}

void UiMainMenu::SetUpgradePrice(EUpgrade type, int value) {
    if (UiUpgradeData* u = Find(type)) {
        if (auto* text = RefComponent<Engine::UiText>(u->UpgradePrice)) {
            text->SetNumber(value);
        }
    }
}

void UiMainMenu::SetUpgradeLevel(EUpgrade type, int level) {
    if (UiUpgradeData* u = Find(type)) {
        if (auto* text = RefComponent<Engine::UiText>(u->UpgradeLevel)) {
            // Levels are stored from zero and shown from one: level 2 reads "LV 3".
            text->SetText(Engine::Format("LV {0}", level + 1));
        }
    }
}

void UiMainMenu::HideUpgradePriceBlock(EUpgrade type) {
    if (UiUpgradeData* u = Find(type)) {
        SetRefActive(u->UpgradeByMoneyBlock, false);
        SetRefActive(u->UpgradeByAdBlock, false);
    }
}

// The two blocks take opposite states, which also brings one of them back after
// HideUpgradePriceBlock has hidden both.
void UiMainMenu::SetUpgradeFree(EUpgrade type, bool state) {
    if (UiUpgradeData* u = Find(type)) {
        SetRefActive(u->UpgradeByAdBlock, state);
        SetRefActive(u->UpgradeByMoneyBlock, !state);
    }
}

// Shared by the evolution and the damage count. Zero, also the answer without a config, makes both
// jump straight to their final value.
float UiMainMenu::AnimationDuration() const {
    return _gameplayConfig ? _gameplayConfig->SkinProgressAnimationDuration : 0.f;
}

void UiMainMenu::SetEvolveText(int value) {
    if (auto* text = RefComponent<Engine::UiText>(_evolveStatusText)) {
        text->SetText(Engine::Format("{0}%", value));
    }
    if (auto* bar = RefComponent<Engine::UiImage>(_evolveStatusBar)) {
        // Converted to float before dividing, since whole-number division would leave the bar
        // empty below 100: 45 fills 0.45.
        bar->SetFillAmount(float(value) / 100.f);
    }
}

// Shows progress towards the creature dinoNumber in one of three ways: "MAX" when no creature is
// left, a direct write, or a count from oldValue to newValue. Reaching 100 in a count locks the
// menu and hands over to the choice of look.
void UiMainMenu::UpdateEvolveStatus(int oldValue, int newValue, int dinoNumber, bool immediately) {
    const std::vector<std::string> noSprites;
    const std::vector<std::string>& sprites = _uiConfig ? _uiConfig->DinoSprites : noSprites;
    auto* picture = RefComponent<Engine::UiImage>(_evolveStatusImage);
    // With three sprites, numbers 0 to 2 are creatures and 3 means all are unlocked, shown with
    // the last picture. Without a config the list is empty, so 0 already counts as the maximum.
    // Past this check only a negative number can be out of range for the sprites.
    if (dinoNumber >= int(sprites.size())) {
        _evolveTween.Kill();
        if (auto* text = RefComponent<Engine::UiText>(_evolveStatusText)) {
            text->SetText("MAX");
        }
        if (auto* bar = RefComponent<Engine::UiImage>(_evolveStatusBar)) {
            bar->SetFillAmount(1.f);
        }
        if (picture && !sprites.empty()) {
            SetSpriteOrKeep(GetServices(), *picture, sprites.back());
        }
        // Keeps a later SetAdsLoading from opening the evolution button again.
        SetCanUpgrade(EUpgrade::Evolution, false);
        return;
    }
    if (immediately) {
        // Stopped first, or the running count would overwrite the value written next.
        _evolveTween.Kill();
        SetEvolveText(newValue);
        if (picture && dinoNumber >= 0) {
            SetSpriteOrKeep(GetServices(), *picture, sprites[size_t(dinoNumber)]);
        }
        return;
    }
    // A creature completed and counting up to its choice of look keeps its count: progress
    // added meanwhile (an advertisement's reward arriving late) is in the profile and shows
    // when the menu comes back.
    if (_isEvolving && _evolveTween.IsActive()) {
        return;
    }
    // A count still running is rewound to its start and stopped.
    if (_evolveTween.IsActive()) {
        _evolveTween.Kill();
    }
    // The bar never counts past full: 80 to 120 runs from 80 to 100, and the remaining 20 is dealt
    // with in finish.
    int target = std::min(newValue, 100);
    if (newValue > 99) {
        // All purchases and the start tap close together before the count begins, so nothing can
        // start a level or a second count until the hand-over is done.
        for (const UiUpgradeData& u : _upgrades) {
            if (auto* button = RefComponent<Engine::UiButton>(u.UpgradeButton)) {
                button->SetInteractable(false);
            }
        }
        SetFullscreenButtonInteractable(false);
        _isEvolving = true;
        target = 100;
    }
    auto* tweens = GetServices().Find<Engine::Tweens>();
    // Runs when the count ends, or at once when there is no animation. Below 100 it does nothing.
    // It captures the uncapped newValue, because target has lost the surplus.
    auto finish = [this, newValue, dinoNumber] {
        if (newValue < 100 || !_uiNavigator) {
            return;
        }
        // On this path _isEvolving stays set and the buttons stay shut; OnEnable clears the flag
        // when the menu returns.
        if (_uiNavigator->HasScreen(EScreen::NewSkinSelect)) {
            _uiNavigator->Open(EScreen::NewSkinSelect);
            return;
        }
        // No choice screen in this scene: the new creature (granted with the purchase) is
        // simply the player's, and the menu must not stay locked with nowhere to go.
        _isEvolving = false;
        for (const UiUpgradeData& u : _upgrades) {
            if (auto* button = RefComponent<Engine::UiButton>(u.UpgradeButton)) {
                // Only buttons with a further level reopen; those at their last level remain
                // closed.
                button->SetInteractable(u.CanUpgrade);
            }
        }
        SetFullscreenButtonInteractable(true);
        // Carries the surplus over to the next creature: 120 becomes 20% of dinoNumber + 1,
        // written without a count.
        UpdateEvolveStatus(0, newValue - 100, dinoNumber + 1, true);
    };
    if (!tweens || AnimationDuration() <= 0.f) {
        SetEvolveText(target);
        finish();
        return;
    }
    // Shows the starting value right away, so the previous number isn't left standing until the
    // tween's first step.
    SetEvolveText(oldValue);
    _evolveTween = tweens
                       ->Value(int64_t(oldValue), int64_t(target), AnimationDuration(),
                               [this](int64_t v) { SetEvolveText(int(v)); })
                       .SetEase(Engine::EEase::Linear)
                       .SetLink(Object())
                       .OnComplete(finish);
}

// Counts from the number now on screen, not from the last target. If a count from 10 to 20 is
// interrupted at 14 by a new value of 30, the next one runs from 14 to 30.
void UiMainMenu::UpdateHeroDamage(int newValue, bool immediately) {
    auto* text = RefComponent<Engine::UiText>(_damageStatus);
    // The displayed value is recorded at every step, even without a text widget, because the next
    // count starts from it.
    auto write = [this, text](int v) {
        _displayedDamage = v;
        if (text) {
            text->SetText(Engine::Format("{0}", v));
        }
    };
    _damageTween.Kill();
    auto* tweens = GetServices().Find<Engine::Tweens>();
    if (immediately || !tweens || AnimationDuration() <= 0.f) {
        write(newValue);
        return;
    }
    _damageTween = tweens
                       ->Value(int64_t(_displayedDamage), int64_t(newValue), AnimationDuration(),
                               [write](int64_t v) { write(int(v)); })
                       .SetEase(Engine::EEase::Linear)
                       .SetLink(Object());
}

void UiMainMenu::SetFullscreenButtonInteractable(bool state) {
    if (auto* button = RefComponent<Engine::UiButton>(_fullscreenButton)) {
        button->SetInteractable(state);
    }
}

// Switches the loading icon and locks or unlocks the button in one go. Entries that can't be
// upgraded are skipped, so ending the loading state never reopens a finished button.
void UiMainMenu::SetAdsLoading(bool state, EUpgrade type) {
    for (UiUpgradeData& u : _upgrades) {
        if ((type != EUpgrade::None && u.Type != type) || !u.CanUpgrade) {
            continue;
        }
        SetRefActive(u.AdsLoadingIcon, state);
        SetRefActive(u.AdsIcon, !state);
        // Locking always goes through. Unlocking is refused while a completed creature awaits its
        // choice of look, though the icons are still switched back.
        if (auto* button = RefComponent<Engine::UiButton>(u.UpgradeButton);
            button && !(_isEvolving && !state)) {
            button->SetInteractable(!state);
        }
    }
}

void UiMainMenu::AnimateButton(EUpgrade type) {
    UiUpgradeData* u = Find(type);
    auto* tweens = GetServices().Find<Engine::Tweens>();
    if (!u || !u->UpgradeButton || !tweens || !_uiConfig) {
        return;
    }
    // One handle serves all the buttons, so a pulse in progress is brought to its end before
    // another begins; otherwise the earlier button could be left enlarged.
    if (_upgradeBtnAnim.IsActive()) {
        _upgradeBtnAnim.Complete();
        _upgradeBtnAnim.Kill();
    }
    Engine::Transform& t = u->UpgradeButton.Get()->GetTransform();
    // Starts from normal size, so repeated purchases don't build on a half-finished scale.
    t.SetLocalScale(Engine::Vec3(1.f));
    Engine::Sequence s = tweens->CreateSequence();
    s.Insert(0.f, tweens->Scale(t, _uiConfig->BonusButtonMaxScale, _uiConfig->BonusButtonIncreaseDuration)
                      .SetEase(ToEase(_uiConfig->BonusButtonIncreaseEase)));
    // Inserted at the moment the growth ends: with durations of 0.1 and 0.2 the shrink runs from
    // 0.1 to 0.3.
    s.Insert(_uiConfig->BonusButtonIncreaseDuration,
             tweens->Scale(t, 1.f, _uiConfig->BonusButtonDecreaseDuration)
                 .SetEase(ToEase(_uiConfig->BonusButtonDecreaseEase)));
    _upgradeBtnAnim = s.SetUpdate(true).SetLink(Object());
}

void UiMainMenu::SetButtonInteractable(EUpgrade type, bool state) {
    // While a completed creature counts up to its choice of look the purchases stay shut: a
    // network change or a closed advertisement opening one would let a second purchase stop
    // that count, and the menu would wait for good for a choice that never opens.
    if (state && _isEvolving) {
        return;
    }
    if (UiUpgradeData* u = Find(type)) {
        if (auto* button = RefComponent<Engine::UiButton>(u->UpgradeButton)) {
            button->SetInteractable(state);
        }
    }
}

// Stores the flag only. The button itself changes when SetAdsLoading, SetButtonInteractable or the
// end of an evolution next acts on it.
void UiMainMenu::SetCanUpgrade(EUpgrade type, bool state) {
    if (UiUpgradeData* u = Find(type)) {
        u->SetCanUpgrade(state);
    }
}

void UiMainMenu::SetUpgradeNotification(EUpgrade type, bool state) {
    if (UiUpgradeData* u = Find(type)) {
        SetRefActive(u->UpgradeNotification, state);
    }
}

std::string UiMainMenu::EvolveStatusText() const {
    auto* text = RefComponent<Engine::UiText>(_evolveStatusText);
    return text ? text->Text() : std::string();
}

std::string UiMainMenu::DamageText() const {
    auto* text = RefComponent<Engine::UiText>(_damageStatus);
    return text ? text->Text() : std::string();
}

float UiMainMenu::EvolveStatusFill() const {
    auto* bar = RefComponent<Engine::UiImage>(_evolveStatusBar);
    return bar ? bar->FillAmount() : 0.f;
}

} // namespace Game::Ui
