// A camera on a scene object: the view comes from the object's world pose (looking along +z),
// the projection from a vertical field of view. The renderer uses the first enabled camera
// unless code gave it a view override (Renderer::SetViewOverride), which virtual cameras use.
#pragma once

#include "engine/render/RenderWorld.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera : public Component {
public:
    template <class V> void Visit(V& v) {
        v("fieldOfView", FieldOfView, {.min = 1, .max = 179});
        v("near", Near, {.min = 0.001});
        v("far", Far, {.min = 0.01});
    }

    float FieldOfView = 50.f; // vertical, degrees
    float Near = 0.3f;
    float Far = 400.f;

protected:
    void OnEnable() override { JoinRenderWorld(*this, true); }
    void OnDisable() override { JoinRenderWorld(*this, false); }
};

} // namespace Engine
