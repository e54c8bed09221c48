// Draws one primitive mesh with a material. Designer values: the mesh kind and size, a shared
// material by content path (or the default lit one), an inline colour that overrides "_Color"
// per renderer, extra per-renderer properties, and shadow casting/receiving.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Engine {

class MeshRenderer final : public Component, public RenderWorldEntry {
public:
    template <class V> void Visit(V& v) {
        v("mesh", _mesh.kind);
        v("size", _mesh.size, {.min = 0});
        v("bevel", _mesh.bevel, {.min = 0});
        v("segments", _mesh.segments, {.min = 1, .max = 64});
        v("material", _materialPath);
        v("color", _color);
        v("properties", _properties);
        v("castShadows", _castShadows);
        v("receiveShadows", _receiveShadows);
    }

    const MeshDesc& Mesh() const { return _mesh; }
    void SetMesh(const MeshDesc& mesh) { _mesh = mesh; }

    // The shared material: changes to it show on every renderer that uses it.
    const MaterialPtr& SharedMaterial();
    void SetSharedMaterial(MaterialPtr material);
    const std::string& MaterialPath() const { return _materialPath; }

    // Per-renderer overrides. The inline colour and properties of the file start it.
    MaterialPropertyBlock& PropertyBlock() { return _block; }
    const MaterialPropertyBlock& PropertyBlock() const { return _block; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }

    bool CastShadows() const { return _castShadows; }
    bool ReceiveShadows() const { return _receiveShadows; }
    void SetCastShadows(bool cast) { _castShadows = cast; }
    void SetReceiveShadows(bool receive) { _receiveShadows = receive; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    MeshDesc _mesh;
    std::string _materialPath;
    std::optional<Color> _color;
    MaterialProperties _properties;
    bool _castShadows = true;
    bool _receiveShadows = true;
    MaterialPtr _material;
    MaterialPropertyBlock _block;
    bool _blockFilled = false;
};

} // namespace Engine
