// Primitive mesh construction. Every shape is convex, so each face is written as a polygon and
// its winding is fixed afterwards by facing it away from the shape's interior point.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Engine {

namespace {

constexpr float Pi = 3.14159265358979f;

class PolygonBuilder {
public:
    explicit PolygonBuilder(const Vec3& size) : _size(size) {}

    void Add(std::vector<Vec3> polygon) { _polygons.push_back(std::move(polygon)); }

    // Faces that all point one way (planes) skip the interior test.
    MeshData Finish(const Vec3* forcedNormal = nullptr) {
        Vec3 interior{0.f};
        size_t count = 0;
        for (const auto& polygon : _polygons) {
            for (const Vec3& p : polygon) {
                interior += p;
                ++count;
            }
        }
        interior /= float(std::max<size_t>(count, 1));

        MeshData mesh;
        for (auto& polygon : _polygons) {
            if (polygon.size() < 3) {
                continue;
            }
            Vec3 centre{0.f};
            for (const Vec3& p : polygon) {
                centre += p;
            }
            centre /= float(polygon.size());
            Vec3 normal{0.f};
            // Newell's method: robust for polygons with a collapsed edge (sphere poles).
            for (size_t i = 0; i < polygon.size(); ++i) {
                const Vec3& a = polygon[i];
                const Vec3& b = polygon[(i + 1) % polygon.size()];
                normal +=
                    Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
            }
            const float length = glm::length(normal);
            if (length < 1e-9f) {
                continue;
            }
            normal /= length;
            const Vec3 outward = forcedNormal ? *forcedNormal : centre - interior;
            if (glm::dot(normal, outward) < 0.f) {
                std::reverse(polygon.begin(), polygon.end());
                normal = -normal;
            }
            const uint32_t base = uint32_t(mesh.vertices.size());
            for (const Vec3& p : polygon) {
                const Vec2 uv{p.x / _size.x + 0.5f, p.z / _size.z + 0.5f};
                mesh.vertices.push_back({p, normal, uv});
            }
            for (uint32_t i = 1; i + 1 < polygon.size(); ++i) {
                mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
            }
        }
        mesh.ComputeBounds();
        return mesh;
    }

private:
    Vec3 _size;
    std::vector<std::vector<Vec3>> _polygons;
};

MeshData BuildBox(const Vec3& size, float bevel) {
    const Vec3 h = size * 0.5f;
    const float b = std::clamp(bevel, 0.f, std::min({h.x, h.y, h.z}) * 0.95f);
    PolygonBuilder builder(size);
    // Vertex of the corner with signs s that lies on the main face of axis a.
    auto vertex = [&](const glm::ivec3& s, int a) {
        Vec3 p;
        for (int j = 0; j < 3; ++j) {
            p[j] = float(s[j]) * (j == a ? h[j] : h[j] - b);
        }
        return p;
    };
    for (int a = 0; a < 3; ++a) {
        const int j = (a + 1) % 3;
        const int k = (a + 2) % 3;
        for (int sa : {-1, 1}) {
            std::vector<Vec3> face;
            for (auto [sj, sk] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                glm::ivec3 s;
                s[a] = sa;
                s[j] = sj;
                s[k] = sk;
                face.push_back(vertex(s, a));
            }
            builder.Add(face);
        }
        if (b <= 0.f) {
            continue;
        }
        // Bevels along the edges parallel to axis a.
        for (int sj : {-1, 1}) {
            for (int sk : {-1, 1}) {
                glm::ivec3 lo, hi;
                lo[a] = -1;
                hi[a] = 1;
                lo[j] = hi[j] = sj;
                lo[k] = hi[k] = sk;
                builder.Add({vertex(lo, j), vertex(lo, k), vertex(hi, k), vertex(hi, j)});
            }
        }
    }
    if (b > 0.f) {
        for (int x : {-1, 1}) {
            for (int y : {-1, 1}) {
                for (int z : {-1, 1}) {
                    const glm::ivec3 s{x, y, z};
                    builder.Add({vertex(s, 0), vertex(s, 1), vertex(s, 2)});
                }
            }
        }
    }
    return builder.Finish();
}

// A surface of revolution around y: rings of (height, radius factor), the radius factor scaling
// the x and z radii. Caps are added where a ring's radius is above zero at the ends.
MeshData BuildRevolved(const Vec3& size, int segments, const std::vector<Vec2>& rings,
                       bool closeEnds = true) {
    PolygonBuilder builder(size);
    const float rx = size.x * 0.5f;
    const float rz = size.z * 0.5f;
    auto point = [&](const Vec2& ring, int i) {
        const float angle = 2.f * Pi * float(i) / float(segments);
        return Vec3(std::cos(angle) * rx * ring.y, ring.x, std::sin(angle) * rz * ring.y);
    };
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int i = 0; i < segments; ++i) {
            std::vector<Vec3> quad{point(rings[r], i), point(rings[r], i + 1), point(rings[r + 1], i + 1),
                                   point(rings[r + 1], i)};
            // Collapse the degenerate corner at a pole into a triangle.
            if (rings[r].y <= 1e-6f) {
                quad.erase(quad.begin());
            } else if (rings[r + 1].y <= 1e-6f) {
                quad.pop_back();
            }
            builder.Add(quad);
        }
    }
    for (const Vec2* end : {&rings.front(), &rings.back()}) {
        if (closeEnds && end->y > 1e-6f) {
            std::vector<Vec3> cap;
            for (int i = 0; i < segments; ++i) {
                cap.push_back(point(*end, i));
            }
            builder.Add(cap);
        }
    }
    return builder.Finish();
}

MeshData BuildSphere(const Vec3& size, int segments) {
    const int stacks = std::max(3, segments / 2);
    std::vector<Vec2> rings;
    for (int s = 0; s <= stacks; ++s) {
        const float phi = Pi * float(s) / float(stacks);
        rings.push_back({-std::cos(phi) * size.y * 0.5f, std::sin(phi)});
    }
    return BuildRevolved(size, segments, rings);
}

MeshData BuildCapsule(const Vec3& size, int segments) {
    const float radius = size.x * 0.5f;
    const float half = std::max(size.y * 0.5f, radius);
    const float straight = half - radius;
    const int stacks = std::max(2, segments / 4);
    std::vector<Vec2> rings;
    for (int s = 0; s <= stacks; ++s) {
        const float phi = 0.5f * Pi * float(s) / float(stacks);
        // The equator exactly: a round capsule's band then has no height at all and no faces.
        rings.push_back(s == stacks ? Vec2(-straight, 1.f)
                                    : Vec2(-straight - std::cos(phi) * radius, std::sin(phi)));
    }
    for (int s = 0; s <= stacks; ++s) {
        const float phi = 0.5f * Pi * float(s) / float(stacks);
        rings.push_back({straight + std::sin(phi) * radius, std::cos(phi)});
    }
    return BuildRevolved(size, segments, rings);
}

// One piece of a capsule of radius 1 at the origin, as ToUnitMesh places and stretches it: the
// rings are the capsule's own, so the pieces put together are the capsule.
MeshData BuildCapsulePart(EMeshPart part, int segments) {
    const int stacks = std::max(2, segments / 4);
    std::vector<Vec2> rings;
    if (part == EMeshPart::Band) {
        rings = {{-1.f, 1.f}, {1.f, 1.f}};
    }
    for (int s = 0; part != EMeshPart::Band && s <= stacks; ++s) {
        const float phi = 0.5f * Pi * float(s) / float(stacks);
        rings.push_back(part == EMeshPart::UpperCap ? Vec2(std::sin(phi), std::cos(phi))
                        : s == stacks               ? Vec2(0.f, 1.f)
                                                    : Vec2(-std::cos(phi), std::sin(phi)));
    }
    return BuildRevolved(Vec3(2.f), segments, rings, false);
}

MeshData BuildPlane(const Vec3& size, int segments) {
    PolygonBuilder builder(size);
    const int n = std::clamp(segments, 1, 128);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            auto p = [&](int a, int b) {
                return Vec3((float(a) / float(n) - 0.5f) * size.x, 0.f,
                            (float(b) / float(n) - 0.5f) * size.z);
            };
            builder.Add({p(i, j), p(i + 1, j), p(i + 1, j + 1), p(i, j + 1)});
        }
    }
    const Vec3 up{0.f, 1.f, 0.f};
    return builder.Finish(&up);
}

// A ramp rising along +z: full height at the far end, a point at the near end.
MeshData BuildWedge(const Vec3& size) {
    const Vec3 h = size * 0.5f;
    PolygonBuilder builder(size);
    const Vec3 a{-h.x, -h.y, -h.z}, b{h.x, -h.y, -h.z}, c{h.x, -h.y, h.z}, d{-h.x, -h.y, h.z};
    const Vec3 e{-h.x, h.y, h.z}, f{h.x, h.y, h.z};
    builder.Add({a, b, c, d});
    builder.Add({d, c, f, e});
    builder.Add({a, b, f, e});
    builder.Add({a, d, e});
    builder.Add({b, c, f});
    return builder.Finish();
}

} // namespace

void MeshData::ComputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vec3(0.f);
        return;
    }
    boundsMin = boundsMax = vertices.front().position;
    for (const auto& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

size_t MeshDescHash::operator()(const MeshDesc& d) const {
    size_t h = std::hash<int>()(int(d.kind));
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<float>()(d.size.x));
    mix(std::hash<float>()(d.size.y));
    mix(std::hash<float>()(d.size.z));
    mix(std::hash<float>()(d.bevel));
    mix(std::hash<int>()(d.segments));
    mix(std::hash<int>()(int(d.part)));
    return h;
}

UnitMeshes ToUnitMesh(const MeshDesc& desc) {
    // The same clamps as BuildMesh, so the unit shape stretched back is what it would build.
    const Vec3 size = glm::max(desc.size, Vec3(1e-3f));
    UnitMeshes out;
    out.count = 1;
    UnitMesh& one = out.parts[0];
    one.unit.kind = desc.kind;
    one.unit.size = Vec3(1.f);
    one.unit.bevel = 0.f;
    one.unit.segments = std::clamp(desc.segments, 3, 64);
    switch (desc.kind) {
    case EMeshKind::Box:
        if (desc.bevel > 0.f) {
            // The bevel is clamped against the smallest half extent: it scales only uniformly.
            one.unit.size = size / size.x;
            one.unit.bevel = desc.bevel / size.x;
            one.scale = Vec3(size.x);
        } else {
            one.scale = size;
        }
        one.unit.segments = 12; // unused by boxes; one key for all of them
        break;
    case EMeshKind::Wedge:
        one.scale = size;
        one.unit.segments = 12;
        break;
    case EMeshKind::Sphere:
    case EMeshKind::Cylinder:
    case EMeshKind::Cone:
        one.scale = size;
        break;
    case EMeshKind::Capsule: {
        // As BuildCapsule: caps of the radius, a straight band between them where the height
        // leaves room for one.
        const float radius = size.x * 0.5f;
        const float straight = std::max(size.y * 0.5f, radius) - radius;
        const Vec3 capScale{radius, radius, size.z * 0.5f};
        out.count = 0;
        for (EMeshPart part : {EMeshPart::LowerCap, EMeshPart::Band, EMeshPart::UpperCap}) {
            if (part == EMeshPart::Band && straight <= 0.f) {
                continue; // no band: its faces would have no height
            }
            UnitMesh& piece = out.parts[size_t(out.count++)];
            piece.unit = one.unit;
            piece.unit.size = Vec3(2.f);
            piece.unit.part = part;
            piece.scale = part == EMeshPart::Band ? Vec3(radius, straight, size.z * 0.5f) : capScale;
            piece.offset = Vec3(0.f,
                                part == EMeshPart::LowerCap   ? -straight
                                : part == EMeshPart::UpperCap ? straight
                                                              : 0.f,
                                0.f);
        }
        break;
    }
    case EMeshKind::Plane:
        // Planes are flat at y = 0 and subdivide by their own segment count (unclamped).
        one.unit.segments = desc.segments;
        one.scale = Vec3(size.x, 1.f, size.z);
        break;
    }
    return out;
}

MeshData BuildMesh(const MeshDesc& desc) {
    const Vec3 size = glm::max(desc.size, Vec3(1e-3f));
    const int segments = std::clamp(desc.segments, 3, 64);
    if (desc.kind == EMeshKind::Capsule && desc.part != EMeshPart::Whole) {
        return BuildCapsulePart(desc.part, segments);
    }
    switch (desc.kind) {
    case EMeshKind::Box:
        return BuildBox(size, desc.bevel);
    case EMeshKind::Sphere:
        return BuildSphere(size, segments);
    case EMeshKind::Capsule:
        return BuildCapsule(size, segments);
    case EMeshKind::Cylinder:
        return BuildRevolved(size, segments, {{-size.y * 0.5f, 1.f}, {size.y * 0.5f, 1.f}});
    case EMeshKind::Cone:
        return BuildRevolved(size, segments, {{-size.y * 0.5f, 1.f}, {size.y * 0.5f, 0.f}});
    case EMeshKind::Plane:
        return BuildPlane(size, desc.segments);
    case EMeshKind::Wedge:
        return BuildWedge(size);
    }
    return BuildBox(size, 0.f);
}

} // namespace Engine
