#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace zuviva {

/// A good on screen with its place in a row. Sorting puts a good whose partner is gone after it, never before.
class OrderedGood final : public engine::Component {
public:
    int order = 0;
    engine::Ref<engine::Node> obj;

    /// Ascending by `order`; a missing or destroyed other is smaller than any good.
    int CompareTo(const OrderedGood* other) const {
        if (!other || !other->IsPresent())
            return 1;
        return order < other->order ? -1 : order > other->order ? 1 : 0;
    }
};

} // namespace zuviva
