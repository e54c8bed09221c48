// Draw order of the opaque and blended queues, instancing runs, and the frustum test.
#include "engine/render/RenderList.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace Engine;

namespace {
DrawItem Item(uint32_t index, int queue, float distance, uint64_t material = 1, uint64_t mesh = 1,
              bool instanceable = true) {
    DrawItem item;
    item.index = index;
    item.queue = queue;
    item.distance = distance;
    item.materialId = material;
    item.meshKey = mesh;
    item.instanceable = instanceable;
    return item;
}
std::vector<uint32_t> Order(const std::vector<DrawItem>& items) {
    std::vector<uint32_t> out;
    for (const auto& i : items) {
        out.push_back(i.index);
    }
    return out;
}
} // namespace

TEST(RenderList, TransparentItemsGoByQueueThenFarToNear) {
    std::vector<DrawItem> items{Item(0, 3000, 5.f), Item(1, 3000, 50.f), Item(2, 2500, 1.f),
                                Item(3, 3001, 99.f), Item(4, 3000, 20.f)};
    SortTransparent(items);
    EXPECT_EQ(Order(items), (std::vector<uint32_t>{2, 1, 4, 0, 3}));
}

TEST(RenderList, EqualQueueAndDistanceKeepTheirOrder) {
    std::vector<DrawItem> items{Item(0, 3000, 5.f), Item(1, 3000, 5.f), Item(2, 3000, 5.f)};
    SortTransparent(items);
    EXPECT_EQ(Order(items), (std::vector<uint32_t>{0, 1, 2}));
}

// Items alike in every key but their place (the pieces of one renderer's capsule) keep the
// order they were listed in, in lists long enough that an unstable sort would mix them.
TEST(RenderList, ItemsAlikeInEveryKeyKeepTheirListedOrderInLongLists) {
    std::vector<DrawItem> blended, opaque;
    std::vector<uint32_t> listed;
    for (uint32_t i = 0; i < 100; ++i) {
        // Alike in groups of ten, the groups listed out of distance order.
        const float distance = float((i / 10 * 7) % 10);
        blended.push_back(Item(i, 3000, distance));
        opaque.push_back(Item(i, 2000, distance));
    }
    SortTransparent(blended);
    SortOpaque(opaque);
    for (const std::vector<DrawItem>* items : {&blended, &opaque}) {
        for (size_t i = 1; i < items->size(); ++i) {
            const DrawItem& a = (*items)[i - 1];
            const DrawItem& b = (*items)[i];
            if (a.distance == b.distance) {
                EXPECT_LT(a.index, b.index) << "at " << i;
            }
        }
    }
    EXPECT_GT(blended.front().distance, blended.back().distance) << "far to near";
    EXPECT_LT(opaque.front().distance, opaque.back().distance) << "near to far";
}

TEST(RenderList, OpaqueItemsSharingMeshAndMaterialBecomeOneBatch) {
    std::vector<DrawItem> items{Item(0, 2000, 9.f, 1, 1),        Item(1, 2000, 3.f, 2, 1),
                                Item(2, 2000, 1.f, 1, 1),        Item(3, 1000, 4.f, 1, 1),
                                Item(4, 2000, 2.f, 1, 1, false), Item(5, 2000, 5.f, 1, 2)};
    const std::vector<DrawBatch> batches = SortOpaque(items);
    // Queue 1000 first; then material 1 mesh 1 (instanceable ones near to far, then the one
    // with its own properties alone); then material 1 mesh 2; then material 2.
    EXPECT_EQ(Order(items), (std::vector<uint32_t>{3, 2, 0, 4, 5, 1}));
    ASSERT_EQ(batches.size(), 5u);
    EXPECT_EQ(batches[1].first, 1u);
    EXPECT_EQ(batches[1].count, 2u);
    EXPECT_EQ(batches[2].count, 1u); // not instanceable
}

TEST(RenderList, FrustumKeepsWhatIsInFrontAndDropsWhatIsBehindOrAside) {
    const Mat4 projection = glm::perspective(glm::radians(60.f), 1.f, 0.5f, 100.f);
    const Frustum frustum = Frustum::FromMatrix(projection); // camera at the origin looking down -z
    struct Case {
        Vec3 centre;
        float radius;
        bool visible;
    };
    const Case cases[] = {
        {{0, 0, -10}, 1.f, true}, {{0, 0, 10}, 1.f, false},   {{50, 0, -10}, 1.f, false},
        {{7, 0, -10}, 2.f, true}, {{0, 0, -150}, 1.f, false}, {{0, 0, -100.5f}, 1.f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.IntersectsSphere(c.centre, c.radius), c.visible)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z;
    }
}

// The world's lists lose their order when an item leaves (constant-time removal), so ties go by
// the order the items came in: what is drawn must not depend on who left the world before.
TEST(RenderList, TiesGoByTheOrderItemsCameInNotByListPosition) {
    auto withOrder = [](DrawItem item, uint64_t order) {
        item.order = order;
        return item;
    };
    std::vector<DrawItem> blended{withOrder(Item(0, 3000, 5.f), 30), withOrder(Item(1, 3000, 5.f), 10),
                                  withOrder(Item(2, 3000, 9.f), 40), withOrder(Item(3, 3000, 5.f), 20)};
    SortTransparent(blended);
    EXPECT_EQ(Order(blended), (std::vector<uint32_t>{2, 1, 3, 0}));

    std::vector<DrawItem> opaque{withOrder(Item(0, 2000, 5.f), 3), withOrder(Item(1, 2000, 5.f), 1),
                                 withOrder(Item(2, 2000, 5.f), 2)};
    const std::vector<DrawBatch> batches = SortOpaque(opaque);
    EXPECT_EQ(Order(opaque), (std::vector<uint32_t>{1, 2, 0}));
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].count, 3u);
}
