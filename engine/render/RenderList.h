// The order of drawing, as plain data: opaque items by render queue, then grouped by material
// and mesh so equal ones become one instanced draw; blended items by render queue, then far to
// near. Also the view frustum test. No GL here, so the order is testable on its own.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

struct Frustum {
    std::array<Vec4, 6> planes{}; // inward-facing, normalised

    static Frustum FromMatrix(const Mat4& viewProjection);
    bool IntersectsSphere(const Vec3& centre, float radius) const;
};

struct DrawItem {
    int queue = 2000;
    float distance = 0.f; // from the camera
    uint64_t materialId = 0;
    uint64_t meshKey = 0;
    bool instanceable = true; // false: per-renderer properties beyond colour and emission
    uint32_t index = 0;       // into the caller's own array; the very last tie-break
    uint64_t order = 0;       // tie-break: the order the items came into the world
};

struct DrawBatch {
    uint32_t first = 0; // into the sorted item list
    uint32_t count = 0;
};

// Sorts opaque items (queue, material, mesh, near to far, then order, then index) and returns runs of
// items that can share one instanced draw. Callers that number items by their place in the list get
// equal items in the order they listed them (the sort needs no buffer of its own for that).
std::vector<DrawBatch> SortOpaque(std::vector<DrawItem>& items);
// The same into the caller's list, which keeps its storage from frame to frame.
void SortOpaque(std::vector<DrawItem>& items, std::vector<DrawBatch>& batches);
// Sorts blended items: queue ascending, then distance descending, then order, then index.
void SortTransparent(std::vector<DrawItem>& items);

} // namespace Engine
