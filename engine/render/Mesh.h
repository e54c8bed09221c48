// Triangle meshes made in code for the low-poly look: boxes (optionally bevelled), spheres,
// capsules, cylinders, cones, planes and wedges. Faces get their own vertices and normals so
// shapes read as faceted under one light.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

#define HATCHLING_EMESHKIND(X)                                                                               \
    X(Box, 0) X(Sphere, 1) X(Capsule, 2) X(Cylinder, 3) X(Cone, 4) X(Plane, 5) X(Wedge, 6)
HATCHLING_ENUM(EMeshKind, HATCHLING_EMESHKIND)

// Capsules are drawn as three pieces: their caps stay round whatever the length, so the
// whole shape does not stretch, but each piece does.
enum class EMeshPart : uint8_t { Whole, LowerCap, Band, UpperCap };

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    Vec3 boundsMin{0.f};
    Vec3 boundsMax{0.f};

    size_t TriangleCount() const { return indices.size() / 3; }
    void ComputeBounds();
};

// What a mesh renderer asks for; equal descriptions share one mesh.
struct MeshDesc {
    EMeshKind kind = EMeshKind::Box;
    Vec3 size{1.f};    // full extents; spheres and capsules use x as diameter, y as height
    float bevel = 0.f; // boxes: rounded-edge width, in the same units as size
    int segments = 12; // round shapes: around; planes: subdivisions per side
    // The renderer's own: one piece of a capsule (see ToUnitMesh), never set by content.
    EMeshPart part = EMeshPart::Whole;

    bool operator==(const MeshDesc&) const = default;
};

struct MeshDescHash {
    size_t operator()(const MeshDesc& d) const;
};

// A description with the size taken out where the size only stretches the shape: the mesh of
// `unit` scaled by `scale`, then moved by `offset`, is the mesh of the description (to float
// rounding; face normals follow through the renderer's normal transform). Boxes, spheres,
// cylinders, cones, wedges and planes come out as one unit shape per kind and subdivision;
// bevelled boxes, whose rounding does not stretch, share a mesh with their uniformly scaled
// copies; a capsule is three pieces (lower cap, band, upper cap), each shared by all capsules
// of its subdivision. Renderers of one shape in many sizes then share meshes and instanced draws.
struct UnitMesh {
    MeshDesc unit;
    Vec3 scale{1.f};
    Vec3 offset{0.f};
};
struct UnitMeshes {
    std::array<UnitMesh, 3> parts{};
    int count = 0;
    const UnitMesh* begin() const { return parts.data(); }
    const UnitMesh* end() const { return parts.data() + count; }
};
UnitMeshes ToUnitMesh(const MeshDesc& desc);

// Builds the mesh. Sizes are clamped to small positive values, segments to a sane range, so
// content typos cannot produce degenerate or enormous meshes.
MeshData BuildMesh(const MeshDesc& desc);

} // namespace Engine
