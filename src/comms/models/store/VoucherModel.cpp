/*
 * Reads vouchers from message blocks and keeps the player's list of them. Changes to the list go
 * through the group's methods, which alter it first and raise events afterwards, so listeners see
 * the new state. The general change event comes last, after the one that tells of a single
 * voucher.
 */
#include "comms/models/store/VoucherModel.h"

#include "comms/codec/MessageReadExtensions.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace zuviva {

namespace Read = MessageReadExtensions;

std::optional<VoucherModel> VoucherModel::DeserializeVoucher(const CompositeParam& block) {
    VoucherModel voucher;
    voucher.id = Read::GetInt(block, ID_IDX);
    voucher.value = Read::GetInt(block, VALUE_IDX);
    voucher.quantity = Read::GetInt(block, QUANTITY_IDX);
    voucher.expirationDate = Read::GetLong(block, EXPIRY_DATE_IDX);
    // The list stays unset when the block has no composite here, which keeps "not given" distinct
    // from an empty list.
    if (Read::IsComp(block, VARIANT_LIST_IDX))
        voucher.variants = Read::ToIntList(Read::GetComp(block, VARIANT_LIST_IDX));
    if (Read::IsComp(block, SUB_VARIANT_LIST_IDX))
        voucher.subVariants = Read::ToIntList(Read::GetComp(block, SUB_VARIANT_LIST_IDX));
    if (Read::IsComp(block, GAME_MODE_LIST_IDX))
        voucher.gameModes = Read::ToStringList(Read::GetComp(block, GAME_MODE_LIST_IDX));
    voucher.description = Read::GetString(block, DESCRIPTION_IDX);
    // The expiry second itself already counts as expired.
    if (engine::Time::UtcSeconds() >= voucher.expirationDate)
        return std::nullopt;
    return voucher;
}

void VoucherGroupModel::UpdateVouchers(std::vector<VoucherModelPtr> vouchers) {
    _vouchers = std::move(vouchers);
    onVouchersChange.Raise();
}

void VoucherGroupModel::AddVoucher(VoucherModelPtr voucher) {
    // Both the held pointers and the new one are dereferenced, so none may be null.
    auto same = std::ranges::find_if(_vouchers, [&](const auto& held) { return held->id == voucher->id; });
    if (same != _vouchers.end()) {
        engine::LogError("AddVoucher: already have voucher with this id: {} - replacing it", voucher->id);
        *same = std::move(voucher);
    } else {
        // Copied, not moved, because the event on the next line still needs the pointer.
        _vouchers.push_back(voucher);
        onVoucherAdded.Raise(voucher);
    }
    onVouchersChange.Raise();
}

// A quantity of 2 becomes 1 and the voucher stays; from 1 it becomes 0, and the used, removed and
// change events follow in that order.
void VoucherGroupModel::UseVoucher(const VoucherModelPtr& voucher) {
    if (!voucher) {
        engine::LogError("Voucher could not be found");
        return;
    }
    voucher->quantity -= 1;
    onVoucherUsed.Raise(voucher);
    if (voucher->quantity < 1) {
        // Compares pointers, not ids, so another object with the same id would stay in the list.
        std::erase(_vouchers, voucher);
        onVoucherRemoved.Raise(voucher);
    }
    onVouchersChange.Raise();
}

void VoucherGroupModel::UseVoucher(int id) {
    auto found = std::ranges::find_if(_vouchers, [&](const auto& held) { return held->id == id; });
    if (found == _vouchers.end()) {
        engine::LogError("UseVoucher: no voucher exists with that id: {}", id);
        return;
    }
    // A handle of its own: using the last one removes it from the list that `found` points into.
    UseVoucher(VoucherModelPtr(*found));
}

} // namespace zuviva
