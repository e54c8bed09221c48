// The autoplay life cycle: level loaded, a start tap, steering, the finger lifted at the end.
#include "game/autoplay/LevelFileDriver.h"

#include "game/core/LevelEvents.h"

namespace Game::Autoplay {

LevelFileDriver::LevelFileDriver(Input::IPointerInjector& injector, Core::LevelEvents& levelEvents,
                                 float startDelay)
    : _injector(injector), _levelEvents(levelEvents), _steering(injector), _startDelay(startDelay) {}

void LevelFileDriver::Initialize() {
    _subscriptions += _levelEvents.OnLevelLoaded.Subscribe([this] {
        // A restart or the next level: lift a finger still down from the last one first.
        _steering.Stop();
        _waited = 0.f;
        _phase = EPhase::WaitingToTap;
    });
    _subscriptions += _levelEvents.OnLevelStarted.Subscribe([this] {
        // Started by the tap (or by anything else): steer from now on.
        if (_phase != EPhase::WaitingForLevel) {
            _phase = EPhase::Steering;
        }
    });
    _subscriptions += _levelEvents.OnLevelEnded.Subscribe([this](bool) {
        _steering.Stop();
        _phase = EPhase::WaitingForLevel;
    });
}

void LevelFileDriver::Tick() {
    Update(_frameTime ? _frameTime() : 1.f / 60.f);
}

void LevelFileDriver::Update(float deltaTime) {
    switch (_phase) {
    case EPhase::WaitingForLevel:
        return;
    case EPhase::WaitingToTap:
        _waited += deltaTime;
        if (_waited >= _startDelay) {
            // A tap is a touch and a release; the release comes on the next frame so that
            // whatever reads the pointer sees the touch go down.
            _steering.Tap();
            _phase = EPhase::Tapped;
        }
        return;
    case EPhase::Tapped:
        _steering.Stop();
        // If the tap started nothing (no menu yet), tap again after the delay.
        _waited = 0.f;
        _phase = EPhase::WaitingToTap;
        return;
    case EPhase::Steering:
        // The first update puts the finger down where the sway starts, then it sways.
        _steering.Update(deltaTime);
        return;
    }
}

} // namespace Game::Autoplay
