/*
 * Spreads granted goods to the parts of the client that keep them or wait for them. A claim sets
 * the new balance, runs the goods through UpdateGoods, where each keeper takes the kinds it is set
 * for, and then tells the receivers and raises the claim event. Loops that call keepers or
 * receivers run over copies of the lists, so a callback may register others without upsetting the
 * loop.
 */
#include "economy/goods/GoodsController.h"

#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"

#include <algorithm>
#include <utility>

namespace zuviva {
namespace {

/// Whether an update holds goods of that kind; the album and the hammer come in no goods list.
bool Holds(const IMSGoodsList& goods, GoodsType kind) {
    switch (kind) {
    case GoodsType::Booster:
        return !goods.Boosters.empty();
    case GoodsType::Voucher:
        return !goods.Vouchers.empty();
    case GoodsType::Pack:
        return goods.HasPacks();
    case GoodsType::Coins:
        return goods.CoinsValue() != 0;
    // Both kinds answer from the same list, so any mini-game currency reaches the keepers of both,
    // and each has to pick out its own.
    case GoodsType::MiniGameMainCurrency:
    case GoodsType::MiniGameSecondaryCurrency:
        return !goods.MiniGameCurrencies.empty();
    case GoodsType::Item:
        return !goods.Items.empty();
    case GoodsType::Album:
    case GoodsType::Hammer:
        return false;
    }
    return false;
}

} // namespace

std::string_view ToString(GoodsType type) {
    switch (type) {
    case GoodsType::Booster:
        return "Booster";
    case GoodsType::Album:
        return "Album";
    case GoodsType::Voucher:
        return "Voucher";
    case GoodsType::Pack:
        return "Pack";
    case GoodsType::Coins:
        return "Coins";
    case GoodsType::MiniGameMainCurrency:
        return "MiniGameMainCurrency";
    case GoodsType::MiniGameSecondaryCurrency:
        return "MiniGameSecondaryCurrency";
    case GoodsType::Item:
        return "Item";
    case GoodsType::Hammer:
        return "Hammer";
    }
    return "Unknown";
}

GoodsController::GoodsController(std::shared_ptr<ZuvivaPlayerProfileController> profile)
    : _profile(std::move(profile)) {}

// The balance and the keepers come first, so receivers and listeners find them up to date. Without
// goods the keepers are skipped, but the receivers are still told.
void GoodsController::ClaimGoodsFromCommand(AwardType awardType, const ClaimGoodsCommandData& data) {
    if (_profile)
        _profile->UpdateBalance(data.NewBalance);
    UpdateGoods(data.Goods);
    // Receivers are held weakly: one that has been destroyed fails to lock and is passed over.
    for (const auto& weak : std::vector(_goodsReceivers))
        if (auto receiver = weak.lock())
            receiver->OnGoodsReceived(awardType, data);
    OnGoodsReceived.Raise(data.Goods);
}

void GoodsController::FailGoodsClaim(AwardType awardType, const ClaimGoodsCommandData& refusal) {
    for (const auto& weak : std::vector(_goodsReceivers))
        if (auto receiver = weak.lock())
            receiver->OnGoodsClaimFailed(awardType, refusal);
}

void GoodsController::UpdateGoods(const std::shared_ptr<IMSGoodsList>& goods) {
    if (!goods) {
        engine::LogInfo("No goods were received");
        return;
    }
    engine::LogInfo("[Goods]{}", goods->ToString());
    // This only warns; the rest of the update goes on as usual.
    if (const auto* packs = Keeper(GoodsType::Pack); goods->HasPacks() && !(packs && packs->received))
        engine::LogWarning("Received packs that nothing keeps");
    for (const auto& [kind, keeper] : std::vector(_keepers))
        if (keeper.received && Holds(*goods, kind))
            keeper.received(*goods);
    onGoodsUpdated.Raise(*goods);
}

// A kind set again keeps its place: after Pack, Booster and Pack again, Pack still comes first.
void GoodsController::SetGoodsKeeper(GoodsType kind, GoodsKeeper keeper) {
    const auto set = std::ranges::find(_keepers, kind, &std::pair<GoodsType, GoodsKeeper>::first);
    if (set != _keepers.end())
        set->second = std::move(keeper);
    else
        _keepers.emplace_back(kind, std::move(keeper));
}

void GoodsController::GiveToKeepers(const IMSGoodsList& goods) {
    for (const auto& [kind, keeper] : std::vector(_keepers))
        if (keeper.received && Holds(goods, kind))
            keeper.received(goods);
}

// Stops at the first keeper that returns true; later keepers are not asked. One that returns false
// leaves the goods to the next.
bool GoodsController::TakeBonusGoods(const IMSGoodsList& goods) {
    for (const auto& [kind, keeper] : std::vector(_keepers))
        if (keeper.bonus && Holds(goods, kind) && keeper.bonus(goods))
            return true;
    return false;
}

// The pointer leads into `_keepers` and holds only until a keeper of a new kind is added.
const GoodsController::GoodsKeeper* GoodsController::Keeper(GoodsType kind) const {
    const auto found = std::ranges::find(_keepers, kind, &std::pair<GoodsType, GoodsKeeper>::first);
    return found == _keepers.end() ? nullptr : &found->second;
}

void GoodsController::AddControllerToGoodsReceiversList(std::weak_ptr<IGoodsReceiver> receiver) {
    _goodsReceivers.push_back(std::move(receiver));
}

void GoodsController::UpdateReceivedGoodsInLobby() {
    // The list is emptied before the refreshes run, so a kind noted during one waits for the next
    // call instead of being lost.
    const auto received = std::exchange(_receivedGoodsTypeList, {});
    for (const auto type : received)
        if (const auto* keeper = Keeper(type); keeper && keeper->refresh) {
            // Called through a copy, because a refresh that sets its own keeper anew would
            // otherwise destroy the function while it runs.
            const auto refresh = keeper->refresh;
            refresh();
        }
}

void GoodsController::AddToReceivedGoodsList(GoodsType type) {
    if (std::ranges::find(_receivedGoodsTypeList, type) == _receivedGoodsTypeList.end())
        _receivedGoodsTypeList.push_back(type);
}

} // namespace zuviva
