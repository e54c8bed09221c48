// Primitive meshes: every face points outwards, the bounds match the requested size, and
// bevels and segments change what they should.
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

using namespace Engine;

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
        if (entry.value != EMeshKind::Plane) {
            EXPECT_NEAR(extent.y, size.y, 0.05f);
        }
        const Vec3 centre = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vec3& a = mesh.vertices[mesh.indices[t]].position;
            const Vec3& b = mesh.vertices[mesh.indices[t + 1]].position;
            const Vec3& c = mesh.vertices[mesh.indices[t + 2]].position;
            const Vec3 wound = glm::cross(b - a, c - a);
            const Vec3 normal = mesh.vertices[mesh.indices[t]].normal;
            ASSERT_GT(glm::dot(wound, normal), 0.f) << "winding disagrees with the normal";
            if (entry.value == EMeshKind::Plane) {
                EXPECT_GT(normal.y, 0.99f);
            } else {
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
    EXPECT_EQ(mesh.TriangleCount(), 12u + 12u * 2u + 8u);
    EXPECT_NEAR(mesh.boundsMax.x, 0.5f, 1e-5f);
}

TEST(Mesh, SegmentsAndBadSizesAreClamped) {
    MeshDesc desc;
    desc.kind = EMeshKind::Cylinder;
    desc.segments = 1000;
    desc.size = Vec3(-1.f, 0.f, 1.f);
    const MeshData mesh = BuildMesh(desc);
    EXPECT_EQ(mesh.TriangleCount(), 64u * 2u + 2u * 62u);
    EXPECT_GT(mesh.boundsMax.x, 0.f);
}
