// Building the water block and handing it to the water renderers.
#include "game/environment/WaterPropertyBlockSetter.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Game::Environment {

void WaterPropertyBlockSetter::Awake() {
    _renderers.clear();
    for (const Engine::ObjectRef& ref : waterRenderers) {
        if (!ref) {
            continue; // an unset entry; the scene loader has named an unknown id already
        }
        if (auto* renderer = ref.Get()->GetComponent<Engine::MeshRenderer>()) {
            _renderers.push_back(renderer);
        } else {
            Engine::Log::Error("WaterPropertyBlockSetter on '{0}': water renderer '{1}' has no MeshRenderer",
                               Object().Name(), ref.id);
        }
    }
    SetWaterRenderers();
}

void WaterPropertyBlockSetter::BuildBlock() {
    _block.Clear();
    _block.SetColor("_WaterColor", waterColor);
    _block.SetColor("_BorderColor", borderColor);
    _block.SetVector("_Tiling", {waterTile.x, waterTile.y, 0.f, 0.f});
    _block.SetVector("_DistTiling", {distortionTile.x, distortionTile.y, 0.f, 0.f});
    // The shader moves the texture in the ground plane: x sideways, z along the track.
    _block.SetVector("_MoveDirection", {moveDirection.x, 0.f, moveDirection.y, 0.f});
    if (!waterTex.empty()) {
        _block.SetTexture("_WaterTex", waterTex);
    }
    if (!distortionTex.empty()) {
        _block.SetTexture("_DistTex", distortionTex);
    }
    _block.SetFloat("_TextureVisibility", textureVisibility);
    _block.SetFloat("_WaterHeight", waterHeight);
    _block.SetFloat("_WaterDeep", waterDeep);
    _block.SetFloat("_WaterDepth", waterDepthParam);
    _block.SetFloat("_WaterMinAlpha", waterMinAlpha);
    _block.SetFloat("_BorderWidth", borderWidth);
}

void WaterPropertyBlockSetter::SetWaterRenderers() {
    BuildBlock();
    for (Engine::MeshRenderer* renderer : _renderers) {
        // Merged rather than replaced: a renderer keeps its own other values (its tint).
        for (const auto& [name, value] : _block.Properties()) {
            renderer->PropertyBlock().Set(name, value);
        }
    }
}

} // namespace Game::Environment
