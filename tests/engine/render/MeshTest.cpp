// Primitive meshes: every face points outwards, the bounds match the requested size, and
// bevels and segments change what they should.
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

using namespace Engine;

// Builds meshes from short descriptions and checks their geometry by calculation, with no graphics
// context. Winding, normals and bounds are tested for the listed kinds, then triangle counts for
// bevels and clamped segments. The later tests turn a description into unit pieces with a scale
// and an offset, rebuild the sized mesh from them, and compare which descriptions lead to equal
// unit pieces. That equality is what lets differently sized shapes share one mesh.
TEST(Mesh, EveryPrimitiveIsOutwardFacingAndFitsItsSize) {
    const Vec3 size{2.f, 3.f, 1.5f};
    for (const auto& entry : EnumValues<EMeshKind>()) {
        MeshDesc desc;
        desc.kind = entry.value;
        desc.size = size;
        desc.bevel = 0.2f;
        const MeshData mesh = BuildMesh(desc);
        SCOPED_TRACE(std::string(entry.name));
        ASSERT_GT(mesh.TriangleCount(), 0u);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        const Vec3 extent = mesh.boundsMax - mesh.boundsMin;
        EXPECT_NEAR(extent.x, size.x, 0.05f);
        EXPECT_NEAR(extent.z, size.z, 0.05f);
        // The plane is flat, so its height cannot match the requested 3.
        if (entry.value != EMeshKind::Plane) {
            EXPECT_NEAR(extent.y, size.y, 0.05f);
        }
        const Vec3 centre = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vec3& a = mesh.vertices[mesh.indices[t]].position;
            const Vec3& b = mesh.vertices[mesh.indices[t + 1]].position;
            const Vec3& c = mesh.vertices[mesh.indices[t + 2]].position;
            // The cross product points to the side from which a, b, c run counter-clockwise in a
            // right-handed system. A positive dot product means the stored normal is on that side;
            // a triangle with no area gives 0 and fails too.
            const Vec3 wound = glm::cross(b - a, c - a);
            const Vec3 normal = mesh.vertices[mesh.indices[t]].normal;
            ASSERT_GT(glm::dot(wound, normal), 0.f) << "winding disagrees with the normal";
            if (entry.value == EMeshKind::Plane) {
                EXPECT_GT(normal.y, 0.99f);
            } else {
                // For a convex shape the direction from the centre to a face agrees with that
                // face's outward normal. A face whose plane runs through the centre gives 0, so
                // the small negative limit absorbs rounding.
                ASSERT_GT(glm::dot(normal, (a + b + c) / 3.f - centre), -1e-4f) << "face points inwards";
            }
        }
    }
}

TEST(Mesh, BevelAddsEdgeFacesAndKeepsTheSize) {
    MeshDesc plain;
    MeshDesc bevelled;
    bevelled.bevel = 0.1f;
    EXPECT_EQ(BuildMesh(plain).TriangleCount(), 12u);
    const MeshData mesh = BuildMesh(bevelled);
    // Six faces of two triangles give 12, twelve edge strips of two give 24, and eight corners of
    // one give 8: 44 in total.
    EXPECT_EQ(mesh.TriangleCount(), 12u + 12u * 2u + 8u);
    EXPECT_NEAR(mesh.boundsMax.x, 0.5f, 1e-5f);
}

TEST(Mesh, SegmentsAndBadSizesAreClamped) {
    MeshDesc desc;
    desc.kind = EMeshKind::Cylinder;
    desc.segments = 1000;
    desc.size = Vec3(-1.f, 0.f, 1.f);
    const MeshData mesh = BuildMesh(desc);
    // The 1000 segments are cut to 64. The side takes 64 * 2 = 128 triangles, and a 64-sided cap
    // splits into 62, so two caps add 124, making 252.
    EXPECT_EQ(mesh.TriangleCount(), 64u * 2u + 2u * 62u);
    // The requested width was -1; the mesh must still have a positive extent.
    EXPECT_GT(mesh.boundsMax.x, 0.f);
}

// The renderer draws the unit shape stretched by the instance's model matrix, with normals
// through the inverse transpose; that must be the mesh the description builds.
TEST(Mesh, UnitShapeStretchedIsTheSizedMesh) {
    struct Case {
        EMeshKind kind;
        Vec3 size;
        float bevel;
        int segments;
    };
    const Case cases[] = {
        {EMeshKind::Box, {2.f, 0.5f, 7.f}, 0.f, 12},      {EMeshKind::Box, {3.f, 1.f, 2.f}, 0.2f, 12},
        {EMeshKind::Sphere, {1.f, 2.f, 0.6f}, 0.f, 16},   {EMeshKind::Capsule, {0.8f, 3.f, 0.8f}, 0.f, 12},
        {EMeshKind::Cylinder, {4.f, 0.3f, 2.f}, 0.f, 9},  {EMeshKind::Cone, {1.f, 2.5f, 1.f}, 0.f, 24},
        {EMeshKind::Plane, {30.f, 0.f, 12.f}, 0.f, 3},    {EMeshKind::Wedge, {2.f, 1.f, 5.f}, 0.f, 12},
        {EMeshKind::Capsule, {1.f, 0.6f, 1.2f}, 0.f, 16}, // no room for a band
        {EMeshKind::Box, {0.f, 2.f, 1.f}, 0.f, 12},       // clamped to a sliver, like BuildMesh does
    };
    for (const Case& c : cases) {
        const MeshDesc desc{c.kind, c.size, c.bevel, c.segments};
        SCOPED_TRACE(std::string(EnumName(c.kind).value_or("?")) + " " + std::to_string(c.size.x) + "x" +
                     std::to_string(c.size.y) + "x" + std::to_string(c.size.z));
        // The pieces, stretched, moved and put together in order.
        MeshData stretched;
        std::vector<Vec3> scales;
        for (const UnitMesh& piece : ToUnitMesh(desc)) {
            const MeshData part = BuildMesh(piece.unit);
            // Indices of a piece count from its own first vertex, so they are shifted by the
            // vertices already collected. If the first piece had 50 vertices, index 3 of the
            // second would become 53.
            const uint32_t base = uint32_t(stretched.vertices.size());
            for (MeshVertex v : part.vertices) {
                v.position = v.position * piece.scale + piece.offset;
                stretched.vertices.push_back(v);
                scales.push_back(piece.scale);
            }
            for (uint32_t i : part.indices) {
                stretched.indices.push_back(base + i);
            }
        }
        const MeshData sized = BuildMesh(desc);
        ASSERT_EQ(stretched.vertices.size(), sized.vertices.size());
        // Exact equality, not just equal counts: the pieces must come in the order in which the
        // full build emits them, or the vertex comparison below would pair unrelated points.
        ASSERT_EQ(stretched.indices, sized.indices);
        // Errors are measured relative to the size, but never against less than 1, so a flat axis
        // does not cause a division by zero. An axis 7 long tolerates about 0.0007.
        const Vec3 extent = glm::max(sized.boundsMax - sized.boundsMin, Vec3(1.f));
        for (size_t i = 0; i < sized.vertices.size(); ++i) {
            const MeshVertex& want = sized.vertices[i];
            const MeshVertex& got = stretched.vertices[i];
            ASSERT_LT(glm::length((got.position - want.position) / extent), 1e-4f) << "vertex " << i;
            // For a pure scale the inverse transpose is a division by the scale. Stretching x by 2
            // turns the direction (1, 1, 0) into (0.5, 1, 0) before it is normalised; multiplying
            // would tilt it the wrong way.
            const Vec3 normal = glm::normalize(got.normal / scales[i]);
            ASSERT_GT(glm::dot(normal, want.normal), 0.9999f) << "normal " << i;
            ASSERT_LT(glm::length(got.uv - want.uv), 1e-4f) << "uv " << i;
        }
    }
}

TEST(Mesh, ShapesThatDifferOnlyInSizeShareOneUnitMesh) {
    // Keeps the unit descriptions and drops scale and offset, which are allowed to differ between
    // shapes that share a mesh.
    const auto unit = [](MeshDesc d) {
        std::vector<MeshDesc> pieces;
        for (const UnitMesh& piece : ToUnitMesh(d)) {
            pieces.push_back(piece.unit);
        }
        return pieces;
    };
    EXPECT_EQ(unit({EMeshKind::Box, {1.f, 2.f, 3.f}}), unit({EMeshKind::Box, {9.f, 0.1f, 4.f}}));
    EXPECT_EQ(unit({EMeshKind::Box, {1.f, 1.f, 1.f}, 0.f, 12}),
              unit({EMeshKind::Box, {2.f, 2.f, 2.f}, 0.f, 20}))
        << "segments mean nothing to a box";
    EXPECT_EQ(unit({EMeshKind::Sphere, {1.f, 1.f, 1.f}, 0.f, 16}),
              unit({EMeshKind::Sphere, {3.f, 5.f, 3.f}, 0.f, 16}));
    EXPECT_NE(unit({EMeshKind::Sphere, Vec3(1.f), 0.f, 16}), unit({EMeshKind::Sphere, Vec3(1.f), 0.f, 24}));
    // Bevelled boxes share only with copies of the same proportions.
    EXPECT_EQ(unit({EMeshKind::Box, {1.f, 2.f, 1.f}, 0.1f}), unit({EMeshKind::Box, {2.f, 4.f, 2.f}, 0.2f}));
    // The same box with a wider bevel has other proportions, which no stretching can produce from
    // the first.
    EXPECT_NE(unit({EMeshKind::Box, {1.f, 2.f, 1.f}, 0.1f}), unit({EMeshKind::Box, {1.f, 2.f, 1.f}, 0.3f}));
    // Capsules of any proportions share their three pieces; a round one has no band.
    EXPECT_EQ(unit({EMeshKind::Capsule, {1.f, 3.f, 1.f}}), unit({EMeshKind::Capsule, {0.4f, 5.f, 0.7f}}));
    EXPECT_EQ(unit({EMeshKind::Capsule, {1.f, 3.f, 1.f}}).size(), 3u);
    EXPECT_EQ(unit({EMeshKind::Capsule, {1.f, 1.f, 1.f}}).size(), 2u);
    EXPECT_NE(unit({EMeshKind::Box, Vec3(1.f)}), unit({EMeshKind::Wedge, Vec3(1.f)}));
}
