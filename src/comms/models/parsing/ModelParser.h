#pragma once

#include "comms/models/store/Cashier.h"
#include "comms/models/store/InteractionZone.h"
#include "economy/goods/IMSGoodsList.h"
#include "economy/goods/TableFilterData.h"
#include "engine/json/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

/// The dynamic content of a purchase offer.
struct IMSPODynamicContent {
    std::shared_ptr<IMSGoodsList> goods;
    float cost = 0;
    float percentMore = 0;
    float crossedCost = 0;
};

/// The spin offer of the bonus wheel.
struct SpinPo {
    float multiplier = 0;
    float price = 0;
    float maxWin = 0;
    std::string internalPackageId;
    std::string externalPackageId;
    /// Only for a wheel of exactly twelve segments.
    std::optional<std::vector<std::shared_ptr<IMSGoodsList>>> segments;

    /// Every part zero or none: the zone carried no usable offer.
    bool IsEmpty() const {
        return multiplier == 0 && price == 0 && maxWin == 0 && internalPackageId.empty() && externalPackageId.empty() &&
               !segments;
    }
};

/// Turns the JSON of the in-app message and REST services into goods, vouchers, packs, offers and cashiers.
///
/// Reading is tolerant: a missing member reads as 0, none or empty. The app's parser supplies the table filter and
/// completes the cashier.
class ModelParser {
public:
    virtual ~ModelParser() = default;

    /// What becomes of a goods object whose type code is none of the listed ones.
    enum class UnlistedGoods { AsItem, Skip };

    /// Adds one goods object to `result` by its type code; an unlisted code makes an `Items` entry of that code, or
    /// nothing with `Skip`.
    void ParseGoods(const engine::Json& goodsItem, IMSGoodsList& result,
                    UnlistedGoods unlisted = UnlistedGoods::AsItem);
    std::shared_ptr<IMSGoodsList> ParseGoodList(const engine::Json& goodsArray);
    /// Every goods object of every inner array, into one list.
    std::shared_ptr<IMSGoodsList> ParseNewGoodsList(const engine::Json& goodsArrays);
    std::shared_ptr<VouchersGroup> ParseVouchersGroup(const engine::Json& voucher);
    std::vector<std::shared_ptr<VouchersGroup>> ParseVouchersList(const engine::Json& vouchers);
    std::shared_ptr<PackModel> ParsePacks(const engine::Json& pack);
    IMSPODynamicContent ParsePODynamicContent(const engine::Json& content);
    /// Throws `std::out_of_range` for a zone with content but no action value.
    virtual SpinPo ParseSpinPo(const IMSInteractionZone& zone);

    /// The in-app message form; none for a missing node.
    virtual CashierPtr ParseCashier(const engine::Json* node);
    CashierItemPtr ParseCashierPackage(const engine::Json& node);
    /// The messaging-events form; none for a missing node.
    CashierPtr ParseCashierMES(const engine::Json* node);
    CashierItemPtr ParseCashierPackageMES(const engine::Json& node);

    virtual std::shared_ptr<TableFilterData> ParseTableFilterData(const engine::Json& json) = 0;
    virtual std::shared_ptr<TableFilterData> CreateTableFilterdata() = 0;

    /// "vae" the package id, "ePId" the store's product id, "eDa" extra data.
    static IMSActionValue ParseActionValue(const engine::Json& json);

protected:
    static bool IsMissing(const engine::Json* node) { return !node || node->IsNull(); }
};

} // namespace zuviva
