// Fill width from the rate (clamped: a negative health shows an empty bar), label switch.
#include "game/hero/HeroEvolveBar.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraPose.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Game::Hero {

void HeroEvolveBar::MeasureFill() {
    if (!_measured && _fill) {
        _measured = true;
        _fullWidth = _fill.Get()->GetTransform().LocalScale().x;
    }
}

void HeroEvolveBar::Awake() {
    // Shows what was set while the bar was hidden (an empty bar with EVOLVE when nothing was).
    SetMaxState(_maxState);
    SetRate(_rate);
}

void HeroEvolveBar::LateUpdate() {
    auto* brain = GetServices().Find<Engine::CameraBrain>();
    if (!brain || !brain->Output().valid) {
        return;
    }
    // The bar's face is its -z side: its +z points away from the eye.
    const Engine::Vec3 away = GetTransform().Position() - brain->Output().pose.position;
    GetTransform().SetRotation(Engine::LookRotation(away));
}

void HeroEvolveBar::SetRate(float rate) {
    MeasureFill();
    _rate = _maxState ? 1.f : std::clamp(rate, 0.f, 1.f);
    if (_fill) {
        Engine::Transform& fill = _fill.Get()->GetTransform();
        Engine::Vec3 scale = fill.LocalScale();
        scale.x = _fullWidth * _rate;
        fill.SetLocalScale(scale);
        // Left-aligned: the fill grows to the right from the bar's left edge.
        Engine::Vec3 position = fill.LocalPosition();
        position.x = -_fullWidth * (1.f - _rate) / 2.f;
        fill.SetLocalPosition(position);
    }
}

void HeroEvolveBar::SetMaxState(bool state) {
    _maxState = state;
    if (_evolveLabel) {
        _evolveLabel.Get()->SetActive(!state);
    }
    if (_maxLabel) {
        _maxLabel.Get()->SetActive(state);
    }
    if (state) {
        SetRate(1.f);
    }
}

void HeroEvolveBar::SetActive(bool active) {
    Object().SetActive(active);
}

void HeroEvolveBar::SetHeight(float height) {
    Engine::Vec3 position = GetTransform().LocalPosition();
    position.y = height + _heightOffset;
    GetTransform().SetLocalPosition(position);
}

} // namespace Game::Hero
