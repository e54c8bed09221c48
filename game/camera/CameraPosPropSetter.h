// Hands the rendering camera's world position to its mesh's material as "_CameraPos" (w = 0)
// every frame, for shaders that shade by where the viewer stands (water, glass, rims).
// The material is shared: every renderer naming the same material file sees the value.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>

namespace Game::Camera {

class CameraPosPropSetter final : public Engine::Component {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::LateUpdate;
    static constexpr const char* PropertyName = "_CameraPos";

    // Where the camera is; nothing while no camera renders (headless). Unset: the renderer's
    // view, else the camera brain's output.
    using PositionSource = std::function<std::optional<Engine::Vec3>()>;
    void SetPositionSource(PositionSource source) { _source = std::move(source); }

    // Called every frame by the scene; tests call it themselves.
    void Apply();

    template <class V> void Visit(V&) {}

protected:
    void LateUpdate() override { Apply(); }

private:
    std::optional<Engine::Vec3> CameraPosition() const;
    PositionSource _source;
    bool _warned = false;
};

} // namespace Game::Camera
