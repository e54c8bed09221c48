// Mesh renderer: material resolution and joining the render world.
#include "engine/render/MeshRenderer.h"

#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"

namespace Engine {

// Finds the material a renderer draws with, fills its property block and enters or leaves the
// render world as it is enabled or disabled. The material is resolved once and kept: from the
// path, else the library's default, else a private one when no library is registered.
const MaterialPtr& MeshRenderer::SharedMaterial() {
    if (!_material) {
        MaterialLibrary* library = GetServices().Find<MaterialLibrary>();
        if (library && !_materialPath.empty()) {
            _material = library->LoadOrFallback(_materialPath, Format("object '{0}'", Object().Name()));
        } else if (library) {
            _material = library->DefaultLit();
        } else {
            _material = std::make_shared<Material>("Default", EShader::Lit);
        }
    }
    return _material;
}

// Passing null makes the next SharedMaterial call resolve the path again.
void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    _material = std::move(material);
}

void MeshRenderer::Awake() {
    // Filled once, so a repeated Awake cannot overwrite later changes to the block.
    if (!_blockFilled) {
        _blockFilled = true;
        for (const auto& [name, value] : _properties) {
            _block.Set(name, value);
        }
        // Comes after the properties so that it wins over a "_Color" among them.
        if (_color) {
            _block.SetColor("_Color", *_color);
        }
    }
    SharedMaterial();
}

void MeshRenderer::OnEnable() {
    JoinRenderWorld(*this, true);
}

void MeshRenderer::OnDisable() {
    JoinRenderWorld(*this, false);
}

} // namespace Engine
