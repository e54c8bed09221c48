// What a program asks of the engine runtime: the shell (headless or a window, its size, the
// frame limit and screenshot) and which of the optional systems it runs. A tool that only
// draws a scene switches the simulation off; the game runs everything.
#pragma once

#include "engine/core/Math.h"
#include "engine/platform/Application.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine {

struct RuntimeOptions {
    ApplicationOptions shell; // window or headless, size, frame limit, screenshot, content folder
    bool input = true;        // pointer, touches and keys from the shell's events
    bool physics = true;
    bool cameraBrain = true; // virtual cameras; the renderer draws through the live one
    bool ui = true;          // the interface system and, with a window, its overlay renderer
    bool audio = true;       // the device opens only with a window (headless runs stay silent)
    bool devUi = true;       // the F9 overlay, with a window
    bool tweens = true;
    uint64_t tweenSeed = 0;
    // The run's generator for random looks (debris, jitter): seeded, so a run can be replayed.
    uint64_t randomSeed = 0;
    std::optional<Vec4> safeArea; // pixels of the drawable; none: the whole screen
    // The scene shown first: with a window, the interface pictures it names are decoded on
    // worker threads while the window and the GL driver start. Empty: none ahead.
    std::filesystem::path firstScene;

    // Drawing and animation only, for tools that show a scene or model at rest.
    void DrawOnly() { input = physics = cameraBrain = ui = audio = devUi = tweens = false; }
};

} // namespace Engine
