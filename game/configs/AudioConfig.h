// Placeholder for the sound and music record until the audio code brings its own fields.
#pragma once

namespace Game::Configs {

struct AudioConfig {
    template <class V> void Visit(V&) {}
};

} // namespace Game::Configs
