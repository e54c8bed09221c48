// Draw ordering and frustum tests.
#include "engine/render/RenderList.h"

#include <algorithm>

namespace Engine {

// Culls by bounding sphere and puts draw items in order. FromMatrix takes six planes from the
// view-projection matrix for IntersectsSphere to test against. SortOpaque orders items so that
// those able to share an instanced draw lie side by side, then cuts the list into batches that
// index into it, so the items must not be reordered afterwards. SortTransparent orders for
// blending and makes no batches.
Frustum Frustum::FromMatrix(const Mat4& m) {
    Frustum f;
    // Matrices are indexed by column first, so a row is gathered across the four columns.
    const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z; each sum or
    // difference of rows is one of those bounds.
    f.planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vec4& p : f.planes) {
        const float length = glm::length(Vec3(p));
        if (length > 0.f) {
            // With a unit normal the plane equation gives a true distance, which can be compared
            // with a radius.
            p /= length;
        }
    }
    return f;
}

bool Frustum::IntersectsSphere(const Vec3& centre, float radius) const {
    for (const Vec4& p : planes) {
        if (glm::dot(Vec3(p), centre) + p.w < -radius) {
            return false;
        }
    }
    return true;
}

std::vector<DrawBatch> SortOpaque(std::vector<DrawItem>& items) {
    std::vector<DrawBatch> batches;
    SortOpaque(items, batches);
    return batches;
}

void SortOpaque(std::vector<DrawItem>& items, std::vector<DrawBatch>& batches) {
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        if (a.materialId != b.materialId) {
            return a.materialId < b.materialId;
        }
        if (a.meshKey != b.meshKey) {
            return a.meshKey < b.meshKey;
        }
        // Instanceable items come first within a mesh; sorted by distance alone, the others would
        // split their run.
        if (a.instanceable != b.instanceable) {
            return a.instanceable;
        }
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.index < b.index;
    });
    batches.clear();
    for (uint32_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!batches.empty()) {
            DrawBatch& last = batches.back();
            const DrawItem& head = items[last.first];
            // Two instanceable items, then a non-instanceable one of the same mesh, give batches
            // {0, 2} and {2, 1}.
            if (item.instanceable && head.instanceable && head.queue == item.queue &&
                head.materialId == item.materialId && head.meshKey == item.meshKey) {
                ++last.count;
                continue;
            }
        }
        batches.push_back({i, 1});
    }
}

void SortTransparent(std::vector<DrawItem>& items) {
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        if (a.distance != b.distance) {
            // Blending needs what lies behind drawn first, so within a queue distance 9 comes
            // before 5.
            return a.distance > b.distance;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.index < b.index;
    });
}

} // namespace Engine
