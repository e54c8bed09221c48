// The camera position for the shared material of this object's renderer.
#include "game/camera/CameraPosPropSetter.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"

namespace Game::Camera {

std::optional<Engine::Vec3> CameraPosPropSetter::CameraPosition() const {
    if (_source) {
        return _source();
    }
    // The renderer's view is the one drawn (virtual camera override, else a Camera component);
    // the brain's output is what it will draw where there is no renderer yet.
    if (auto* renderer = GetServices().Find<Engine::Renderer>()) {
        return renderer->CurrentView().position;
    }
    if (auto* brain = GetServices().Find<Engine::CameraBrain>(); brain && brain->Output().valid) {
        return brain->Output().pose.position;
    }
    return std::nullopt;
}

void CameraPosPropSetter::Apply() {
    auto* renderer = Object().GetComponent<Engine::MeshRenderer>();
    const Engine::MaterialPtr* material = renderer ? &renderer->SharedMaterial() : nullptr;
    if (!material || !*material) {
        if (!_warned) {
            Engine::Log::Warning(
                "CameraPosPropSetter on '{0}': no mesh renderer with a material on the object",
                Object().Name());
            _warned = true;
        }
        return;
    }
    if (const auto position = CameraPosition()) {
        (*material)->SetVector(PropertyName, Engine::Vec4(*position, 0.f));
    }
}

} // namespace Game::Camera
