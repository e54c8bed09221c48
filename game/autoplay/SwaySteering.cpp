// The sway of the autoplay finger.
#include "game/autoplay/SwaySteering.h"

#include <cmath>
#include <numbers>

namespace Game::Autoplay {

void SwaySteering::Tap() {
    _time = 0.f;
    _touching = true;
    _feed.InjectDown(0.5f);
}

void SwaySteering::Stop() {
    if (_touching) {
        _feed.InjectUp();
        _touching = false;
    }
}

void SwaySteering::Update(float deltaTime) {
    // After Stop, the next update only puts the finger down; the sway starts one call later.
    if (!_touching) {
        Tap();
        return;
    }
    _time += deltaTime;
    // With the defaults, 0.75 s is a quarter swing, so the finger is at 0.56.
    const float phase = 2.f * std::numbers::pi_v<float> * _time / _period;
    _feed.InjectMove(0.5f + _swayWidth * std::sin(phase));
}

} // namespace Game::Autoplay
