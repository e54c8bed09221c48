// Frame-rate settings of the authoring tool; the game itself fixes its frame rate at start-up.
#pragma once

namespace Game::Configs {

struct EditorConfig {
    bool CapFPS = false;
    int TargetFPS = 60;

    template <class V> void Visit(V& v) {
        v("CapFPS", CapFPS);
        v("TargetFPS", TargetFPS, {.min = 1});
    }
};

} // namespace Game::Configs
