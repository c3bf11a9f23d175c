#pragma once

#include "comms/models/store/InteractionZone.h"
#include "economy/goods/IMSGoodsList.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

/// One coin package of the store.
struct CashierItem {
    std::string Id;
    std::string External_id;
    std::string Price;
    std::string Goods;
    int Bonus = 0;
    bool Best_value = false;
    bool Most_popular = false;
    std::optional<IMSActionValue> ImsActionValue;
    std::shared_ptr<IMSGoodsList> GoodsList;
    std::string CrossedPrice;
    int Percent = 0;
    int ActionId = 0;
    int CostDiscount = 0;

    std::string ToString() const { return "[CashierItem: Id=" + Id + "]"; }
};

using CashierItemPtr = std::shared_ptr<CashierItem>;

/// Where a cashier's highlight pictures go.
enum class PositionLayout { Center = 0, Right = 1, Left = 2 };

/// The store's list of coin packages, in display order, with its template and tracking.
struct Cashier {
    int Optimum_group = 0;
    std::vector<CashierItemPtr> Cashier_packages;
    std::optional<std::string> Custom_bundle_path;
    std::optional<std::string> ImsMetadata;
    std::optional<engine::Json> TrackingData;
    bool TrackImpressions = false;
    bool TrackClicks = false;
    PositionLayout positionLayout = PositionLayout::Center;
    std::optional<std::string> CashierVersion;
    std::optional<std::string> Layout;
    std::optional<IMSViewLimit> TimerData;
    float IntervalTimer = 0;

    void AddPackage(CashierItemPtr item) { Cashier_packages.push_back(std::move(item)); }
    std::string ToString() const;
};

using CashierPtr = std::shared_ptr<Cashier>;

/// The cashier built into the app, for when the server has sent none: one text for test servers, one for production.
struct DefaultCashier {
    std::string qa;
    std::string prod;

    const std::string& ResolveCashierString(bool production) const { return production ? prod : qa; }
};

} // namespace zuviva
