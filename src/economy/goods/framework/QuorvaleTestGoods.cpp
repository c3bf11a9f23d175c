/*
 * Builds goods lists from plain entries of code, id and quantity. The Extensions functions make
 * the entries, and the Utils functions turn them into goods through Make and append them straight
 * to Goods. The joining rules are bypassed, so equal entries stay separate, and each list is of
 * the current generation.
 */
#include "economy/goods/framework/QuorvaleTestGoods.h"

#include <optional>

namespace zuviva {

namespace QuorvaleTestGoodsExtensions {

// The fields are filled by order: code, id, quantity. Id and quantity are both int, so swapping
// them would still compile.
QuorvaleTestGoods Coins(int amount) {
    return {"C", 0, amount};
}
QuorvaleTestGoods Gems(int amount) {
    return {"G", 0, amount};
}
QuorvaleTestGoods Picker(int amount) {
    return {"PR", 0, amount};
}
QuorvaleTestGoods TollmereRolls(int amount) {
    return {"MR", 0, amount};
}
// Pack(2, 4) gives two packs with id 4.
QuorvaleTestGoods Pack(int amount, int maxRarity) {
    return {"K", maxRarity, amount};
}
QuorvaleTestGoods Voucher(int amount) {
    return {"V", 0, amount};
}

} // namespace QuorvaleTestGoodsExtensions

namespace QuorvaleTestGoodsUtils {

namespace {

// The id is also written to the model's PackId, which stays 0 for packs read from a socket block.
QuorvaleGoodPtr TestPack(int quantity, int id) {
    auto good = QuorvaleGood::MakePack(quantity, id);
    auto& pack = *good->Pack;
    pack.PackId = id;
    pack.NumCardInPack = 5;
    pack.MaxRarity = 5;
    pack.MaxRarityNumCards = 5;
    return good;
}

// Returns null for a code it does not know. Both "G" and "E" become gem goods.
QuorvaleGoodPtr Make(const QuorvaleTestGoods& entry) {
    const auto& type = entry.goodsType;
    if (type == "K")
        return TestPack(entry.goodsQuantity, entry.goodsId);
    if (type == "V") {
        auto voucher = std::make_shared<QuorvaleGood>(GoodKind::Voucher, entry.goodsQuantity, entry.goodsId);
        // Entry cost and voucher type are fixed here, whatever the entry holds.
        voucher->EntryCost = 500;
        voucher->VoucherType = "C";
        return voucher;
    }
    std::optional<GoodKind> kind;
    if (type == "C")
        kind = GoodKind::Coins;
    else if (type == "G" || type == "E")
        kind = GoodKind::Gem;
    else if (type == "PR")
        kind = GoodKind::Picker;
    else if (type == "MR")
        kind = GoodKind::TollmereRoll;
    else if (type == "BF")
        kind = GoodKind::Fake;
    if (!kind)
        return nullptr;
    return std::make_shared<QuorvaleGood>(*kind, entry.goodsQuantity, entry.goodsId);
}

} // namespace

// Null results are left out, so the list can be shorter than its input and positions may not
// match.
QuorvaleGoodsList CreateGoodsFromTestGoodsList(const std::vector<QuorvaleTestGoods>& testGoods) {
    QuorvaleGoodsList list(GoodsGeneration::Current);
    for (const auto& entry : testGoods)
        if (auto good = Make(entry))
            list.Goods.push_back(std::move(good));
    return list;
}

// Gives one list per entry even for an unknown code, whose list is empty, so indexes match the
// input.
std::vector<QuorvaleGoodsList> CreateGoodsListFromTestGoodsList(const std::vector<QuorvaleTestGoods>& testGoods) {
    std::vector<QuorvaleGoodsList> lists;
    for (const auto& entry : testGoods)
        lists.push_back(CreateGoodsFromTestGoods(entry));
    return lists;
}

QuorvaleGoodsList CreateGoodsFromTestGoods(const QuorvaleTestGoods& testGoods) {
    return CreateGoodsFromTestGoodsList({testGoods});
}

// Each good has a different quantity, so a view that mixes up two kinds shows it.
QuorvaleGoodsList GetGoodsList_Test1() {
    QuorvaleGoodsList list(GoodsGeneration::Current);
    list.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Coins, 123456, 0));
    list.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Gem, 10, 0));
    list.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::TollmereRoll, 21, 0));
    list.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Picker, 12, 0));
    list.Goods.push_back(TestPack(2, 0));
    return list;
}

} // namespace QuorvaleTestGoodsUtils

} // namespace zuviva
