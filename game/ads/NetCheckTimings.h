// The timing advertising reads from the timings configuration: how often the network state is
// checked. Filled from TimingsConfig when the game's configuration is bound.
#pragma once

namespace Game::Ads {

struct NetCheckTimings {
    float CheckNetConnectionDelay = 2.f; // seconds of real time

    template <class V> void Visit(V& v) {
        v("CheckNetConnectionDelay", CheckNetConnectionDelay, {.min = 0.1});
    }
};

} // namespace Game::Ads
