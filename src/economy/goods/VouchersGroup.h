#pragma once

#include "economy/goods/GoodsItem.h"
#include "economy/goods/TableFilterData.h"
#include "engine/async/Event.h"

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zuviva {

using VoucherTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// One voucher as goods: a face value in coins that can be spent until it expires.
struct Voucher {
    Voucher() = default;
    explicit Voucher(int value) : Value(value) {}
    Voucher(std::optional<std::string> id, VoucherTime expireTime, int value)
        : Id(std::move(id)), ExpireTime(expireTime), Value(value) {}

    std::optional<std::string> Id;
    VoucherTime ExpireTime{};
    int Value = 0;

    std::string ToString() const;
};

/// Adding a voucher of another face value to a group.
class VoucherValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Vouchers of one face value, soonest to expire first: one item of a goods bundle.
class VouchersGroup : public IGoodsItem {
public:
    const std::vector<Voucher>& Vouchers() const { return _vouchers; }
    /// -1 until the first voucher is added.
    int VouchersValue() const { return _vouchersValue; }
    void SetVouchersValue(int value) { _vouchersValue = value; }
    int Count() const { return static_cast<int>(_vouchers.size()); }
    /// Now when the group is empty.
    VoucherTime EarliestExpireTime() const;

    std::shared_ptr<const TableFilterData> Filter;
    engine::Event<> OnVoucherUpdate;

    /// More vouchers than a group may hold; a server's count above it is cut to it.
    static constexpr int MaxCount = 10000;

    /// Throws `VoucherValueError` when the group already holds another face value above 0.
    void AddVoucher(Voucher voucher);
    /// `quantity` copies of one voucher, as goods name them; a count above `MaxCount` is logged and cut.
    void AddVouchers(const Voucher& voucher, int quantity);
    /// Stops at the first refused voucher; those before it stay added.
    void AddVouchersGroup(const VouchersGroup& other);
    /// Raises the update even when nothing expired.
    void RemoveExpiredVouchers();
    std::optional<Voucher> RemoveVoucherById(const std::string& id);

    static bool CompareVouchersByDate(const Voucher& a, const Voucher& b) { return a.ExpireTime < b.ExpireTime; }

    std::string ToString() const;

private:
    std::vector<Voucher> _vouchers;
    int _vouchersValue = -1;
};

} // namespace zuviva
