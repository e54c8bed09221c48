// How an object on the track looks to a player deciding where to steer: something to run into
// (food, crystals, a good gate) or something to keep away from (a trap, a wall too strong to
// break). Track object components implement it; the autoplay bot reads it to choose a lane.
#pragma once

#include "engine/core/Math.h"

namespace Game::Hero {
class IHeroFacade;
}

namespace Game::Gameplay {

class ITrackObjectHint {
public:
    virtual ~ITrackObjectHint() = default;
    // Centre of the part of the object the hero touches, in world space.
    virtual Engine::Vec3 HintPosition() const = 0;
    // Half of its width across the track, in metres.
    virtual float HintHalfWidth() const = 0;
    // Above 0: worth running into, the larger the better; below 0: keep away; 0: harmless.
    // Asked with the hero as it is now, so a wall the hero could break may be worth hitting.
    virtual float HintValue(const Hero::IHeroFacade& hero) const = 0;
    // False once the object has done its one job (eaten, broken, passed), and while its object
    // is inactive in the hierarchy.
    virtual bool HintActive() const = 0;
};

} // namespace Game::Gameplay
