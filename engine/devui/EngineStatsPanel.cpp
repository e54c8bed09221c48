// The model of the engine panel and its Dear ImGui drawing.
#include "engine/devui/EngineStatsPanel.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace Engine {

// Records frame times in a ring buffer and derives the last, average and worst frame from it, next
// to the scene list and time scale controls. Tick overwrites the oldest sample once the buffer is
// full; _next is the slot to write and _count the number of valid samples. Tick takes unscaled
// time, so the figures stay real while the game is slowed or paused. Draw only reads these results
// and passes button clicks to SetTimeScale and TogglePause.
void EngineStatsPanel::Tick(float unscaledDeltaTime) {
    _history[size_t(_next)] = unscaledDeltaTime * 1000.f;
    _next = (_next + 1) % HistoryLength;
    _count = std::min(_count + 1, HistoryLength);
}

std::vector<float> EngineStatsPanel::FrameHistoryMs() const {
    std::vector<float> out;
    out.reserve(size_t(_count));
    // Index of the oldest sample. Adding the length keeps the left side of % from going negative:
    // with a length of 5, _next 2 and _count 5, it gives (2 - 5 + 5) % 5 = 2, the slot to be
    // overwritten next.
    const int start = (_next - _count + HistoryLength) % HistoryLength;
    for (int i = 0; i < _count; ++i) {
        out.push_back(_history[size_t((start + i) % HistoryLength)]);
    }
    return out;
}

float EngineStatsPanel::LastFrameMs() const {
    // When _next has wrapped to 0, the newest sample is in the last slot.
    return _count == 0 ? 0.f : _history[size_t((_next - 1 + HistoryLength) % HistoryLength)];
}

float EngineStatsPanel::AverageFrameMs() const {
    const std::vector<float> h = FrameHistoryMs();
    return h.empty() ? 0.f : std::accumulate(h.begin(), h.end(), 0.f) / float(h.size());
}

float EngineStatsPanel::WorstFrameMs() const {
    const std::vector<float> h = FrameHistoryMs();
    return h.empty() ? 0.f : *std::max_element(h.begin(), h.end());
}

std::vector<EngineStatsPanel::SceneRow> EngineStatsPanel::SceneRows() const {
    std::vector<SceneRow> rows;
    // Without a scene manager the table simply has no rows.
    if (!_scenes) {
        return rows;
    }
    for (const auto& scene : _scenes->Scenes()) {
        rows.push_back({scene->Name(), scene->Objects().size(), scene.get() == _scenes->ActiveScene()});
    }
    return rows;
}

float EngineStatsPanel::TimeScale() const {
    return _time.TimeScale();
}

bool EngineStatsPanel::SetTimeScale(float scale) {
    // NaN, infinity and negative scales are refused and leave the current scale and pause state as
    // they were.
    if (!std::isfinite(scale) || scale < 0.f) {
        return false;
    }
    // Choosing a speed ends a pause. -1 can't be a scale accepted here, so it marks that there is
    // nothing to resume.
    _pausedFrom = -1.f;
    _time.SetTimeScale(scale);
    return true;
}

void EngineStatsPanel::TogglePause() {
    if (Paused()) {
        _time.SetTimeScale(_pausedFrom);
        _pausedFrom = -1.f;
    } else {
        // The scale is read before it is zeroed: pausing at 0.5 stores 0.5 and sets 0, and
        // resuming restores 0.5.
        _pausedFrom = _time.TimeScale();
        _time.SetTimeScale(0.f);
    }
}

void EngineStatsPanel::Draw() {
    const float average = AverageFrameMs();
    // The rate comes from the average, so 20 ms shows as 50 fps; an average of zero shows 0
    // instead of dividing by it.
    ImGui::Text("Frame %.2f ms   average %.2f ms (%.0f fps)   worst %.2f ms", double(LastFrameMs()),
                double(average), average > 0.f ? 1000.0 / double(average) : 0.0, double(WorstFrameMs()));
    const std::vector<float> history = FrameHistoryMs();
    if (!history.empty()) {
        // The plot's top is at least 40 ms, so small jitter looks small, and a worse frame
        // stretches the scale.
        ImGui::PlotLines("##frames", history.data(), int(history.size()), 0, nullptr, 0.f,
                         std::max(40.f, WorstFrameMs()), ImVec2(-1.f, 60.f));
    }
    ImGui::Separator();
    ImGui::Text("Time scale %.2f%s", double(TimeScale()), Paused() ? " (paused)" : "");
    for (size_t i = 0; i < TimeScalePresets.size(); ++i) {
        if (i > 0) {
            ImGui::SameLine();
        }
        char label[16];
        // %g drops trailing zeros, so 0.5 reads x0.5 and 1 reads x1.
        std::snprintf(label, sizeof label, "x%g", double(TimeScalePresets[i]));
        if (ImGui::Button(label)) {
            SetTimeScale(TimeScalePresets[i]);
        }
    }
    if (ImGui::Button(Paused() ? "Resume" : "Pause")) {
        TogglePause();
    }
    ImGui::Separator();
    // EndTable belongs inside the branch, since it may be called only when BeginTable returned
    // true.
    if (ImGui::BeginTable("scenes", 3, ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg)) {
        ImGui::TableSetupColumn("Scene");
        ImGui::TableSetupColumn("Objects");
        ImGui::TableSetupColumn("Active");
        ImGui::TableHeadersRow();
        for (const SceneRow& row : SceneRows()) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(row.name.c_str());
            ImGui::TableNextColumn();
            ImGui::Text("%zu", row.objects);
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(row.active ? "yes" : "");
        }
        ImGui::EndTable();
    }
}

} // namespace Engine
