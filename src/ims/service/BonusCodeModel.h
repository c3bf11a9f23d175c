#pragma once

#include "economy/goods/IMSGoodsList.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zuviva {

/// A bonus the server granted: its goods, the balance after it, and how the claim ended.
struct BonusCodeModel {
    static constexpr const char* BONUS_STATUS_AWARDED = "-1";
    static constexpr const char* BONUS_STATUS_OK = "0";
    static constexpr const char* BONUS_STATUS_NA = "1";
    static constexpr const char* BONUS_STATUS_ALLREADY_CLAIMED = "2";
    static constexpr const char* BONUS_STATUS_EXPIRED = "3";
    static constexpr const char* BONUS_STATUS_LIMIT = "4";

    std::shared_ptr<IMSGoodsList> goods = std::make_shared<IMSGoodsList>();
    std::int64_t balance = 0;
    float coins = 0;
    int gems = 0;
    std::string status = BONUS_STATUS_NA;
};

} // namespace zuviva
