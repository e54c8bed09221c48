// The developer frame-rate display: frames per second from the mean of the last 30 real frame
// times, as a whole number.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

#include <string>
#include <vector>

namespace Game::Dev {

class FpsCounter final : public Engine::Component {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::Update;
    static constexpr int SampleCount = 30;

    // One frame's real duration; the label's text after it.
    void AddSample(float frameTime);
    // 0 before the first sample (or when every sample was 0).
    int FramesPerSecond() const;
    const std::string& Label() const { return _text; }

    template <class V> void Visit(V& v) { v("_label", _label, {.required = true}); }

protected:
    void Awake() override { _samples.reserve(SampleCount); }
    void Update() override;

private:
    Engine::ObjectRef _label;
    std::vector<float> _samples; // a ring once full
    int _index = 0;              // where the next sample goes
    std::string _text;
};

} // namespace Game::Dev
