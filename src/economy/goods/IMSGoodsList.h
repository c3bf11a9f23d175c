#pragma once

#include "economy/goods/GoodsItem.h"
#include "economy/goods/PackModel.h"
#include "economy/goods/VouchersGroup.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zuviva {

/// An extra coins entry of a mission or challenge prize.
struct AdditionalCoins {
    std::int64_t quantity = 0;
    int displayOrder = 0;
};

/// What a package, an offer, a bonus, a prize or a purchase grants, sorted by kind.
///
/// Voucher groups and packs are shared: a sum holds the same objects as its operands.
struct IMSGoodsList {
    std::vector<zuviva::Coins> Coins;
    std::vector<std::shared_ptr<VouchersGroup>> Vouchers;
    std::vector<std::string> InventoryItems;
    std::vector<int> InventoryItemsAsInt;
    std::vector<GoodsItem> Items;
    std::vector<std::shared_ptr<CollectiblesPackModel>> Packs;
    std::vector<int> Dice;
    std::vector<int> Boards;
    std::vector<MiniGameItemCurrency> MiniGameCurrencies;
    std::vector<GoodsItem> Boosters;
    std::vector<zuviva::AdditionalCoins> AdditionalCoins;
    zuviva::Gems Gems;
    std::vector<int> TileSkinIds;
    /// A purchase of this bundle is followed by the bonus wheel.
    bool MGAP = false;
    /// With `MGAP`: the wheel offer's id, which also names its icon.
    int Id = 0;
    bool BC = false;
    /// One per coins entry read from JSON.
    std::vector<float> Factors;

    /// The first coins entry only.
    std::int64_t CoinsValue() const { return Coins.empty() ? 0 : Coins.front().quantity; }
    std::int64_t GemsValue() const { return Gems.quantity; }
    bool HasGems() const { return Gems.quantity > 0; }
    bool HasPacks() const { return !Packs.empty(); }
    bool HasNonCoinsGoods() const { return HasPacks() || HasGems(); }
    bool HasJokers() const;
    int NumberOfViewsNeededForGoodsWithoutCoins() const { return (HasGems() ? 1 : 0) + static_cast<int>(Packs.size()); }
    /// Packs, voucher groups, mini-game currencies and boosters.
    int InventoryCount() const {
        return static_cast<int>(Packs.size() + Vouchers.size() + MiniGameCurrencies.size() + Boosters.size());
    }
    /// What the parsers give a new entry as its display order.
    int InventoryCountWithCoins() const { return InventoryCount() + static_cast<int>(Coins.size()); }
    /// Gems, packs and items are not looked at.
    bool IsEmpty() const { return CoinsValue() == 0 && Vouchers.empty() && InventoryItems.empty(); }
    bool IsMissionOrChallengesGoodsEmpty() const { return CoinsValue() == 0 && Gems.quantity == 0 && Packs.empty(); }

    /// For the logs: each kind the bundle holds, in a fixed order; "nothing" for an empty bundle.
    std::string ToString() const;
};

/// Coins and gems add up into single entries; tile skins, additional coins and the purchase-mission flag are dropped.
IMSGoodsList operator+(const IMSGoodsList& a, const IMSGoodsList& b);

namespace IMSGoodsListExtensions {

/// The headline good and its picture id: a board, then dice, then the highest-ranked pack.
std::pair<BigGoodsType, std::string> ResolveBigGoodsType(const IMSGoodsList& goods);
/// The first item is a "BF" placeholder.
bool IsFakeItem(const IMSGoodsList& goods);
bool IsFakeFailItem(const IMSGoodsList& goods);
bool IsSkipLevelItem(const IMSGoodsList& goods);
bool IsCollectAllItem(const IMSGoodsList& goods);

} // namespace IMSGoodsListExtensions

/// A good of a test bundle, as set up for tools and previews.
struct TestGoods {
    std::string goodsType;
    int goodsId = 0;
    int goodsQuantity = 0;
};

/// Builds bundles from test goods; codes it does not know add nothing.
namespace TestGoodsUtils {

IMSGoodsList CreateGoodsFromTestGoodsList(const std::vector<TestGoods>& list);
IMSGoodsList CreateGoodsFromTestGoods(const TestGoods& goods);
std::vector<IMSGoodsList> CreateGoodsListFromTestGoodsList(const std::vector<TestGoods>& list);
IMSGoodsList GetGoodsList_Test1();

} // namespace TestGoodsUtils

} // namespace zuviva
