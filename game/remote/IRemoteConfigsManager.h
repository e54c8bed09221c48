// The tuning values a remote service may change per player, with their built-in defaults, and
// the flag that says the remote values have been applied.
#pragma once

#include "engine/core/ObservableValue.h"
#include "game/vocabulary/GenerationKinds.h"

#include <cstdint>

namespace Game::Remote {

class IRemoteConfigsManager {
public:
    virtual ~IRemoteConfigsManager() = default;

    virtual bool IsRageActivated() const = 0;
    virtual bool IsDeathActivated() const = 0;
    virtual bool RemoteMainCameraActive() const = 0;
    virtual int32_t FirstAdsLevel() const = 0;
    virtual float JoystickSensitivity() const = 0;
    virtual float HeroSpeedMultiplier() const = 0;
    virtual float RageMultiplier() const = 0;
    virtual float HeroStartHealthMultiplier() const = 0;
    virtual ESettingType FirstSetting() const = 0;

    // False until remote values have been applied once; notifies only that one change.
    virtual const Engine::ObservableValue<bool>& IsRemoteConfigsReady() const = 0;
};

} // namespace Game::Remote
