// Sampling real frame times and writing the rate.
#include "game/dev/FpsCounter.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/ui/UiText.h"

#include <cmath>
#include <numeric>

namespace Game::Dev {

void FpsCounter::AddSample(float frameTime) {
    if (int(_samples.size()) < SampleCount) {
        _samples.push_back(frameTime);
    } else {
        _samples[size_t(_index)] = frameTime;
    }
    // The index also advances while the ring fills, so after the 30th sample it is back at 0, the
    // oldest entry, which the 31st overwrites.
    _index = (_index + 1) % SampleCount;
    _text = std::to_string(FramesPerSecond()) + " FPS";
    if (auto* text = _label ? _label.Get()->GetComponent<Engine::UiText>() : nullptr) {
        text->SetText(_text);
    }
}

int FpsCounter::FramesPerSecond() const {
    if (_samples.empty()) {
        return 0;
    }
    // Averages times, not rates, so slow frames weigh in full: 0.01 s and 0.03 s give a mean of
    // 0.02 s and 50 FPS, where averaging the rates 100 and 33 would give about 67.
    const float mean = std::accumulate(_samples.begin(), _samples.end(), 0.f) / float(_samples.size());
    return mean > 0.f ? int(std::lround(1.f / mean)) : 0;
}

void FpsCounter::Update() {
    // Real time: a paused game (time scale 0) still draws its frames.
    if (const auto* time = GetServices().Find<Engine::Time>()) {
        AddSample(time->UnscaledDeltaTime());
    }
}

} // namespace Game::Dev
