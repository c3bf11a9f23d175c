/*
 * Turns the server's JSON and positional message records into shop models: cashiers, offers,
 * vouchers and goods. For a cashier it first settles which JSON to use, lets the base parser read
 * it, then adds layout and package marks. Goods from messages are gathered entry by entry into one
 * shared list, so the order of entries affects the display order. The helpers at the end write
 * coins back to JSON and read an awarded bonus.
 */
#include "comms/models/parsing/BgModelParser.h"

#include "comms/codec/MessageReadExtensions.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace zuviva {

using engine::Json;
namespace Read = MessageReadExtensions;

engine::Json BgModelParser::DefaultCashierJson() const {
    const std::string text = _fallback.defaultJson ? _fallback.defaultJson() : std::string{};
    if (auto parsed = Json::TryParse(text))
        return *parsed;
    // Text that is not JSON is logged and replaced by an empty object, so the caller has a value
    // to read either way.
    engine::LogError("ParseCashier --> the default cashier is not JSON");
    return Json::Object();
}

// The source is chosen in order: the given JSON, the current cashier if it has packages, then the
// embedded default. The current cashier is returned as the same object, without parsing or marking
// it again.
CashierPtr BgModelParser::ParseCashier(const Json* node) {
    // Declared outside the branches because node may be pointed at it and is read until the end of
    // the method.
    Json fallback;
    if (IsMissing(node)) {
        auto current = _fallback.current ? _fallback.current() : nullptr;
        if (current && !current->Cashier_packages.empty()) {
            engine::LogInfo("No new json, using current cashier:{} CustomBundle:{}", current->ToString(),
                            current->Custom_bundle_path.value_or(""));
            return current;
        }
        engine::LogError(
            "ParseCashier --> FATAL ERROR!!!! json is null AND no existing cashier, using default embedded cashier");
        fallback = DefaultCashierJson();
        node = &fallback;
    }
    const auto templateId = (*node)["tId"].AsString();
    // An unknown template discards the whole JSON, packages included, not just its layout. The
    // default loaded here is used without a second look at its template.
    if (std::ranges::find(_cashierTemplates, templateId) == _cashierTemplates.end()) {
        engine::LogError("ParseCashier --> there is no cashier template: {}, using default cashier", templateId);
        fallback = DefaultCashierJson();
        node = &fallback;
    }
    auto cashier = ModelParser::ParseCashier(node);
    const Json& json = *node;
    cashier->Layout = json["tId"].AsString();
    const auto layout = json["ste"]["layout"].AsString();
    cashier->positionLayout = layout == "R"   ? PositionLayout::Right
                              : layout == "L" ? PositionLayout::Left
                                              : PositionLayout::Center;

    // Marks that came with the JSON win; a mark is added only if no package has it. Four unmarked
    // packages get Most_popular on the third and Best_value on the first, while two get Best_value
    // alone.
    auto& packages = cashier->Cashier_packages;
    // A cashier with fewer packages keeps what it has: the mark goes only where a package exists.
    if (std::ranges::none_of(packages, [](const auto& item) { return item->Most_popular; }) && packages.size() > 2)
        packages[2]->Most_popular = true;
    if (std::ranges::none_of(packages, [](const auto& item) { return item->Best_value; }) && !packages.empty())
        packages[0]->Best_value = true;
    return cashier;
}

CashierItemPtr BgModelParser::ParseCashierItem(const IMSInteractionZone& zone, int offerIndex) {
    // Offer and action belong together by position, so the index must exist in both lists. A
    // negative one becomes a huge unsigned value, outside both.
    const auto index = static_cast<std::size_t>(offerIndex);
    const Json& offer = zone.dynamicContent.content.at(index);
    const IMSActionValue& action = zone.action.values.at(index);
    auto item = std::make_shared<CashierItem>();
    item->GoodsList = ParseGoodList(offer["gLt"]);
    // The price is plain number text without a currency sign, and trailing zeros are not kept:
    // 4.50 becomes "4.5".
    item->Price = fmt::format("{}", offer["cot"].AsFloat());
    item->CrossedPrice = fmt::format("{}", offer["cCot"].AsFloat());
    item->Percent = offer["pMe"].AsInt();
    item->ActionId = zone.action.id;
    item->Bonus = offer.Has("dit") ? offer["dit"].AsInt() : 0;
    item->CostDiscount = offer.Has("cDit") ? offer["cDit"].AsInt() : 0;
    item->ImsActionValue = action;
    // Items of one zone share the ActionId, while Id and External_id come from the action value at
    // this offer's own position.
    item->Id = action.value;
    item->External_id = action.externalPackageId;
    return item;
}

// Reading starts at item 1, because item 0 holds the goods type that the caller has already
// checked. Items 4 to 6 are optional lists: one that is not a composite leaves its field at the
// default.
VoucherModel BgModelParser::DeserializeVoucher(const CompositeParam& entry) {
    VoucherModel voucher;
    voucher.quantity = Read::GetInt(entry, 1);
    voucher.id = Read::GetInt(entry, 2);
    voucher.value = Read::GetInt(entry, 3);
    if (Read::IsComp(entry, 4))
        voucher.variants = Read::ToIntList(Read::GetComp(entry, 4));
    if (Read::IsComp(entry, 5))
        voucher.subVariants = Read::ToIntList(Read::GetComp(entry, 5));
    if (Read::IsComp(entry, 6))
        voucher.gameModes = Read::ToStringList(Read::GetComp(entry, 6));
    voucher.description = Read::GetString(entry, 7);
    return voucher;
}

// Adds one entry to the given goods, or to a new list when there is none, and returns that list.
// The text in item 0 decides which collection receives the entry and how the other items are read.
std::shared_ptr<IMSGoodsList> BgModelParser::ParseGoodsJavaServer(const CompositeParam& entry, int position,
                                                                  std::shared_ptr<IMSGoodsList> goods) {
    if (!goods)
        goods = std::make_shared<IMSGoodsList>();
    auto& list = *goods;
    const auto type = Read::TryGetString(entry, 0, std::string{});
    // Taken before this entry is added, so it reflects only what the list already holds.
    // Currencies, boosters and plain items are ordered by it, whereas coins, packs and vouchers
    // use the entry's position in the block.
    const int order = list.InventoryCountWithCoins();
    if (type == "C") {
        list.Coins.emplace_back(Read::GetLong(entry, 1), position);
    } else if (type == "G") {
        list.Gems.Add(Read::GetLong(entry, 1));
    } else if (type == "E") {
        MiniGameItemCurrency currency;
        currency.quantity = Read::GetInt(entry, 1);
        currency.displayOrder = order;
        list.MiniGameCurrencies.push_back(currency);
    } else if (type == "D") {
        list.Dice.push_back(Read::GetInt(entry, 1));
    } else if (type == "B") {
        list.Boards.push_back(Read::GetInt(entry, 1));
    } else if (type == "PT") {
        list.TileSkinIds.push_back(Read::GetInt(entry, 2));
    } else if (type == "CB") {
        list.Boosters.emplace_back(type, Read::GetInt(entry, 2), Read::GetInt(entry, 1), order);
    } else if (type == "K") {
        // Each pack field has a fallback, so a short entry still yields a pack: with only items 0
        // to 2 present, the rarity, album and pack numbers are 0.
        auto pack = std::make_shared<PackModel>();
        pack->SetQuantity(Read::TryGetInt(entry, 1, 0));
        pack->NumCardInPack = Read::TryGetInt(entry, 2, 0);
        pack->MaxRarity = Read::TryGetInt(entry, 3, 0);
        pack->MaxRarityNumCards = Read::TryGetInt(entry, 4, 0);
        pack->AlbumId = Read::TryGetInt(entry, 5, 0);
        pack->PackId = Read::TryGetInt(entry, 6, 0);
        // The bonus cards stay with the goods; the albums read their own count when the pack is opened.
        pack->bonuscards = Read::TryGetInt(entry, 7, 0);
        pack->RarityManiaBonus = Read::TryGetInt(entry, 8, 0);
        pack->IsJoker = Read::TryGetInt(entry, 9, 0) != 0;
        // An empty item means no end date and gives 0 without being read as a number.
        pack->endDate = Read::IsEmpty(entry, 10) ? 0 : Read::TryGetLong(entry, 10, 0);
        pack->displayOrder = position;
        list.Packs.push_back(std::move(pack));
    } else if (type == "V") {
        const auto voucher = DeserializeVoucher(entry);
        auto group = std::make_shared<VouchersGroup>();
        // The entry carries no expiry: such vouchers last, as JSON vouchers without time left do.
        const auto expiry = engine::Time::Utc() + std::chrono::years(100);
        // An entry with quantity 3, id 12 and value 500 adds voucher "12" of value 500 three
        // times, all with the same expiry.
        group->AddVouchers(Voucher(std::to_string(voucher.id), expiry, voucher.value), voucher.quantity);
        group->displayOrder = position;
        list.Vouchers.push_back(std::move(group));
    } else {
        // A type without a branch of its own is kept under its text, provided that items 1 and 2
        // are numbers.
        list.Items.emplace_back(type, Read::GetInt(entry, 2), Read::GetInt(entry, 1), order);
    }
    return goods;
}

std::shared_ptr<IMSGoodsList> BgModelParser::ParseGoodsListJavaServer(const CompositeParam& block) {
    auto goods = std::make_shared<IMSGoodsList>();
    const auto& items = block.Params();
    // Items that are not composites are skipped but still use up a position: if the middle one of
    // three is skipped, the others get 0 and 2. The returned pointer can be ignored, since goods
    // exists and is filled in place.
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (Read::IsComp(block, i))
            ParseGoodsJavaServer(Read::GetComp(block, i), i, goods);
    return goods;
}

std::vector<std::shared_ptr<IMSGoodsList>> BgModelParser::ParseListOfGoodsListJavaServer(const CompositeParam& block) {
    std::vector<std::shared_ptr<IMSGoodsList>> lists;
    // Skipped items leave no gap here, so an index in the result can be lower than the one in the
    // block.
    for (int i = 0; i < static_cast<int>(block.Params().size()); ++i)
        if (Read::IsComp(block, i))
            lists.push_back(ParseGoodsListJavaServer(Read::GetComp(block, i)));
    return lists;
}

namespace GoodsDeparser {

// Writes coins only; other goods in the list do not reach the JSON. A coins entry must exist
// because the first one is inspected next, and a quantity of 0 there gives an empty array.
Json DeparseGoodsList(const IMSGoodsList& goods) {
    if (goods.Coins.empty())
        throw std::invalid_argument("DeparseGoodsList: the goods hold no coins entry");
    Json array = Json::Array();
    if (goods.Coins.front().quantity != 0)
        array.Add(DeparseCoins(goods.CoinsValue()));
    return Json::Object({{"gLt", std::move(array)}});
}

Json DeparseCoins(std::int64_t coins) {
    return Json::Object({{std::string(KEY_GOODS_TYPE), "C"}, {std::string(KEY_GOODS_QUANTITY), coins}});
}

} // namespace GoodsDeparser

namespace BonusModelParser {

BonusAwarded ParseBonusAwarded(const Json& node) {
    BonusAwarded bonus;
    bonus.type = static_cast<Bonus::BonusTypes>(node["bTe"].AsInt());
    // The coins entry is added even for an amount of 0, so these goods meet the condition that
    // DeparseGoodsList checks.
    bonus.goodsList.Coins.emplace_back(node["cGs"].AsLong(), 0);
    bonus.interval = node["nSIl"].AsInt();
    bonus.nextStep = node["nSp"].AsInt();
    bonus.goodsIndex = node["gIx"].AsInt();
    bonus.friendsFactor = node["fFr"].AsInt();
    return bonus;
}

} // namespace BonusModelParser

} // namespace zuviva
