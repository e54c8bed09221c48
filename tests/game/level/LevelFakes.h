// Stand-ins for the level controller's collaborators that record what the controller asked.
#pragma once

#include "engine/core/ObservableValue.h"
#include "engine/core/Signal.h"
#include "engine/scene/Transform.h"
#include "game/audio/IMusicPlayer.h"
#include "game/core/IGameController.h"
#include "game/core/ISceneManager.h"
#include "game/hero/IHeroFacade.h"
#include "game/input/IInputState.h"
#include "game/profiles/GameProfile.h"
#include "game/profiles/IGameProfileController.h"
#include "game/remote/IRemoteConfigsManager.h"
#include "game/ui/IConsentPrompt.h"
#include "game/ui/IUiHudView.h"
#include "game/ui/IUiVeilEffect.h"
#include "support/game/FakeLevelFlow.h"
#include "support/game/FakeProfileController.h"
#include "support/game/FakeRemoteConfigs.h"

#include <vector>

namespace LevelFakes {

using namespace Game;

// Fakes for the level controller tests: inputs are public fields that a test sets, and calls of
// interest are kept in counters or vectors that it reads back. They hold no game logic, and most
// other overrides do nothing or give a fixed answer. Signals live inside the fakes and are handed
// out by reference, so a test fires the very object the controller subscribed to, and a fake must
// outlive its subscribers.
struct FakeHero : Hero::IHeroFacade {
    Engine::Vec3 position{0.f};
    float progress = 0.f;
    // One entry per StopHero call, in order, so both a repeated call and a wrong flag show up.
    std::vector<bool> stopCalls;
    // These count calls and drop the arguments: SetDevolutionBehavior(false) raises devolutions
    // just as true does.
    int battleTargets = 0, devolutions = 0, overclockings = 0;
    Engine::Signal<int> dealt, diamonds;
    Engine::Signal<bool> overclockingEnded;

    float LevelProgress() const override { return progress; }
    // A reference must be returned and the fake has no transform to refer to, so a caller gets an
    // exception.
    Engine::Transform& Transform() const override { throw std::logic_error("no transform"); }
    Engine::Vec3 Position() const override { return position; }
    bool InRage() const override { return false; }
    bool InStun() const override { return false; }
    bool IsDead() const override { return false; }
    void Jump(Engine::Vec3) override {}
    void ConsumeItem(int, int) override {}
    void ConsumeBonusItem(int) override {}
    void DecreaseExperience(float) override {}
    void IncreaseRage(int) override {}
    float GetModelHeight() const override { return 1.f; }
    void TakeDamage(float) override {}
    void InvertSpeed(float, float, float) override {}
    void SetBattleTarget(Engine::Vec3) override { ++battleTargets; }
    void SetDevolutionBehavior(bool) override { ++devolutions; }
    void SetOverclockingBehavior() override { ++overclockings; }
    void SetWallsFinishBehavior(bool) override {}
    float GetCurrentStageHealth() const override { return 0.f; }
    void SwitchRageState(bool) override {}
    void SwitchIceBridgeWalkEffect(bool) override {}
    void SetWallStun() override {}
    void StopHero(bool isStop) override { stopCalls.push_back(isStop); }
    void ReplaceCurrentSkinToAdvanced() override {}
    Engine::Signal<int>& OnDealtEnemyDamage() override { return dealt; }
    Engine::Signal<bool>& OnOverclockingEnded() override { return overclockingEnded; }
    Engine::Signal<int>& OnPickedUpDiamond() override { return diamonds; }
};

// Passes true to the base, so the remote values are ready from the start and the exchange tests
// need not say so. A test of late values sets ready to false before Make.
struct FakeRemote : TestSupport::FakeRemoteConfigs {
    FakeRemote() : FakeRemoteConfigs(true) { sensitivity = 1.f; }
};

using FakeGameController = TestSupport::FakeGameController;

using FakeSceneManager = TestSupport::FakeSceneManager;

using FakeProfileController = TestSupport::FakeProfileController;

// Show finishes within the call, so code waiting for the veil goes on at once. The check is needed
// because calling an empty std::function throws. Only Hide is counted.
struct FakeVeil : Ui::IUiVeilEffect {
    int hides = 0;
    void Show(std::function<void()> onComplete) override {
        if (onComplete) {
            onComplete();
        }
    }
    void Hide() override { ++hides; }
};

// Showing the window merely counts; the player's answer is the test firing confirm, and the
// profile is left alone.
struct FakeConsent : Ui::IConsentPrompt {
    int shown = 0;
    Engine::Signal<> confirm;
    void ShowPrompt() override { ++shown; }
    Engine::Signal<>& OnConfirm() override { return confirm; }
};

// Keeps the track and the loop flag in separate lists, so the order between a Play and a SetLoop
// call is not recorded. The second argument of Play is dropped.
struct FakeMusic : Audio::IMusicPlayer {
    std::vector<EMusic> played;
    std::vector<bool> loops;
    void Play(EMusic type, bool) override { played.push_back(type); }
    void Stop() override {}
    void SetLoop(bool state) override { loops.push_back(state); }
    void SetMute(bool) override {}
};

// Steering stays at zero and the button map is empty unless a test fills it. Counters rather than
// a flag let a test catch a second disable at the end of a level.
struct FakeInput : Input::IInputState {
    int enabled = 0, disabled = 0;
    ButtonMap buttons;
    Engine::Vec2 Direction() const override { return {}; }
    Engine::Vec2 FixedDirection() const override { return {}; }
    const ButtonMap& Buttons() const override { return buttons; }
    void EnableJoystick() override { ++enabled; }
    void DisableJoystick() override { ++disabled; }
    void EnableButton(EInputAction) override {}
};

// The part of an UpdateProgressBar call that tests compare: the level index as passed and the two
// settings.
struct ProgressBarCall {
    int levelNum;
    ESettingType current, next;
};

struct FakeHud : Ui::IUiHudView {
    std::vector<ProgressBarCall> progressBar;
    Engine::Signal<> skip;
    Engine::Signal<>& OnSkipLevelClick() override { return skip; }
    void HideAll() override {}
    void Show(const std::vector<EHudElement>&) override {}
    void SetMoneyValue(std::int64_t) override {}
    void AddMoneyValue(int) override {}
    void SetLevelValue(const std::string&) override {}
    void SetRageRate(float) override {}
    void SetRageActive(bool) override {}
    void SetProgressValue(const std::string&) override {}
    void SetProgressActive(int) override {}
    void SetProgressFromIcon(const std::string&) override {}
    void SetProgressToIcon(const std::string&) override {}
    void SetDamage(int) override {}
    void SetScoreMultiplier(float) override {}
    void SetLevelCoins(int) override {}
    // The completion callback is dropped and never run, so nothing that the controller hangs on
    // the end of the bar's animation happens with this fake.
    void UpdateProgressBar(int levelNum, ESettingType currSetting, ESettingType nextSetting,
                           std::function<void()>, bool) override {
        progressBar.push_back({levelNum, currSetting, nextSetting});
    }
    void PlayProgressBarNextLevel() override {}
};

} // namespace LevelFakes
