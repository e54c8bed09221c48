// Remote values set by hand, for tests of the systems that read them. Every field starts at the
// game's own default, so a test changes only what it is about; they are not ready until a test
// says so, as at start-up before the fetch has answered.
#pragma once

#include "engine/core/ObservableValue.h"
#include "game/remote/IRemoteConfigsManager.h"
#include "game/remote/RemoteConfigsManager.h"

namespace TestSupport {

struct FakeRemoteConfigs : Game::Remote::IRemoteConfigsManager {
    using Defaults = Game::Remote::RemoteConfigsManager;

    bool rage = Defaults::DefaultRageActivated;
    bool death = Defaults::DefaultDeathActivated;
    bool remoteCamera = Defaults::DefaultRemoteMainCamera;
    int32_t firstAdsLevel = Defaults::DefaultFirstAdsLevel;
    float sensitivity = Defaults::DefaultJoystickSensitivity;
    float speed = Defaults::DefaultMultiplier;
    float rageMultiplier = Defaults::DefaultMultiplier;
    float startHealth = Defaults::DefaultMultiplier;
    Game::ESettingType firstSetting = Defaults::DefaultFirstSetting;
    Engine::ObservableValue<bool> ready;

    explicit FakeRemoteConfigs(bool isReady = false) : ready(isReady) {}

    bool IsRageActivated() const override { return rage; }
    bool IsDeathActivated() const override { return death; }
    bool RemoteMainCameraActive() const override { return remoteCamera; }
    int32_t FirstAdsLevel() const override { return firstAdsLevel; }
    float JoystickSensitivity() const override { return sensitivity; }
    float HeroSpeedMultiplier() const override { return speed; }
    float RageMultiplier() const override { return rageMultiplier; }
    float HeroStartHealthMultiplier() const override { return startHealth; }
    Game::ESettingType FirstSetting() const override { return firstSetting; }
    const Engine::ObservableValue<bool>& IsRemoteConfigsReady() const override { return ready; }
};

} // namespace TestSupport
