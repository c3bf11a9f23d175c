/*
 * Joins, describes and classifies goods bundles, and builds small ones from type codes for tools
 * and previews. A sum and a test bundle both start from an empty bundle and fill it list by list,
 * so their operands and inputs stay unchanged. The classifying functions look at the kinds in a
 * fixed order or at the first item alone, which makes the order of entries within a list matter.
 * Packs and voucher groups are held by pointer, and the code that reads through these pointers
 * checks them for null first.
 */
#include "economy/goods/IMSGoodsList.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace zuviva {

namespace {

// Puts `a`, then `b`, into `target`. The assignment discards what `target` held, so `target` must
// not be the same vector as `b`; `operator+` passes lists of a fresh bundle.
template <typename T>
void Append(std::vector<T>& target, const std::vector<T>& a, const std::vector<T>& b) {
    target = a;
    target.insert(target.end(), b.begin(), b.end());
}

} // namespace

bool IMSGoodsList::HasJokers() const {
    return std::ranges::any_of(Packs, [](const auto& pack) { return pack && pack->IsJoker; });
}

// Collects one text per kind and joins them at the end, so a kind without entries leaves no stray
// separator: 500 coins and 20 gems give "Coins: 500 | Gems: 20". Presence is judged by the list,
// not the amount, so a single coins entry of 0 still prints "Coins: 0".
std::string IMSGoodsList::ToString() const {
    std::vector<std::string> parts;
    const auto add = [&parts](std::string_view name, const auto& values) {
        if (!values.empty())
            parts.push_back(fmt::format("{}: {}", name, fmt::join(values, ", ")));
    };
    std::vector<std::int64_t> coins;
    for (const auto& entry : Coins)
        coins.push_back(entry.quantity);
    add("Coins", coins);
    if (HasGems())
        parts.push_back(fmt::format("Gems: {}", Gems.quantity));
    // A null pack keeps its place as "[none]", while a null voucher group below is left out.
    std::vector<std::string> packs;
    for (const auto& pack : Packs)
        packs.push_back(pack ? "[" + pack->ToString() + "]" : std::string("[none]"));
    add("Packs", packs);
    std::vector<std::string> vouchers;
    for (const auto& group : Vouchers)
        if (group)
            vouchers.push_back(group->ToString());
    add("Vouchers", vouchers);
    add("Inventory items", InventoryItems);
    // Items and boosters share this form: type code, id, then quantity, as in "BF 40 x1".
    const auto items = [](const std::vector<GoodsItem>& list) {
        std::vector<std::string> texts;
        for (const auto& item : list)
            texts.push_back(fmt::format("{} {} x{}", item.type, item.id, item.quantity));
        return texts;
    };
    add("Items", items(Items));
    add("Boosters", items(Boosters));
    std::vector<int> currencies;
    for (const auto& currency : MiniGameCurrencies)
        currencies.push_back(currency.quantity);
    add("Mini-game currencies", currencies);
    add("Dice", Dice);
    add("Boards", Boards);
    add("Tile skins", TileSkinIds);
    std::vector<std::int64_t> additional;
    for (const auto& entry : AdditionalCoins)
        additional.push_back(entry.quantity);
    add("Additional coins", additional);
    if (MGAP)
        parts.push_back(fmt::format("Bonus wheel: {}", Id));
    return parts.empty() ? std::string("nothing") : fmt::format("{}", fmt::join(parts, " | "));
}

IMSGoodsList operator+(const IMSGoodsList& a, const IMSGoodsList& b) {
    IMSGoodsList sum;
    // The sum gets one coins entry even when neither operand has any, so its `Coins` list is never
    // empty. `CoinsValue()` supplies 0 for an operand without coins.
    sum.Coins.emplace_back(a.CoinsValue() + b.CoinsValue(), 0);
    Append(sum.Vouchers, a.Vouchers, b.Vouchers);
    Append(sum.InventoryItems, a.InventoryItems, b.InventoryItems);
    Append(sum.Items, a.Items, b.Items);
    Append(sum.Packs, a.Packs, b.Packs);
    Append(sum.Dice, a.Dice, b.Dice);
    Append(sum.Boards, a.Boards, b.Boards);
    Append(sum.MiniGameCurrencies, a.MiniGameCurrencies, b.MiniGameCurrencies);
    Append(sum.Boosters, a.Boosters, b.Boosters);
    Append(sum.Factors, a.Factors, b.Factors);
    sum.MGAP = a.MGAP || b.MGAP;
    sum.Id = a.Id;
    sum.Gems = Gems(a.Gems.quantity + b.Gems.quantity, 0);
    return sum;
}

namespace IMSGoodsListExtensions {

// Stops at the first kind present, so one board hides all dice and packs. Boards and dice are
// represented by their first id, packs by the picture key of the best one. Among a regular pack of
// rarity 3 (rank 3.0), a joker of rarity 3 (3.5) and a regular pack of rarity 4 (4.0), the last
// wins and gives `Card` with "4"; without it the joker gives `Joker` with "13".
std::pair<BigGoodsType, std::string> ResolveBigGoodsType(const IMSGoodsList& goods) {
    if (!goods.Boards.empty())
        return {BigGoodsType::Board, std::to_string(goods.Boards.front())};
    if (!goods.Dice.empty())
        return {BigGoodsType::Dice, std::to_string(goods.Dice.front())};
    const CollectiblesPackModel* best = nullptr;
    // The last of the highest rank wins, as a stable ascending sort would leave it.
    for (const auto& pack : goods.Packs)
        if (pack && (!best || pack->cardRank() >= best->cardRank()))
            best = pack.get();
    if (best)
        return {best->IsJoker ? BigGoodsType::Joker : BigGoodsType::Card, best->spriteId()};
    // Also reached when the list of packs holds nothing but null pointers.
    return {BigGoodsType::None, "0"};
}

bool IsFakeItem(const IMSGoodsList& goods) {
    return !goods.Items.empty() && goods.Items.front().type == "BF";
}
// `IsFakeItem` has to come first: it establishes that there is a first item before `front()` reads
// its id. The two checks below rely on the same order.
bool IsFakeFailItem(const IMSGoodsList& goods) {
    return IsFakeItem(goods) && goods.Items.front().id == 40;
}
bool IsSkipLevelItem(const IMSGoodsList& goods) {
    return IsFakeItem(goods) && goods.Items.front().id == 41;
}
bool IsCollectAllItem(const IMSGoodsList& goods) {
    return IsFakeItem(goods) && goods.Items.front().id == 42;
}

} // namespace IMSGoodsListExtensions

namespace TestGoodsUtils {

namespace {

// Takes the display order before adding the entry, so the order equals the number of counted goods
// already there: "C", "V", "E" get 0, 1 and 2. Entries in `Items` are not part of that count, so a
// good that follows a "BF" or "PR" gets the same order as it.
void Add(IMSGoodsList& goods, const TestGoods& entry) {
    const int order = goods.InventoryCountWithCoins();
    const auto& type = entry.goodsType;
    if (type == "BF" || type == "PR") {
        goods.Items.emplace_back(type, entry.goodsId, entry.goodsQuantity, order);
    } else if (type == "E" || type == "G") {
        MiniGameItemCurrency currency;
        currency.quantity = entry.goodsQuantity;
        currency.displayOrder = order;
        goods.MiniGameCurrencies.push_back(currency);
    } else if (type == "C") {
        goods.Coins.emplace_back(entry.goodsQuantity, order);
    } else if (type == "K") {
        auto pack = std::make_shared<PackModel>();
        pack->SetQuantity(entry.goodsQuantity);
        // For a pack the id of the test good carries the rarity.
        pack->MaxRarity = entry.goodsId;
        goods.Packs.push_back(std::move(pack));
    } else if (type == "V") {
        auto group = std::make_shared<VouchersGroup>();
        // For a voucher the quantity is the face value, not a number of vouchers: the group itself
        // stays empty.
        group->SetVouchersValue(entry.goodsQuantity);
        group->displayOrder = order;
        goods.Vouchers.push_back(std::move(group));
    }
}

} // namespace

IMSGoodsList CreateGoodsFromTestGoodsList(const std::vector<TestGoods>& list) {
    IMSGoodsList goods;
    for (const auto& entry : list)
        Add(goods, entry);
    return goods;
}

IMSGoodsList CreateGoodsFromTestGoods(const TestGoods& goods) {
    return CreateGoodsFromTestGoodsList({goods});
}

// Gives each good a bundle of its own, so display orders start from 0 in each one instead of
// running on through the list.
std::vector<IMSGoodsList> CreateGoodsListFromTestGoodsList(const std::vector<TestGoods>& list) {
    std::vector<IMSGoodsList> bundles;
    for (const auto& entry : list)
        bundles.push_back(CreateGoodsFromTestGoods(entry));
    return bundles;
}

// Fills the lists directly instead of going through `Add`, so "G" is an entry of `Items` here,
// while `Add` would make it a mini-game currency.
IMSGoodsList GetGoodsList_Test1() {
    IMSGoodsList goods;
    goods.Coins.emplace_back(123456, 0);
    goods.Items.emplace_back("G", 0, 10, 0);
    goods.Items.emplace_back("MR", 0, 21, 0);
    goods.Items.emplace_back("PR", 0, 12, 0);
    auto pack = std::make_shared<PackModel>();
    pack->SetQuantity(2);
    pack->MaxRarity = 6;
    pack->numCardInPack = 10;
    goods.Packs.push_back(std::move(pack));
    return goods;
}

} // namespace TestGoodsUtils

} // namespace zuviva
