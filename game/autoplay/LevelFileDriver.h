// The autoplay of a level file played by itself (a test level with no main menu): when the
// level has loaded it taps the screen to start it, then holds a finger down and sways it, and
// lifts the finger when the level ends. The game proper is played by AutoplayBot, which presses
// the menu's buttons; only one of the two runs for a launch, so they never share a finger. Every
// touch goes through the pointer injector, so the game sees exactly what a finger would give it.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/autoplay/SwaySteering.h"

#include <functional>

namespace Game::Core {
class LevelEvents;
}

namespace Game::Autoplay {

class LevelFileDriver final : public Engine::IInitializable,
                              public Engine::ITickable,
                              public Engine::IDisposable {
public:
    // startDelay: seconds of real time between the level's load and the start tap, so that
    // the menu in front of the level is up when the tap arrives.
    LevelFileDriver(Input::IPointerInjector& injector, Core::LevelEvents& levelEvents,
                    float startDelay = 0.5f);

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
    Input::IPointerInjector& _injector;
    Core::LevelEvents& _levelEvents;
    SwaySteering _steering;
    float _startDelay;
    float _waited = 0.f;
    EPhase _phase = EPhase::WaitingForLevel;
    std::function<float()> _frameTime;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace Game::Autoplay
