// A finger held on the screen and swayed gently left and right through the pointer feed,
// exactly as a player's drag arrives, keeping the hero between the borders of a test track.
#pragma once

#include "game/input/IPointerSource.h"

#include <cmath>
#include <numbers>

namespace Game::HeroTest {

class SwayingFinger {
public:
    // swayWidth: how far (share of the screen width) the finger swings either side of centre;
    // period: seconds for one full swing there and back.
    explicit SwayingFinger(Input::IPointerInjector& feed, float swayWidth = 0.06f, float period = 3.f)
        : _feed(feed), _swayWidth(swayWidth), _period(period) {}

    // Once per frame, with the frame's time: the first call puts the finger down.
    void Update(float deltaTime) {
        if (!_touching) {
            _touching = true;
            _feed.InjectDown(0.5f);
            return;
        }
        _time += deltaTime;
        const float phase = 2.f * std::numbers::pi_v<float> * _time / _period;
        _feed.InjectMove(0.5f + _swayWidth * std::sin(phase));
    }

private:
    Input::IPointerInjector& _feed;
    float _swayWidth;
    float _period;
    float _time = 0.f;
    bool _touching = false;
};

} // namespace Game::HeroTest
