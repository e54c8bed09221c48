// The background music: one track at a time, cross-faded through silence on real time.
#pragma once

#include "game/vocabulary/Enumerations.h"

namespace Game::Audio {

class IMusicPlayer {
public:
    virtual ~IMusicPlayer() = default;
    // Picks a random track of the kind; with onlySwitch it is only put in place, not started.
    virtual void Play(EMusic type, bool onlySwitch = false) = 0;
    virtual void Stop() = 0;
    virtual void SetLoop(bool state) = 0;
    virtual void SetMute(bool state) = 0;
};

} // namespace Game::Audio
