#pragma once

#include "comms/models/parsing/ModelParser.h"
#include "comms/models/records/Bonus.h"
#include "comms/models/store/VoucherModel.h"

#include <functional>
#include <string>
#include <vector>

namespace zuviva {

class CompositeParam;

/// The app's model parser: checks and completes cashiers, builds offers of interaction zones, and reads goods
/// blocks of socket messages.
class BgModelParser : public ModelParser {
public:
    /// The app's table filter, which adds nothing.
    struct AppTableFilterData : zuviva::TableFilterData {};

    /// Where a cashier comes from when the server sends none or an unknown one.
    struct CashierFallback {
        std::function<CashierPtr()> current;
        std::function<std::string()> defaultJson;
    };

    BgModelParser() = default;
    explicit BgModelParser(CashierFallback fallback) : _fallback(std::move(fallback)) {}

    const std::vector<std::string>& CashierTemplates() const { return _cashierTemplates; }

    /// Never none: the current cashier, or the built-in one, stands in for a missing or unknown cashier.
    CashierPtr ParseCashier(const engine::Json* node) override;
    std::shared_ptr<zuviva::TableFilterData> ParseTableFilterData(const engine::Json&) override {
        return std::make_shared<AppTableFilterData>();
    }
    std::shared_ptr<zuviva::TableFilterData> CreateTableFilterdata() override {
        return std::make_shared<AppTableFilterData>();
    }

    /// Throws `std::out_of_range` when the zone has no such offer.
    CashierItemPtr ParseCashierItem(const IMSInteractionZone& zone, int offerIndex);

    /// Reads one goods entry into `goods` (a new list when none); `position` is its place in its goods list block.
    /// Throws the codec's read errors for a required item that is missing.
    static std::shared_ptr<IMSGoodsList> ParseGoodsJavaServer(const CompositeParam& entry, int position,
                                                              std::shared_ptr<IMSGoodsList> goods = nullptr);
    /// Plain items of the block are skipped.
    static std::shared_ptr<IMSGoodsList> ParseGoodsListJavaServer(const CompositeParam& block);
    static std::vector<std::shared_ptr<IMSGoodsList>> ParseListOfGoodsListJavaServer(const CompositeParam& block);
    /// The voucher of a "V" goods entry: quantity, id, value, variants, sub-variants, game modes, description.
    static VoucherModel DeserializeVoucher(const CompositeParam& entry);

private:
    engine::Json DefaultCashierJson() const;

    std::vector<std::string> _cashierTemplates{"Z1", "Z2", "Z3", "Z4", "Z5", "Z6", "Z7"};
    CashierFallback _fallback;
};

/// Writes a coins-only goods list back to JSON.
namespace GoodsDeparser {

constexpr std::string_view KEY_GOODS_TYPE = "gTe";
constexpr std::string_view KEY_GOODS_QUANTITY = "quy";

/// {"gLt": [...]}, with the coins left out when they are 0. Throws `std::invalid_argument` without a coins entry.
engine::Json DeparseGoodsList(const IMSGoodsList& goods);
engine::Json DeparseCoins(std::int64_t coins);

} // namespace GoodsDeparser

namespace BonusModelParser {

BonusAwarded ParseBonusAwarded(const engine::Json& node);

} // namespace BonusModelParser

} // namespace zuviva
