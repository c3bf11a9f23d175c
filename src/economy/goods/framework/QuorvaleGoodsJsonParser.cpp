/*
 * Turns compact JSON into goods lists for both generations. An outer array is split into lists,
 * each list into good objects, and each object's code selects a kind, whose fields are read by the
 * strict or the lenient reader. The finished good goes through the list's Join, which decides
 * whether it stacks, so the order of the array can affect the result. The code is then checked
 * once more as a flag, even when it named no kind.
 */
#include "economy/goods/framework/QuorvaleGoodsJsonParser.h"

#include "engine/json/Json.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

namespace zuviva {

namespace {

using engine::Json;

// Stands in for a missing lifetime, so every voucher gets a real expiry time and later comparisons
// need no special case.
constexpr auto NoExpiry = std::chrono::years(100);

VoucherTime Now() {
    return engine::Time::Utc();
}

/// Typed reads of the current generation: absent reads as 0 or empty unless required, and a value that does not
/// convert (null for a number, an object, a word) throws.
namespace strict {

// Returns null only for an absent optional key. A key that is present with a null value still
// comes back, and the typed read that follows decides what to do with it.
const Json* Member(const Json& object, std::string_view key, bool required) {
    const Json* value = object.Find(key);
    if (!value && required)
        throw engine::JsonError(fmt::format("A good lacks its \"{}\"", key));
    return value;
}

int Int(const Json& object, std::string_view key, bool required = false) {
    const Json* value = Member(object, key, required);
    return value ? value->RequireInt() : 0;
}

std::int64_t Long(const Json& object, std::string_view key) {
    const Json* value = object.Find(key);
    return value ? value->RequireLong() : 0;
}

double Real(const Json& object, std::string_view key) {
    const Json* value = object.Find(key);
    return value ? value->RequireDouble() : 0;
}

// Absent and null both give no text, which callers turn into an empty string or keep as an unset
// optional. Any other value goes through the strict string read.
std::optional<std::string> Text(const Json& object, std::string_view key) {
    const Json* value = object.Find(key);
    if (!value || value->IsNull())
        return std::nullopt;
    return value->RequireString();
}

// An absent key gives an empty set, but a null value is not an array and throws. Duplicates
// collapse, as the result is a set.
std::set<std::string> Texts(const Json& object, std::string_view key) {
    std::set<std::string> texts;
    const Json* value = object.Find(key);
    if (!value)
        return texts;
    if (!value->IsArray())
        throw engine::JsonError(fmt::format("\"{}\" of a good is not an array", key));
    for (const auto& item : value->Items())
        texts.insert(item.RequireString());
    return texts;
}

} // namespace strict

/// Reads of the older generation, which never fail on a value.
namespace lenient {

// Drops the fraction toward zero, so 2.9 gives 2 and -2.9 gives -2. Infinity and NaN give 0,
// because casting them to an integer is undefined.
int CutToInt(double number) {
    if (!std::isfinite(number))
        return 0;
    constexpr double Limit = 0x1p63;
    // 2^63 itself does not fit a signed 64-bit integer, so the upper bound is the next double
    // below it, 2^63 - 1024. Without the clamp the cast below would be undefined for large
    // numbers. A value of 4294967297 passes unchanged and then wraps to 1.
    const double clamped = std::clamp(std::trunc(number), -Limit, std::nextafter(Limit, 0.0));
    // Wrapping to 32 bits, as a narrowing cast of the whole number does.
    return static_cast<int>(static_cast<std::int64_t>(clamped));
}

// The same cut without the wrap to 32 bits: 4294967297 stays as it is, and 1e300 ends at the upper
// bound. Loot box quantities are read this way.
std::int64_t CutToLong(double number) {
    if (!std::isfinite(number))
        return 0;
    constexpr double Limit = 0x1p63;
    return static_cast<std::int64_t>(std::clamp(std::trunc(number), -Limit, std::nextafter(Limit, 0.0)));
}

double Number(const Json& object, std::string_view key) {
    const Json* value = object.Find(key);
    return value ? value->AsDouble() : 0;
}

// Goes through a double, so text, fractions and large numbers all follow the one path of AsDouble
// and CutToInt.
int Int(const Json& object, std::string_view key) {
    return CutToInt(Number(object, key));
}

std::string Text(const Json& object, std::string_view key) {
    return object[key].AsString();
}

/// Present with a value other than null, an empty text or the text false.
bool IsSet(const Json& object, std::string_view key) {
    // Only null and the two texts count as unset. The number 0 is set, so an "id" of 0 is kept and
    // does not fall back to -1.
    const Json* value = object.Find(key);
    if (!value || value->IsNull())
        return false;
    return !value->IsString() || (!value->AsString().empty() && value->AsString() != "false");
}

// Strips every leading and trailing quote but leaves inner ones: two quotes around a"b give a"b. A
// text of nothing but quotes becomes empty, and the early return keeps npos out of the substring
// arithmetic.
std::string Unquoted(std::string text) {
    const auto first = text.find_first_not_of('"');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of('"') - first + 1);
}

std::set<std::string> Texts(const Json& object, std::string_view key) {
    std::set<std::string> texts;
    for (const auto& item : object[key].Items())
        texts.insert(item.AsString());
    return texts;
}

} // namespace lenient

// Starts from an empty good of the kind, whose constructor also sets the type code, and fills in
// the fields that kind carries. A throw from any read abandons the good before it reaches the
// list.
QuorvaleGoodPtr ReadCurrent(GoodKind kind, const Json& json) {
    auto good = std::make_shared<QuorvaleGood>(kind, 0, 0);
    switch (kind) {
    case GoodKind::AdditionalCoins: {
        good->ID = strict::Int(json, "id");
        // The quantity is the sum of two parts: "oc" 100 and "ac" 20 give 120. The first is
        // widened before the addition, so two large ints cannot overflow. When "eDa" is absent or
        // not an object, the quantity stays 0.
        const Json* extra = json.Find("eDa");
        if (extra && extra->IsObject())
            good->Quantity = std::int64_t{strict::Int(*extra, "oc")} + strict::Int(*extra, "ac");
        break;
    }
    case GoodKind::Bag:
        good->ID = strict::Int(json, "id");
        good->Quantity = strict::Long(json, "quy");
        good->Rarity = strict::Int(json, "ter");
        break;
    case GoodKind::CardDeckSkin: {
        good->ID = strict::Int(json, "id");
        // The form is not asked for a count: a skin is owned or not, and Join drops a second one
        // of the same id.
        good->Quantity = 1;
        good->Name = strict::Text(json, "cDNe").value_or("");
        const Json* assets = json.Find("cDASs");
        if (assets && assets->IsObject()) {
            good->BundleAddress = strict::Text(*assets, "bue").value_or("");
            good->InventoryViewAddr = strict::Text(*assets, "iny").value_or("");
            good->GoodsViewAddr = strict::Text(*assets, "gVw").value_or("");
            good->InventoryTitleAddr = strict::Text(*assets, "tie").value_or("");
            good->BackPlayerCards = strict::Text(*assets, "cDOBSe").value_or("");
        }
        break;
    }
    case GoodKind::CollectiblePack: {
        // The good is replaced, because MakePack is what attaches the model filled in below. The
        // count stays on the good, where Join and the conversion to a bundle read it.
        good = QuorvaleGood::MakePack(strict::Int(json, "quy", true), strict::Int(json, "id"));
        auto& pack = *good->Pack;
        pack.PackId = good->ID;
        // The JSON form carries no album, only whether the pack belongs to one.
        pack.AlbumId = good->ID != 0 ? 1 : 0;
        pack.NumCardInPack = strict::Int(json, "cQy");
        pack.MaxRarity = strict::Int(json, "cMRy");
        pack.MaxRarityNumCards = strict::Int(json, "qCMRy");
        pack.NumberOfBonusCards = strict::Int(json, "nCb");
        pack.IsJoker = strict::Int(json, "iJr") == 1;
        pack.RarityManiaBonus = strict::Int(json, "rMb");
        break;
    }
    case GoodKind::Energy:
    case GoodKind::XP:
        good->Quantity = strict::Long(json, "quy");
        good->ID = strict::Int(json, "id");
        // Stricter than the additional coins above: here an "eDa" that is present must be an
        // object. Each of its two members is optional and keeps the good's default when absent.
        if (const Json* extra = json.Find("eDa")) {
            if (!extra->IsObject())
                throw engine::JsonError("\"eDa\" of an energy or experience good is not an object");
            if (const Json* levelUp = extra->Find("lUp"))
                good->IsLevelUp = levelUp->RequireBool();
            if (const Json* balance = extra->Find("bae"))
                good->NewBalance = balance->RequireInt();
        }
        break;
    case GoodKind::LootBox:
        good->Quantity = strict::Long(json, "quy");
        good->ID = strict::Int(json, "id");
        break;
    case GoodKind::Voucher: {
        // Either key may carry the id and an absent one reads as 0, so the larger wins: no "id"
        // and a "vId" of 12 give 12.
        good->ID = std::max(strict::Int(json, "id"), strict::Int(json, "vId"));
        // The lifetime is relative, in seconds, and becomes an absolute time counted from now.
        // Zero, a negative number or an absent key means the 100-year span.
        const double lifetime = strict::Real(json, "tLt");
        good->ExpiryDateTime =
            Now() + (lifetime > 0 ? std::chrono::duration_cast<std::chrono::milliseconds>(engine::Seconds(lifetime))
                                  : std::chrono::duration_cast<std::chrono::milliseconds>(NoExpiry));
        good->EntryCost = strict::Int(json, "vae");
        good->Quantity = strict::Long(json, "quy");
        good->VoucherType = strict::Text(json, "vTe").value_or("");
        // A null or absent filter leaves the default one, which has no bounds and no variants.
        if (const Json* filter = json.Find("dFr"); filter && !filter->IsNull())
            good->Filter = QuorvaleGoodsJsonParser::ParseTableFilter(*filter);
        break;
    }
    default:
        // Simple kinds: without "id" the good has id -1, unlike the block form's 0.
        good->ID = json.Has("id") ? strict::Int(json, "id") : -1;
        // A missing "quy" throws here, while for bags, loot boxes and vouchers it reads as 0.
        good->Quantity = strict::Int(json, "quy", true);
        break;
    }
    return good;
}

// Follows the same kinds with the lenient reads, so a bad value turns into 0 or empty text and
// never ends the list. Kinds without a case of their own share the default branch, additional
// coins among them.
QuorvaleGoodPtr ReadOlder(GoodKind kind, const Json& json) {
    using namespace lenient;
    auto good = std::make_shared<QuorvaleGood>(kind, 0, 0);
    good->TypeCode = Text(json, "gTe");
    switch (kind) {
    case GoodKind::Bag:
        good->Quantity = Int(json, "quy");
        good->ID = Int(json, "id");
        good->Rarity = Int(json, "ter");
        break;
    case GoodKind::CardDeckSkin: {
        // No quantity is set, so an older skin keeps 0 where a current one has 1.
        good->ID = Int(json, "id");
        good->Name = Unquoted(Text(json, "cDNe"));
        const Json& assets = json["cDASs"];
        good->BundleAddress = Unquoted(Text(assets, "bue"));
        good->InventoryViewAddr = Unquoted(Text(assets, "iny"));
        good->GoodsViewAddr = Unquoted(Text(assets, "gVw"));
        good->InventoryTitleAddr = Unquoted(Text(assets, "tie"));
        good->BackPlayerCards = Unquoted(Text(assets, "cDOBSe"));
        break;
    }
    case GoodKind::CollectiblePack: {
        // The good's own quantity is 0 on purpose: an older pack keeps its count in the model,
        // which is also where Join raises it and the bundle takes it from.
        auto pack = QuorvaleGood::MakePack(0, Int(json, "id"));
        pack->TypeCode = good->TypeCode;
        good = std::move(pack);
        auto& model = *good->Pack;
        model.SetQuantity(Int(json, "quy"));
        model.PackId = good->ID;
        model.AlbumId = good->ID != 0 ? 1 : 0;
        model.NumCardInPack = Int(json, "cQy");
        model.MaxRarity = Int(json, "cMRy");
        model.MaxRarityNumCards = Int(json, "qCMRy");
        model.NumberOfBonusCards = Int(json, "nCb");
        model.IsJoker = Int(json, "iJr") == 1;
        model.RarityManiaBonus = Int(json, "rMb");
        break;
    }
    case GoodKind::LootBox:
        good->Quantity = CutToLong(Number(json, "quy"));
        good->ID = Int(json, "id");
        break;
    case GoodKind::Voucher: {
        // "vId" wins whenever it is set, even if "id" is larger. The current form takes the larger
        // of the two.
        good->ID = IsSet(json, "vId") ? Int(json, "vId") : Int(json, "id");
        // The lifetime is cut to whole seconds first, so 0.9 becomes 0 and gives the 100-year
        // span, while 1.9 gives one second.
        const int lifetime = Int(json, "tLt");
        good->ExpiryDateTime =
            Now() + (lifetime >= 1 ? std::chrono::milliseconds(std::chrono::seconds(lifetime))
                                   : std::chrono::duration_cast<std::chrono::milliseconds>(NoExpiry));
        good->EntryCost = Int(json, "vae");
        good->Quantity = Int(json, "quy");
        good->VoucherType = Text(json, "vTe");
        // The fields are read one by one with the lenient reads, since ParseTableFilter is strict
        // and would throw on an odd value.
        if (const Json& filter = json["dFr"]; !filter.IsNull()) {
            auto& data = good->Filter;
            data.IsSpecialOnly = Int(filter, "iSl") == 1;
            // Checked by presence, so that an absent game mode stays unset and is not stored as an
            // empty text. Filter equality, which Join uses, tells the two apart.
            if (filter.Has("gMe"))
                data.GameModeType = Text(filter, "gMe");
            data.MinBuyIn = Int(filter, "min");
            data.MaxBuyIn = Int(filter, "max");
            data.Variants = Texts(filter, "gVt");
            data.SubVariants = Texts(filter, "sGVt");
        }
        break;
    }
    default:
        // The base codes: "eDa" splits any of them into original and added parts.
        good->ID = IsSet(json, "id") ? Int(json, "id") : -1;
        // When "eDa" is set it replaces "quy" entirely: with "oc" 100, "ac" 20 and "quy" 5 the
        // quantity is 120.
        if (IsSet(json, "eDa"))
            good->Quantity = std::int64_t{Int(json["eDa"], "oc")} + Int(json["eDa"], "ac");
        else
            good->Quantity = Int(json, "quy");
        break;
    }
    return good;
}

// Flags are only ever raised, so one flag entry marks the whole list and later goods cannot clear
// it.
void RaiseFlag(std::string_view code, QuorvaleGoodsList& list) {
    if (code == QuorvaleGoodsJsonParser::FLAG_MGAP)
        list.MGAP = true;
    else if (code == QuorvaleGoodsJsonParser::FLAG_ADHOC_PURCHASING_MISSION)
        list.PurchaseMission = true;
}

} // namespace

namespace QuorvaleGoodsJsonParser {

// Unlike a list of goods, a value that is not an object is accepted and gives the default filter.
// Inside an object the reads are strict, so one wrong field throws.
framework::TableFilterData ParseTableFilter(const engine::Json& filter) {
    framework::TableFilterData data;
    if (!filter.IsObject())
        return data;
    data.IsSpecialOnly = strict::Int(filter, "iSl") == 1;
    data.GameModeType = strict::Text(filter, "gMe");
    data.MinBuyIn = strict::Int(filter, "min");
    data.MaxBuyIn = strict::Int(filter, "max");
    data.Variants = strict::Texts(filter, "gVt");
    data.SubVariants = strict::Texts(filter, "gSVt");
    return data;
}

void ParseGoods(const Json& good, QuorvaleGoodsList& list) {
    const auto generation = list.Generation();
    const Json* code = good.Find("gTe");
    // The check comes before any read of the code, because the two generations differ here: one
    // ends the list, the other passes over the good.
    if (!code) {
        if (generation == GoodsGeneration::Current)
            throw engine::JsonError("A good lacks its \"gTe\"");
        return;
    }
    const std::string typeCode = code->AsString();
    // A code the generation does not know adds nothing and raises no error, so new codes do not
    // break a list. "BM" and "BC" are not in the kind table, so they reach only the flag check
    // below.
    if (const auto kind = KindOfCode(typeCode, generation))
        list.Join(generation == GoodsGeneration::Current ? ReadCurrent(*kind, good) : ReadOlder(*kind, good));
    RaiseFlag(typeCode, list);
}

// The generation is fixed in the list at the start, and both ParseGoods and Join take it from
// there.
QuorvaleGoodsList ParseGoodsList(const Json& array, GoodsGeneration generation) {
    QuorvaleGoodsList list(generation);
    for (const auto& good : array.Items()) {
        if (!good.IsObject()) {
            if (generation == GoodsGeneration::Current)
                continue;
            throw GoodsFormatError(fmt::format("A good is not an object: {}", good.Dump()));
        }
        ParseGoods(good, list);
    }
    return list;
}

std::vector<QuorvaleGoodsList> ParseMultipleGoodsLists(const Json& array, GoodsGeneration generation) {
    std::vector<QuorvaleGoodsList> lists;
    // Null is let through and ends as no lists. Inside the outer array the rule is tighter: each
    // element must itself be an array, and a null element throws.
    if (!array.IsNull() && !array.IsArray())
        throw GoodsFormatError(fmt::format("Goods lists are not an array: {}", array.Dump()));
    for (const auto& goods : array.Items()) {
        if (!goods.IsArray())
            throw GoodsFormatError(fmt::format("A goods list is not an array: {}", goods.Dump()));
        lists.push_back(ParseGoodsList(goods, generation));
    }
    return lists;
}

} // namespace QuorvaleGoodsJsonParser

} // namespace zuviva
