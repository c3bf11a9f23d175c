#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "engine/json/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

/// One segment of the multi-wheel.
struct MultiWheelSegment {
    MultiWheelSegment(std::string type, std::int64_t quantity, float factor, std::shared_ptr<IMSGoodsList> goods)
        : type(std::move(type)), quantity(quantity), factor(factor), goods(std::move(goods)) {}
    std::string type;
    std::int64_t quantity = 0;
    float factor = 0;
    std::shared_ptr<IMSGoodsList> goods;
};

/// The two paid wheels of the store: the spin offer and the multi-wheel offer.
struct WheelForMoneyModel {
    float SpinPoMultiplier = 0;
    float SpinPoMaxWinAmount = 0;
    float SpinPoPrice = 0;
    std::string SpinPoInternalPackageId;
    std::string SpinPoExternalPackageId;
    std::vector<std::shared_ptr<IMSGoodsList>> SpinPoSegmentsMatrix;

    float MgapPrice = 0;
    std::string MgapInternalPackageId;
    std::string MgapExternalPackageId;
    std::int64_t MgapMaxWinAmount = 0;
    std::vector<MultiWheelSegment> MgapSegmentsMatrix;

    /// The largest prize: the largest quantity q and factor f give q + q / (f - 1), without the fraction.
    static std::int64_t MaxWinAmount(const std::vector<MultiWheelSegment>& segments);
};

/// A wheel multiplier and when it expires.
struct WheelMultiplier {
    WheelMultiplier(float factor, double expiryDate) : factor(factor), expiryDate(expiryDate) {}
    float factor = 0;
    double expiryDate = 0;
};

/// A compact list of goods types read from a JSON array: coins, voucher groups and wheel multipliers.
struct GoodsTypeModel {
    /// Throws what the voucher parser throws.
    explicit GoodsTypeModel(const engine::Json& array);

    std::vector<int> coins;
    std::vector<std::shared_ptr<VouchersGroup>> voucherGroups;
    std::vector<WheelMultiplier> wheelMultiplier;
};

} // namespace zuviva
