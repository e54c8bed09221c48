// The unattended player of --autoplay: when a level has loaded it taps the screen to start it
// (as a player taps the main menu), then holds a finger down and steers with the autoplay
// sway, and lifts the finger when the level ends. Every touch goes through the pointer
// injector, so the game sees exactly what a player's finger would give it. A fuller bot can
// replace the steering and keep this life cycle.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/input/AutoplaySteering.h"

#include <functional>

namespace Game::Core {
class LevelEvents;
}

namespace Game::Input {

class AutoplayDriver final : public Engine::IInitializable,
                             public Engine::ITickable,
                             public Engine::IDisposable {
public:
    // startDelay: seconds of real time between the level's load and the start tap, so that
    // the menu in front of the level is up when the tap arrives.
    AutoplayDriver(IPointerInjector& injector, Core::LevelEvents& levelEvents, float startDelay = 0.5f);

    void Initialize() override;
    void Tick() override;
    void Dispose() override { _subscriptions.Clear(); }

    // Real time of the frame; Tick reads it from the engine's clock when there is one.
    void Update(float deltaTime);

    enum class EPhase { WaitingForLevel, WaitingToTap, Tapped, Steering };
    EPhase Phase() const { return _phase; }

    // Who reads the frame time in Tick (the application's clock); unset, Tick uses 1/60 s.
    void SetFrameTime(std::function<float()> frameTime) { _frameTime = std::move(frameTime); }

private:
    IPointerInjector& _injector;
    Core::LevelEvents& _levelEvents;
    AutoplaySteering _steering;
    float _startDelay;
    float _waited = 0.f;
    EPhase _phase = EPhase::WaitingForLevel;
    std::function<float()> _frameTime;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace Game::Input
