// The pedestal's turn: the picture narrows as it turns away (its width goes with the cosine of
// the turn) while a highlight slides across the pedestal's top the other way.
#include "game/ui/newskin/SkinPedestal.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/UiRect.h"
#include "game/ui/UiHelpers.h"

#include <cmath>

namespace Game::Ui {

void SkinPedestal::OnEnable() {
    _clock = _phase * _period;
    Apply();
}

void SkinPedestal::Update() {
    const auto* time = GetServices().Find<Engine::Time>();
    _clock += time ? time->UnscaledDeltaTime() : 0.f;
    Apply();
}

void SkinPedestal::Apply() {
    constexpr float kTwoPi = 6.2831853f;
    const float wave = std::sin(_clock / _period * kTwoPi);
    _angle = wave * _turn;
    const float radians = _angle * kTwoPi / 360.f;
    if (_picture) {
        Engine::Transform& t = _picture.Get()->GetTransform();
        t.SetLocalScale(Engine::Vec3(std::cos(radians), 1.f, 1.f));
    }
    if (auto* shine = RefComponent<Engine::UiRect>(_shine)) {
        const auto* parent = _shine.Get()->GetTransform().Parent();
        const auto* parentRect = parent ? parent->Object().GetComponent<Engine::UiRect>() : nullptr;
        const float halfWidth = parentRect ? parentRect->Rect().z * 0.32f : 80.f;
        const Engine::Vec2 at = shine->AnchoredPosition();
        shine->SetAnchoredPosition(Engine::Vec2(-std::sin(radians) * halfWidth, at.y));
    }
}

} // namespace Game::Ui
