// Application-wide engine settings made once at start-up: the tweening capacity, haptic
// feedback and the target frame rate.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Services.h"

namespace Game::Core {

class Bootstrap final : public Engine::IInitializable {
public:
    static constexpr int kTweenCapacity = 500;
    static constexpr int kSequenceCapacity = 50;
    static constexpr int kTargetFrameRate = 60;

    explicit Bootstrap(Engine::Services& services) : _services(services) {}
    void Initialize() override;

private:
    Engine::Services& _services;
};

} // namespace Game::Core
