#pragma once

#include "engine/async/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

class CompositeParam;

/// One of the player's own vouchers: a face value that tables with that bet accept.
struct VoucherModel {
    int id = 0;
    int value = 0;
    int quantity = 0;
    /// Unix seconds.
    std::int64_t expirationDate = 0;
    std::optional<std::vector<int>> variants;
    std::optional<std::vector<int>> subVariants;
    std::optional<std::vector<std::string>> gameModes;
    std::optional<std::string> description;

    static constexpr int ID_IDX = 0;
    static constexpr int VALUE_IDX = 1;
    static constexpr int QUANTITY_IDX = 2;
    static constexpr int EXPIRY_DATE_IDX = 3;
    static constexpr int VARIANT_LIST_IDX = 4;
    static constexpr int SUB_VARIANT_LIST_IDX = 5;
    static constexpr int GAME_MODE_LIST_IDX = 6;
    static constexpr int DESCRIPTION_IDX = 7;

    /// Reads one block of the voucher data reply; none once it has expired. Throws the codec's read errors.
    static std::optional<VoucherModel> DeserializeVoucher(const CompositeParam& block);
};

using VoucherModelPtr = std::shared_ptr<VoucherModel>;

/// The player's vouchers, which tables count to tell whether the player may sit without coins.
class VoucherGroupModel {
public:
    const std::vector<VoucherModelPtr>& vouchers() const { return _vouchers; }
    void UpdateVouchers(std::vector<VoucherModelPtr> vouchers);
    /// Replaces a voucher of the same id in its place.
    void AddVoucher(VoucherModelPtr voucher);
    /// Takes one of it; a voucher whose quantity runs out leaves the list.
    void UseVoucher(const VoucherModelPtr& voucher);
    void UseVoucher(int id);

    engine::Event<> onVouchersChange;
    engine::Event<VoucherModelPtr> onVoucherAdded;
    engine::Event<VoucherModelPtr> onVoucherUsed;
    engine::Event<VoucherModelPtr> onVoucherRemoved;

private:
    std::vector<VoucherModelPtr> _vouchers;
};

} // namespace zuviva
