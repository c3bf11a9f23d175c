#pragma once

#include <cstdint>

#include "economy/goods/GoodsItem.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace zuviva {

/// One change of a shown balance: the counter goes from `OldBalance` to `NewBalance`.
struct DisplayedBalanceUpdateData {
    std::int64_t OldBalance = 0;
    std::int64_t NewBalance = 0;
    GoodType GoodType = GoodType::Coins;
};

/// An on-screen coin or gem counter that the view root sends balance changes to while it is enabled. Each view
/// decides whether a change concerns it and how it counts.
class IBalanceView : public engine::Component {
public:
    virtual engine::Task<> UpdateView(DisplayedBalanceUpdateData data) = 0;
};

} // namespace zuviva
