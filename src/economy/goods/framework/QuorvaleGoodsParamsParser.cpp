/*
 * Turns positional socket blocks into goods lists. Each nested block goes to ParseGoods, which
 * looks up the code at position 0 for the list's generation, lets Read build the good by the
 * positions of its kind, and leaves it to the list's Join how the good enters. The generation is
 * fixed when the list is created and steers both the lookup and the reading. Exceptions are not
 * caught on the way, so a caller gets either complete lists or none.
 */
#include "economy/goods/framework/QuorvaleGoodsParamsParser.h"

#include "comms/codec/MessageReadExtensions.h"
#include "engine/time/Time.h"

#include <chrono>
#include <set>

namespace zuviva {

namespace {

namespace read = MessageReadExtensions;

// Positions are shared between kinds: 3 is a bag's id but a voucher's entry cost, and 4 is a bag's
// rarity but a voucher's variants. An index therefore has meaning only once the kind is known.
constexpr int PARAM_BAG_ID = 3;
constexpr int PARAM_BAG_RARITY = 4;
constexpr int PARAM_ENTRY_COST = 3;
constexpr int PARAM_VARIANTS = 4;
constexpr int PARAM_SUB_VARIANTS = 5;
constexpr int PARAM_GAME_MODE = 6;

namespace pack {
// In {K,1,5,3,2,4,7,0,0,0} these positions give 5 cards, a maximum rarity of 3, 2 cards of that
// rarity, album 4 and id 7, with no bonus cards, no mania bonus and no joker.
constexpr int NUM_CARDS_IN_PACK = 2;
constexpr int MAX_RARITY = 3;
constexpr int MAX_RARITY_NUM_CARDS = 4;
constexpr int ALBUM_ID = 5;
constexpr int PACK_ID = 6;
constexpr int NUM_BONUS_CARDS = 7;
constexpr int RARITY_MANIA_BONUS = 8;
constexpr int IS_JOKER = 9;
} // namespace pack

// Every part is optional: an empty block gives a default filter, and a position without a nested
// block leaves its set empty or its game mode unset.
framework::TableFilterData ReadFilter(const CompositeParam& block) {
    framework::TableFilterData filter;
    if (read::IsEmptyComp(block.Params()))
        return filter;
    // Only nested blocks count here; plain texts at these positions are ignored.
    if (read::IsComp(block, PARAM_GAME_MODE))
        filter.GameModeType = read::GetString(read::GetComp(block, PARAM_GAME_MODE), 0);
    // A set keeps each text once and drops the order in which it was sent, so {a,b,a} becomes a
    // and b.
    const auto texts = [&](int position) {
        std::set<std::string> values;
        if (read::IsComp(block, position))
            for (auto& text : read::ToStringListWithEmpty(read::GetComp(block, position)))
                values.insert(std::move(text));
        return values;
    };
    filter.Variants = texts(PARAM_VARIANTS);
    filter.SubVariants = texts(PARAM_SUB_VARIANTS);
    return filter;
}

// Builds one good without touching any list. Positions read with GetInt or GetLong are required,
// while the TryGet calls fall back to the default given beside them.
QuorvaleGoodPtr Read(GoodKind kind, const std::string& code, const CompositeParam& block, GoodsGeneration generation) {
    const bool older = generation == GoodsGeneration::Older;
    auto good = std::make_shared<QuorvaleGood>(kind, 0, 0);
    good->TypeCode = code;
    switch (kind) {
    case GoodKind::Bag:
        good->Quantity = read::GetLong(block, QuorvaleGood::PARAM_QUANTITY);
        good->ID = read::GetInt(block, PARAM_BAG_ID);
        good->Rarity = read::GetInt(block, PARAM_BAG_RARITY);
        break;
    case GoodKind::CardDeckSkin:
        throw GoodsFormatError("Currently, card deck is not supported in any socket games.");
    case GoodKind::Energy:
    case GoodKind::XP:
        throw GoodsFormatError("Energy and experience goods have no socket form.");
    case GoodKind::CollectiblePack: {
        const int count = read::TryGetInt(block, QuorvaleGood::PARAM_QUANTITY, 0);
        // This replaces the good made above, so the type code has to be set again. A count of 3
        // goes into MakePack for a current list; for an older list MakePack gets 0 and the 3 is
        // set on the pack model instead.
        good = QuorvaleGood::MakePack(older ? 0 : count, read::TryGetInt(block, pack::PACK_ID, 0));
        good->TypeCode = code;
        auto& model = *good->Pack;
        if (older)
            model.SetQuantity(count);
        // The block has no pack id of its own: position 6 is the good's id and the pack id stays 0.
        model.NumCardInPack = read::TryGetInt(block, pack::NUM_CARDS_IN_PACK, 0);
        model.MaxRarity = read::TryGetInt(block, pack::MAX_RARITY, 0);
        model.MaxRarityNumCards = read::TryGetInt(block, pack::MAX_RARITY_NUM_CARDS, 0);
        model.AlbumId = read::TryGetInt(block, pack::ALBUM_ID, 0);
        model.NumberOfBonusCards = read::TryGetInt(block, pack::NUM_BONUS_CARDS, 0);
        model.RarityManiaBonus = read::TryGetInt(block, pack::RARITY_MANIA_BONUS, 0);
        model.IsJoker = read::TryGetBool(block, pack::IS_JOKER, false);
        break;
    }
    case GoodKind::LootBox:
        good->Quantity = read::GetLong(block, QuorvaleGood::PARAM_QUANTITY);
        good->ID = read::GetInt(block, QuorvaleGood::PARAM_ID);
        break;
    case GoodKind::Voucher:
        good->Quantity = read::GetInt(block, QuorvaleGood::PARAM_QUANTITY);
        good->ID = read::GetInt(block, QuorvaleGood::PARAM_ID);
        // Older blocks must carry the entry cost; in current ones it may be absent and then counts
        // as 0.
        good->EntryCost = older ? read::GetInt(block, PARAM_ENTRY_COST) : read::TryGetInt(block, PARAM_ENTRY_COST, 0);
        // The block supplies no expiry. It is set to 100 years after the moment of parsing, so the
        // same block parsed twice gives two different times.
        good->ExpiryDateTime =
            engine::Time::Utc() + std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::years(100));
        good->Filter = ReadFilter(block);
        break;
    default:
        // Simple kinds and the older base codes: without an id the good has id 0, unlike the JSON form's -1.
        good->Quantity = read::GetLong(block, QuorvaleGood::PARAM_QUANTITY);
        good->ID = read::TryGetInt(block, QuorvaleGood::PARAM_ID, 0);
        break;
    }
    return good;
}

} // namespace

namespace QuorvaleGoodsParamsParser {

void ParseGoods(const CompositeParam& good, QuorvaleGoodsList& list) {
    const std::string code = read::GetString(good, TYPE);
    // A code without a kind in this generation adds no good and raises no error. The flag check
    // below runs either way, but not if Read or Join throws first.
    if (const auto kind = KindOfCode(code, list.Generation()))
        list.Join(Read(*kind, code, good, list.Generation()));
    if (code == FLAG_MGAP)
        list.MGAP = true;
    else if (code == FLAG_ADHOC_PURCHASING_MISSION)
        list.PurchaseMission = true;
}

QuorvaleGoodsList ParseGoodsList(const CompositeParam& block, GoodsGeneration generation) {
    QuorvaleGoodsList list(generation);
    for (const auto& item : block.Params())
        if (const auto* good = dynamic_cast<const CompositeParam*>(item.get()))
            ParseGoods(*good, list);
    return list;
}

std::vector<QuorvaleGoodsList> ParseMultipleGoodsLists(const CompositeParam* block, GoodsGeneration generation) {
    std::vector<QuorvaleGoodsList> lists;
    if (!block || read::IsEmpty(block))
        return lists;
    // Plain items are passed over, so a list's index counts nested blocks and not positions: a
    // text followed by two blocks gives lists 0 and 1.
    for (const auto& item : block->Params())
        if (const auto* goods = dynamic_cast<const CompositeParam*>(item.get()))
            lists.push_back(ParseGoodsList(*goods, generation));
    return lists;
}

} // namespace QuorvaleGoodsParamsParser

} // namespace zuviva
