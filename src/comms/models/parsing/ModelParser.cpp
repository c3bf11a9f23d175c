/*
 * Maps JSON nodes onto goods lists, vouchers, packs, offers and cashiers, keeping nothing between
 * calls. Nearly all goods end in ParseGoods, which appends one object to the caller's list, so
 * flat arrays, nested arrays and wheel segments share one set of type codes. The MES package form
 * is the exception and fills its coins by itself. Voucher groups get their filter from the virtual
 * ParseTableFilterData, so the derived parser decides its type.
 */
#include "comms/models/parsing/ModelParser.h"

#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>

namespace zuviva {

using engine::Json;

namespace {

// Keeps a null value apart from a text that is present but empty: only null becomes nullopt.
std::optional<std::string> OptionalText(const Json& value) {
    if (value.IsNull())
        return std::nullopt;
    return value.AsString();
}

} // namespace

void ModelParser::ParseGoods(const Json& item, IMSGoodsList& result, UnlistedGoods unlisted) {
    const auto type = item["gTe"].AsString();
    // Counted before any branch appends, so the new entry's display order does not include the
    // entry itself.
    const int order = result.InventoryCountWithCoins();
    if (type == "C") {
        // Coins and Factors grow together here, so a factor shares its index with its coins. Code
        // that adds to only one of them, as ParseCashierPackageMES does, gives up that pairing.
        result.Coins.emplace_back(item["quy"].AsLong(), order);
        result.Factors.push_back(item["far"].AsFloat());
    } else if (type == "G") {
        result.Gems.Add(item["quy"].AsLong());
    } else if (type == "E") {
        MiniGameItemCurrency currency;
        currency.quantity = item["quy"].AsInt();
        currency.displayOrder = order;
        result.MiniGameCurrencies.push_back(currency);
    } else if (type == "B") {
        result.Boards.push_back(item["id"].AsInt());
    } else if (type == "I") {
        result.InventoryItems.push_back(item["id"].AsString());
    } else if (type == "K") {
        auto pack = ParsePacks(item);
        pack->displayOrder = order;
        result.Packs.push_back(std::move(pack));
    } else if (type == "V") {
        auto group = ParseVouchersGroup(item);
        group->displayOrder = order;
        result.Vouchers.push_back(std::move(group));
    } else if (type == "BM") {
        // Marks the whole list instead of adding an entry; a second "BM" object would overwrite
        // the Id of the first.
        result.MGAP = true;
        result.Id = item["id"].AsInt();
    } else if (type == "BF") {
        // Same argument order as the general entry below: id 0 and quantity 1 are fixed, and the
        // JSON's own "id" and "quy" are not read.
        result.Items.emplace_back("BF", 0, 1, order);
    } else if (type == "CB") {
        result.Boosters.emplace_back("CB", item["id"].AsInt(), item["quy"].AsInt(), order);
    } else if (unlisted == UnlistedGoods::AsItem) {
        result.Items.emplace_back(type, item["id"].AsInt(), item["quy"].AsInt(), order);
    }
}

std::shared_ptr<IMSGoodsList> ModelParser::ParseGoodList(const Json& goodsArray) {
    auto goods = std::make_shared<IMSGoodsList>();
    for (const auto& item : goodsArray.Items())
        ParseGoods(item, *goods);
    return goods;
}

// Inner array borders are lost: all objects land in one list, and display orders run on from one
// array to the next.
std::shared_ptr<IMSGoodsList> ModelParser::ParseNewGoodsList(const Json& goodsArrays) {
    auto goods = std::make_shared<IMSGoodsList>();
    for (const auto& array : goodsArrays.Items())
        for (const auto& item : array.Items())
            ParseGoods(item, *goods);
    return goods;
}

std::shared_ptr<VouchersGroup> ModelParser::ParseVouchersGroup(const Json& json) {
    auto group = std::make_shared<VouchersGroup>();
    const auto id = json["vId"].AsString();
    const auto now = engine::Time::Utc();
    // No time left, or more than the lasting ones get, means the vouchers last.
    constexpr auto lasting = std::chrono::years(100);
    const auto timeLeft = json["tLt"].AsLong();
    // The range is checked before the sum, so a huge count never reaches the time arithmetic. A
    // `years` unit is 31556952 seconds, which makes the limit 3155695200: 3600 expires in an hour,
    // while 0, a negative count or 3155695200 gives now plus 100 years.
    const VoucherTime expiry = timeLeft > 0 && timeLeft < std::chrono::seconds(lasting).count()
                                   ? now + std::chrono::seconds(timeLeft)
                                   : now + lasting;
    group->AddVouchers(Voucher(id, expiry, json["vae"].AsInt()), json["quy"].AsInt());
    auto filter = ParseTableFilterData(json);
    // The derived parser may return no filter, and the group then carries none. A value other than
    // 1 leaves the flag as the filter came.
    if (filter && json["iSl"].AsInt() == 1)
        filter->SpecialOnly = true;
    group->Filter = std::move(filter);
    return group;
}

std::vector<std::shared_ptr<VouchersGroup>> ModelParser::ParseVouchersList(const Json& vouchers) {
    std::vector<std::shared_ptr<VouchersGroup>> groups;
    for (const auto& voucher : vouchers.Items())
        groups.push_back(ParseVouchersGroup(voucher));
    return groups;
}

// Leaves displayOrder alone, since only ParseGoods knows the list the pack goes into; a direct
// caller has to set it. AlbumId is always -1, not read from the JSON.
std::shared_ptr<PackModel> ModelParser::ParsePacks(const Json& json) {
    auto pack = std::make_shared<PackModel>();
    pack->AlbumId = -1;
    pack->SetQuantity(json["quy"].AsInt());
    pack->NumCardInPack = json["cQy"].AsInt();
    pack->MaxRarity = json["cMRy"].AsInt();
    pack->MaxRarityNumCards = json["qCMRy"].AsInt();
    pack->IsJoker = json["iJr"].AsInt() == 1;
    // A single-precision float would move a date of today by up to a minute.
    pack->endDate = json["eDe"].AsLong();
    return pack;
}

IMSPODynamicContent ModelParser::ParsePODynamicContent(const Json& json) {
    IMSPODynamicContent content;
    // "gSLt" wins when both keys are present; "gLt" is then not read.
    content.goods = json.Has("gSLt") ? ParseNewGoodsList(json["gSLt"]) : ParseGoodList(json["gLt"]);
    content.cost = json["cot"].AsFloat();
    content.crossedCost = json["cCot"].AsFloat();
    content.percentMore = static_cast<float>(json["pMe"].AsInt());
    return content;
}

SpinPo ModelParser::ParseSpinPo(const IMSInteractionZone& zone) {
    SpinPo offer;
    // Without content the default offer goes back, for which IsEmpty() is true. This comes before
    // the action lookup, so such a zone needs no action value and does not throw.
    if (zone.dynamicContent.content.empty() || zone.dynamicContent.content.front().IsNull())
        return offer;
    const auto& content = zone.dynamicContent.content.front();
    const auto& action = zone.action.values.at(0);
    offer.multiplier = content["fQy"].AsFloat();
    offer.price = content["cot"].AsFloat();
    offer.internalPackageId = action.value;
    offer.externalPackageId = action.externalPackageId;

    std::vector<std::shared_ptr<IMSGoodsList>> segments;
    // Each inner array is one segment here, unlike ParseNewGoodsList, which merges them. In the
    // "gLt" form each goods object is a segment of its own.
    if (content.Has("gSLt")) {
        for (const auto& array : content["gSLt"].Items())
            segments.push_back(ParseGoodList(array));
    } else {
        for (const auto& item : content["gLt"].Items()) {
            auto goods = std::make_shared<IMSGoodsList>();
            ParseGoods(item, *goods);
            segments.push_back(std::move(goods));
        }
    }
    // With any other count, maxWin stays 0 and segments stays unset, but the price, multiplier and
    // package ids read above are still returned.
    if (segments.size() == 12) {
        std::int64_t best = 0;
        for (const auto& segment : segments)
            best = std::max(best, segment->CoinsValue());
        // The maximum is found in 64-bit integers and converted once. A float holds whole numbers
        // exactly only up to 16777216, so a win of 16777217 is stored as 16777216.
        offer.maxWin = static_cast<float>(best);
        offer.segments = std::move(segments);
    }
    return offer;
}

CashierPtr ModelParser::ParseCashier(const Json* node) {
    if (IsMissing(node))
        return nullptr;
    const Json& json = *node;
    auto cashier = std::make_shared<Cashier>();
    for (const auto& package : json["pks"].Items())
        cashier->AddPackage(ParseCashierPackage(package));
    cashier->CashierVersion = OptionalText(json["ver"]);
    cashier->Custom_bundle_path = OptionalText(json["src"]);
    cashier->Optimum_group = json["oPId"].AsInt();
    cashier->ImsMetadata = OptionalText(json["mDa"]);
    if (json.Has("tDa"))
        cashier->TrackingData = json["tDa"];
    // Without "trg" both flags keep the defaults of Cashier; with it, only the value 1 turns one
    // on.
    if (json.Has("trg")) {
        cashier->TrackImpressions = json["trg"]["iEe"].AsInt() == 1;
        cashier->TrackClicks = json["trg"]["cEe"].AsInt() == 1;
    }
    return cashier;
}

CashierItemPtr ModelParser::ParseCashierPackage(const Json& node) {
    auto item = std::make_shared<CashierItem>();
    item->Id = node["pId"].AsString();
    item->Price = node["cot"].AsString();
    item->External_id = node["aSd"].AsString();
    item->Bonus = node["dit"].AsInt();
    const auto tag = node["tag"].AsString();
    // One tag sets at most one of the two flags; any other letter leaves both false. The MES form
    // uses different codes for the same flags.
    item->Best_value = tag == "B";
    item->Most_popular = tag == "C";
    item->ImsActionValue = ParseActionValue(node["aVe"]);
    item->Percent = node["pMe"].AsInt();
    item->GoodsList = ParseGoodList(node["gLt"]);
    return item;
}

CashierPtr ModelParser::ParseCashierMES(const Json* node) {
    if (IsMissing(node))
        return nullptr;
    const Json& json = *node;
    auto cashier = std::make_shared<Cashier>();
    for (const auto& package : json["pks"].Items())
        cashier->AddPackage(ParseCashierPackageMES(package));
    cashier->CashierVersion = OptionalText(json["ver"]);
    cashier->Custom_bundle_path = OptionalText(json["aPh"]);
    // An absent group keeps the default of Cashier here, whereas ParseCashier stores whatever the
    // missing member reads as.
    if (json.Has("oPId"))
        cashier->Optimum_group = json["oPId"].AsInt();
    return cashier;
}

CashierItemPtr ModelParser::ParseCashierPackageMES(const Json& node) {
    auto item = std::make_shared<CashierItem>();
    item->Id = node["pId"].AsString();
    item->Price = node["cot"].AsString();
    item->External_id = node["aSd"].AsString();
    item->Bonus = node["dit"].AsInt();
    item->Percent = node["pMe"].AsInt();
    // The package node itself carries the goods, not a "gLt" array. Only coins are taken; another
    // type leaves GoodsList as CashierItem sets it up. The list is new, hence display order 0.
    if (node["gTe"].AsString() == "C") {
        item->GoodsList = std::make_shared<IMSGoodsList>();
        item->GoodsList->Coins.emplace_back(node["quy"].AsLong(), 0);
    }
    const auto tag = node["tag"].AsString();
    item->Most_popular = tag == "1";
    item->Best_value = tag == "2";
    return item;
}

IMSActionValue ModelParser::ParseActionValue(const Json& json) {
    // The three texts are matched by position, so their order must follow IMSActionValue.
    return {json["vae"].AsString(), json["ePId"].AsString(), json["eDa"].AsString()};
}

} // namespace zuviva
