#include "game/ui/effects/UiConfetti.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

#include <cmath>

namespace Game::Ui {

namespace {
// A fixed scatter in 0..1 per piece and channel (no random draw: a replayed run looks the same).
float Scatter(int index, int channel) {
    const float v = std::sin(float(index) * 12.9898f + float(channel) * 78.233f) * 43758.5453f;
    return v - std::floor(v);
}
} // namespace

UiConfetti::Place UiConfetti::PlaceOf(int index, float t, float width, float height) const {
    const float margin = 60.f;
    const float speed = _fallSpeed * (0.7f + 0.6f * Scatter(index, 0));
    const float travel = height + 2.f * margin;
    // Spread over the whole fall from the first frame, so the screen does not wait for the rain.
    const float start = Scatter(index, 1) * travel;
    Place p;
    p.y = std::fmod(start + speed * t, travel) - margin;
    const float column = (Scatter(index, 2) - 0.5f) * width;
    const float rate = 1.2f + 1.4f * Scatter(index, 3);
    p.x = column + _sway * std::sin(rate * t + 6.2831853f * Scatter(index, 4));
    p.degrees = (Scatter(index, 5) < 0.5f ? -1.f : 1.f) * (120.f + 240.f * Scatter(index, 6)) * t;
    return p;
}

void UiConfetti::Collect() {
    if (_collected) {
        return;
    }
    _collected = true;
    for (Engine::Transform* child : GetTransform().Children()) {
        if (auto* rect = child->Object().GetComponent<Engine::UiRect>()) {
            _pieces.push_back(rect);
            _images.push_back(child->Object().GetComponent<Engine::UiImage>());
        }
    }
}

void UiConfetti::OnEnable() {
    Collect();
    _elapsed = 0.f;
    Update();
}

void UiConfetti::Update() {
    if (const auto* time = GetServices().Find<Engine::Time>()) {
        _elapsed += time->UnscaledDeltaTime();
    }
    auto* own = Object().GetComponent<Engine::UiRect>();
    const Engine::Vec4 area = own ? own->Rect() : Engine::Vec4(0.f, 0.f, 1080.f, 1920.f);
    for (size_t i = 0; i < _pieces.size(); ++i) {
        const Place p = PlaceOf(int(i), _elapsed, area.z, area.w);
        // Pieces hang from the container's top centre (anchor and pivot at the top middle).
        _pieces[i]->SetAnchoredPosition({p.x, p.y});
        if (_images[i]) {
            _images[i]->SetRotation(p.degrees);
        }
    }
}

} // namespace Game::Ui
