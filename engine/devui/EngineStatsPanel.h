// The first developer panel: frame times (last, average, worst, a graph), the loaded scenes
// with their object counts, and the time scale (presets and pause), so a developer can slow
// the game down to look at something.
#pragma once

#include "engine/devui/IDevPanel.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {

class SceneManager;
class Time;

class EngineStatsPanel final : public IDevPanel {
public:
    static constexpr int HistoryLength = 120;
    static constexpr std::array<float, 6> TimeScalePresets{0.f, 0.1f, 0.25f, 0.5f, 1.f, 2.f};

    EngineStatsPanel(Time& time, SceneManager* scenes) : _time(time), _scenes(scenes) {}

    std::string Name() const override { return "Engine"; }
    void Tick(float unscaledDeltaTime) override;
    void Draw() override;

    // The model, in milliseconds; zero before the first frame.
    float LastFrameMs() const;
    float AverageFrameMs() const;
    float WorstFrameMs() const;
    // Oldest first, at most HistoryLength.
    std::vector<float> FrameHistoryMs() const;

    struct SceneRow {
        std::string name;
        size_t objects = 0;
        bool active = false;
    };
    std::vector<SceneRow> SceneRows() const;

    float TimeScale() const;
    // Negative or non-finite scales are refused (the clock would run backwards or stop for good).
    bool SetTimeScale(float scale);
    // Pause keeps the scale from before, so that resuming gives it back.
    void TogglePause();
    bool Paused() const { return _pausedFrom >= 0.f; }

private:
    Time& _time;
    SceneManager* _scenes;
    std::array<float, HistoryLength> _history{};
    int _count = 0; // frames recorded, capped at HistoryLength
    int _next = 0;  // where the next frame goes
    float _pausedFrom = -1.f;
};

} // namespace Engine
