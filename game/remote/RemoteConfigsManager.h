// Keeps the remote tuning values: built-in defaults until the remote source delivers, then the
// delivered values that pass their checks. A refused value is named in a warning and the
// default stays.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/remote/IRemoteConfigSource.h"
#include "game/remote/IRemoteConfigsManager.h"

#include <optional>
#include <string_view>

namespace Game::Remote {

class RemoteConfigsManager final : public IRemoteConfigsManager,
                                   public Engine::IInitializable,
                                   public Engine::IDisposable,
                                   public Engine::ITickable {
public:
    // baseHealthPointsRate: the hero's start health as a share of a skin's maximum; the start
    // multiplier must keep their product below 1 or the hero would evolve before the start.
    RemoteConfigsManager(IRemoteConfigSource& source, float baseHealthPointsRate);

    bool IsRageActivated() const override { return _isRageActivated; }
    bool IsDeathActivated() const override { return _isDeathActivated; }
    bool RemoteMainCameraActive() const override { return _remoteMainCameraActive; }
    int32_t FirstAdsLevel() const override { return _firstAdsLevel; }
    float JoystickSensitivity() const override { return _joystickSensitivity; }
    float HeroSpeedMultiplier() const override { return _heroSpeedMultiplier; }
    float RageMultiplier() const override { return _rageMultiplier; }
    float HeroStartHealthMultiplier() const override { return _heroStartHealthMultiplier; }
    ESettingType FirstSetting() const override { return _firstSetting; }
    const Engine::ObservableValue<bool>& IsRemoteConfigsReady() const override {
        return _isRemoteConfigsReady;
    }

    void Initialize() override;
    void Dispose() override;
    void Tick() override;

    static constexpr bool DefaultRageActivated = true;
    static constexpr bool DefaultDeathActivated = true;
    static constexpr bool DefaultRemoteMainCamera = false;
    static constexpr int32_t DefaultFirstAdsLevel = 2;
    static constexpr float DefaultJoystickSensitivity = 850.f;
    static constexpr float DefaultMultiplier = 1.f;
    static constexpr ESettingType DefaultFirstSetting = ESettingType::Jungle;

private:
    void Apply();
    bool ReadBool(std::string_view key, bool fallback) const;
    int32_t ReadInt(std::string_view key, int32_t fallback, int32_t min, int32_t max) const;
    // max is exclusive when maxExclusive is set.
    float ReadFloat(std::string_view key, float fallback, float min, float max,
                    bool maxExclusive = false) const;
    ESettingType ReadSetting(std::string_view key, ESettingType fallback) const;

    IRemoteConfigSource& _source;
    float _maxStartHealthMultiplier;
    bool _isRageActivated = DefaultRageActivated;
    bool _isDeathActivated = DefaultDeathActivated;
    bool _remoteMainCameraActive = DefaultRemoteMainCamera;
    int32_t _firstAdsLevel = DefaultFirstAdsLevel;
    float _joystickSensitivity = DefaultJoystickSensitivity;
    float _heroSpeedMultiplier = DefaultMultiplier;
    float _rageMultiplier = DefaultMultiplier;
    float _heroStartHealthMultiplier = DefaultMultiplier;
    ESettingType _firstSetting = DefaultFirstSetting;
    Engine::ObservableValue<bool> _isRemoteConfigsReady{false};
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Remote
