// The level-file autoplay's finger: held on the screen and swayed gently left and right through
// the pointer feed, exactly as a player's drag arrives, keeping the hero between the borders.
#pragma once

#include "game/input/IPointerSource.h"

namespace Game::Autoplay {

class SwaySteering {
public:
    // swayWidth: how far (share of the screen width) the finger swings either side of centre;
    // period: seconds for one full swing there and back.
    explicit SwaySteering(Input::IPointerInjector& feed, float swayWidth = 0.06f, float period = 3.f)
        : _feed(feed), _swayWidth(swayWidth), _period(period) {}

    // Once per frame, with the frame's real time.
    void Update(float deltaTime);
    // Lifts the finger (the level ended).
    void Stop();
    // Puts the finger down at once (the start tap of a level).
    void Tap();

private:
    Input::IPointerInjector& _feed;
    float _swayWidth;
    float _period;
    float _time = 0.f;
    bool _touching = false;
};

} // namespace Game::Autoplay
