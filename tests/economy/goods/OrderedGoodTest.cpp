/*
 * Checks the three-way comparison of ordered goods: by their order value, and against a null or
 * destroyed good, which a living one sorts after.
 */
#include "economy/goods/OrderedGood.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

TEST(OrderedGoodTest, SortsByOrderAndAfterAGoodThatIsGone) {
    auto row = engine::Node::Create("Row");
    auto first = engine::Node::Create("First", row)->AddComponent<OrderedGood>();
    auto second = engine::Node::Create("Second", row)->AddComponent<OrderedGood>();
    first->order = 1;
    second->order = 2;
    EXPECT_EQ(first->CompareTo(second.Get().get()), -1);
    EXPECT_EQ(second->CompareTo(first.Get().get()), 1);
    EXPECT_EQ(first->CompareTo(first.Get().get()), 0);
    EXPECT_EQ(first->CompareTo(nullptr), 1);
    // The shared pointer keeps the component in memory after its node is destroyed, so CompareTo
    // gets a non-null good that is gone. Alive, it gave -1.
    const auto kept = second.Get();
    kept->GetNode()->DestroyImmediately();
    EXPECT_EQ(first->CompareTo(kept.get()), 1);
    row->DestroyImmediately();
}

} // namespace
} // namespace zuviva
