// Extra vertical acceleration on the rigid body of its object (negative pulls down), e.g. so a
// thrown or falling piece drops faster than plain gravity would take it.
#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Rigidbody;
}

namespace Game::Traps {

class GravityAddon final : public Engine::Component {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::FixedUpdate;
    template <class V> void Visit(V& v) { v("_addon", _addon); }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    float _addon = 0.f; // units per second squared along world up
    Engine::Rigidbody* _rigidbody = nullptr;
};

} // namespace Game::Traps
