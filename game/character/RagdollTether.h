// Keeps a loose part of a rag doll (a leg, a tail) with the body it hangs from. The physics has
// no joints, so each step the part's body is steered back to where it sat on its anchor, with
// some give: the part trails and flops as the rag doll tumbles, but never flies off on its own.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace Engine {
class Rigidbody;
}

namespace Game::Character {

class RagdollTether final : public Engine::Component {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::FixedUpdate;
    template <class V> void Visit(V& v) {
        v("_anchor", _anchor, {.required = true});
        v("_stiffness", _stiffness, {.min = 0});
        v("_maxCorrection", _maxCorrection, {.min = 0});
    }

    // Where the part should be now: its place on the anchor when the rag doll was built.
    Engine::Vec3 RestPosition() const;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    Engine::Rigidbody* Body() const;
    Engine::Rigidbody* AnchorBody() const;

    Engine::ObjectRef _anchor;     // object with the anchor's Rigidbody
    float _stiffness = 12.f;       // per second: the share of the gap closed
    float _maxCorrection = 6.f;    // metres per second the pull may add
    Engine::Vec3 _restOffset{0.f}; // in the anchor's space
    bool _started = false;
};

} // namespace Game::Character
