// A slow-down trap's designer data: its size class picks the damage and rage it deals. The
// trap's gameplay comes with the traps' own work; until then the component only carries it.
#pragma once

#include "engine/scene/Component.h"
#include "game/configs/ETrapSize.h"

namespace Game::Traps {

class SlowDownTrap : public Engine::Component {
public:
    VersionUtilities::ETrapSize TrapSize() const { return _trapSize; }

    template <class V> void Visit(V& v) { v("TrapSize", _trapSize); }

private:
    VersionUtilities::ETrapSize _trapSize = VersionUtilities::ETrapSize::Small;
};

} // namespace Game::Traps
