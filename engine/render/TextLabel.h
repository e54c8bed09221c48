// Text in the world (multiplier labels on walls and plates), drawn from a signed-distance font
// with an outline so it stays readable on any background. Centred on the object, in its x-y
// plane facing -z (towards a camera behind the track), or turned to the camera (billboard).
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {

class TextLabel : public Component, public RenderWorldEntry {
public:
    template <class V> void Visit(V& v) {
        v("text", Text);
        v("height", Height, {.min = 0.01});
        v("color", TextColor);
        v("outlineColor", OutlineColor);
        v("outlineWidth", OutlineWidth, {.min = 0, .max = 0.45});
        v("billboard", Billboard);
        v("onTop", OnTop);
    }

    std::string Text;
    float Height = 1.f; // of a line, in world units
    Color TextColor = Colors::White;
    Color OutlineColor{0.1f, 0.1f, 0.15f, 1.f};
    float OutlineWidth = 0.15f; // in distance units of the font, 0..0.45
    bool Billboard = false;
    bool OnTop = false; // ignore depth: never hidden behind the scene

protected:
    void OnEnable() override { JoinRenderWorld(*this, true); }
    void OnDisable() override { JoinRenderWorld(*this, false); }
};

} // namespace Engine
