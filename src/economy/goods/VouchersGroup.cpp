/*
 * Keeps the vouchers of a group sorted by expiry and raises an event when the group is updated.
 * Single, repeated and merged additions all pass through `AddVoucher`, which checks the face value
 * and finds the place. Since removals keep the order too, the front voucher is the soonest to
 * expire.
 */
#include "economy/goods/VouchersGroup.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace zuviva {

namespace {

VoucherTime Now() {
    return engine::Time::Utc();
}

} // namespace

std::string Voucher::ToString() const {
    return fmt::format("[Voucher: id={}, value={}, expiration={:%Y-%m-%d %H:%M:%S}]", Id.value_or(""), Value,
                       std::chrono::floor<std::chrono::seconds>(ExpireTime));
}

VoucherTime VouchersGroup::EarliestExpireTime() const {
    return _vouchers.empty() ? Now() : _vouchers.front().ExpireTime;
}

void VouchersGroup::AddVoucher(Voucher voucher) {
    // Checked before anything changes, so a refused voucher leaves the group as it was. A value of
    // -1 or 0 accepts any voucher. Removing vouchers does not reset the value, so a group emptied
    // after holding 500s still refuses a 200.
    if (_vouchersValue > 0 && _vouchersValue != voucher.Value)
        throw VoucherValueError(
            fmt::format("Cannot add voucher with value {} to list with value {}", voucher.Value, _vouchersValue));
    _vouchersValue = voucher.Value;
    // After every voucher that expires at the same time or before it, so equal times keep their order.
    auto place = std::upper_bound(_vouchers.begin(), _vouchers.end(), voucher, CompareVouchersByDate);
    _vouchers.insert(place, std::move(voucher));
    // Raised per voucher: adding three copies notifies listeners three times.
    OnVoucherUpdate.Raise();
}

void VouchersGroup::AddVouchers(const Voucher& voucher, int quantity) {
    if (quantity > MaxCount) {
        engine::LogError("A group of {} vouchers {} is more than {}; it keeps {}", quantity, voucher.Id.value_or(""),
                         MaxCount, MaxCount);
        quantity = MaxCount;
    }
    // A count of zero or less adds nothing and raises nothing.
    for (int i = 0; i < quantity; ++i)
        AddVoucher(voucher);
}

void VouchersGroup::AddVouchersGroup(const VouchersGroup& other) {
    // A copy, so that adding a group to itself ends.
    const auto vouchers = other._vouchers;
    for (const auto& voucher : vouchers)
        AddVoucher(voucher);
}

void VouchersGroup::RemoveExpiredVouchers() {
    const auto now = Now();
    // A voucher that expires exactly now goes too. All are compared with one reading of the clock.
    std::erase_if(_vouchers, [&](const Voucher& voucher) { return voucher.ExpireTime <= now; });
    OnVoucherUpdate.Raise();
}

std::optional<Voucher> VouchersGroup::RemoveVoucherById(const std::string& id) {
    // Finds the first match only; a voucher without an id matches no text, not even an empty one.
    auto found = std::ranges::find_if(_vouchers, [&](const Voucher& voucher) { return voucher.Id == id; });
    if (found == _vouchers.end())
        return std::nullopt;
    // Moved out before the erase, which invalidates `found`.
    Voucher removed = std::move(*found);
    _vouchers.erase(found);
    OnVoucherUpdate.Raise();
    return removed;
}

std::string VouchersGroup::ToString() const {
    std::string text = "VoucherGroup: ";
    for (std::size_t i = 0; i < _vouchers.size(); ++i) {
        if (i > 0)
            text += ',';
        text += _vouchers[i].ToString();
    }
    return text;
}

} // namespace zuviva
