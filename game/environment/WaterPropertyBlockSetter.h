// The level's water look: one set of shader values shared by every water surface of the level
// (the big water plane, the chunks' pools and, after a change of setting, the under-water
// blocks), applied through each renderer's property block.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

#include <string>
#include <vector>

namespace Engine {
class MeshRenderer;
}

namespace Game::Environment {

class WaterPropertyBlockSetter : public Engine::Component {
public:
    const Engine::Color& WaterColor() const { return waterColor; }
    void SetWaterColor(const Engine::Color& color) { waterColor = color; }

    // The renderers the look goes to, first the designer's list, in order.
    std::vector<Engine::MeshRenderer*>& WaterRenderers() { return _renderers; }
    const std::vector<Engine::MeshRenderer*>& WaterRenderers() const { return _renderers; }
    const Engine::MaterialPropertyBlock& MaterialPropertyBlock() const { return _block; }

    void AddToWaterPropertySetter(Engine::MeshRenderer& renderer) { _renderers.push_back(&renderer); }
    // Rebuilds the block from the current values (so a colour set since shows at once) and
    // applies it to every renderer in the list.
    void SetWaterRenderers();

    // The designer's list as written in the scene file (object references).
    const std::vector<Engine::ObjectRef>& WaterRendererRefs() const { return waterRenderers; }

    template <class V> void Visit(V& v) {
        v("waterRenderers", waterRenderers);
        v("waterColor", waterColor, {.min = 0, .max = 1});
        v("waterTex", waterTex);
        v("waterTile", waterTile);
        v("textureVisibility", textureVisibility, {.min = 0, .max = 1});
        v("distortionTex", distortionTex);
        v("distortionTile", distortionTile);
        v("waterHeight", waterHeight);
        v("waterDeep", waterDeep, {.min = 0});
        v("waterDepthParam", waterDepthParam, {.min = 0});
        v("waterMinAlpha", waterMinAlpha, {.min = 0, .max = 1});
        v("borderColor", borderColor, {.min = 0, .max = 1});
        v("borderWidth", borderWidth, {.min = 0});
        v("moveDirection", moveDirection);
    }

    // Designer values; defaults give a calm light-blue water.
    std::vector<Engine::ObjectRef> waterRenderers;
    Engine::Color waterColor{0.25f, 0.6f, 0.85f, 0.8f};
    std::string waterTex;
    Engine::Vec2 waterTile{1.f, 1.f};
    float textureVisibility = 0.f;
    std::string distortionTex;
    Engine::Vec2 distortionTile{1.f, 1.f};
    float waterHeight = 0.05f;
    float waterDeep = 0.3f;
    float waterDepthParam = 2.f;
    float waterMinAlpha = 0.6f;
    Engine::Color borderColor{1.f, 1.f, 1.f, 1.f};
    float borderWidth = 0.05f;
    Engine::Vec2 moveDirection{0.f, 0.1f};

protected:
    void Awake() override;

private:
    void BuildBlock();

    std::vector<Engine::MeshRenderer*> _renderers;
    Engine::MaterialPropertyBlock _block;
};

} // namespace Game::Environment
