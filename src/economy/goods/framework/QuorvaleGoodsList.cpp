/*
 * Holds the goods of one grant, decides how a new good merges with those already there, and
 * converts between such a list and a goods bundle. Join is the way in for parsed goods and applies
 * the stacking rules of each kind; the list's generation settles how base goods and packs stack
 * and which conversion is used. Lookups return the shared goods themselves, so a change made
 * through a result changes the list. The conversion from a bundle adds its goods directly, without
 * Join, and always gives a current list.
 */
#include "economy/goods/framework/QuorvaleGoodsList.h"

#include "economy/goods/IMSGoodsList.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include <fmt/format.h>

namespace zuviva {

namespace {

/// A voucher good becomes that many vouchers of a bundle; past this the quantity cannot be a real grant.
constexpr std::int64_t MaxVouchersPerGood = 1000;

// The whole text must be one number that fits an int: "12" gives 12, while "12a", " 12", "+12", an
// empty text and an overflowing one give nothing.
std::optional<int> ParseId(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Carries over only coins, gems and packs, looked up by type code. Coins and gems come from the
// first good of their code.
IMSGoodsList OlderToBundle(const QuorvaleGoodsList& list) {
    IMSGoodsList bundle;
    if (const auto coins = list.GetGood(TypeCodeOf(GoodKind::Coins)))
        bundle.Coins = {Coins(coins->Quantity, 0)};
    if (const auto gems = list.GetGood(TypeCodeOf(GoodKind::Gem)))
        bundle.Gems = Gems(gems->Quantity, 0);
    // The bundle receives the list's own pack objects, counts included, so a later change on
    // either side shows on both.
    for (const auto& good : list.GetGoodsOfType(TypeCodeOf(GoodKind::CollectiblePack)))
        if (good->Pack)
            bundle.Packs.push_back(good->Pack);
    return bundle;
}

// Vouchers are grouped by entry cost: a good joins the first group whose value equals its cost, or
// else starts a new one. The id is written as text, which FromIMSGoodsList turns back into a
// number.
void AddVouchers(IMSGoodsList& bundle, const QuorvaleGood& good) {
    const Voucher voucher(std::to_string(good.ID), good.ExpiryDateTime, good.EntryCost);
    const auto group = std::ranges::find_if(
        bundle.Vouchers, [&](const auto& existing) { return existing->VouchersValue() == good.EntryCost; });
    if (group != bundle.Vouchers.end()) {
        (*group)->AddVoucher(voucher);
        return;
    }
    // Each unit becomes a voucher object of its own, so the limit is tested before the loop: 1000
    // passes and 1001 throws. This ends the whole conversion, and no partial bundle is returned.
    if (good.Quantity > MaxVouchersPerGood)
        throw GoodsFormatError(fmt::format("A voucher good of quantity {} is more than a bundle holds", good.Quantity));
    auto created = std::make_shared<VouchersGroup>();
    for (std::int64_t i = 0; i < good.Quantity; ++i)
        created->AddVoucher(voucher);
    bundle.Vouchers.push_back(std::move(created));
}

IMSGoodsList CurrentToBundle(const QuorvaleGoodsList& list) {
    IMSGoodsList bundle;
    for (const auto& good : list.GetGoodsOfType(GoodKind::Coins))
        bundle.Coins.emplace_back(good->Quantity, 0);
    for (const auto& good : list.GetGoodsOfType(GoodKind::CollectiblePack)) {
        // Unlike the older form, the fields are copied into a new PackModel, so the bundle's packs
        // are independent of the list's.
        auto pack = std::make_shared<PackModel>();
        if (good->Pack) {
            pack->PackId = good->Pack->PackId;
            pack->AlbumId = good->Pack->AlbumId;
            pack->numCardInPack = good->Pack->NumCardInPack;
            pack->MaxRarity = good->Pack->MaxRarity;
            pack->MaxRarityNumCards = good->Pack->MaxRarityNumCards;
            pack->bonuscards = good->Pack->NumberOfBonusCards;
            pack->IsJoker = good->Pack->IsJoker;
        }
        // The count comes from the good, where a current pack keeps it. A pack good without a
        // model still yields a pack with its count.
        pack->SetQuantity(static_cast<int>(good->Quantity));
        bundle.Packs.push_back(std::move(pack));
    }
    for (const auto& good : list.GetGoodsOfType(GoodKind::Voucher))
        AddVouchers(bundle, *good);
    for (const auto& good : list.GetGoodsOfType(GoodKind::AvatarItem))
        bundle.InventoryItems.push_back(std::to_string(good->ID));
    // The outer loop runs over the kinds, so items come out in this order of kinds and in list
    // order within each. Gems are entered here as well as in the bundle's Gems; FromIMSGoodsList
    // reads them back from Items.
    for (const auto kind : {GoodKind::Fake, GoodKind::BingoBooster, GoodKind::BingoItem, GoodKind::Picker,
                            GoodKind::TollmereRoll, GoodKind::Gem})
        for (const auto& good : list.GetGoodsOfType(kind))
            bundle.Items.emplace_back(good->TypeCode, good->ID, static_cast<int>(good->Quantity), 0);
    for (const auto& good : list.GetGoodsOfType(GoodKind::Gem))
        bundle.Gems = Gems(good->Quantity, 0);
    for (const auto& good : list.GetGoodsOfType(GoodKind::CollectiblesBooster))
        bundle.Boosters.emplace_back(good->TypeCode, good->ID, static_cast<int>(good->Quantity), 0);
    // Dice and boards are passed on by id alone, one entry per good, whatever its quantity.
    for (const auto& good : list.GetGoodsOfType(GoodKind::Dice))
        bundle.Dice.push_back(good->ID);
    for (const auto& good : list.GetGoodsOfType(GoodKind::Board))
        bundle.Boards.push_back(good->ID);
    bundle.MGAP = false;
    return bundle;
}

// A null pointer means no filter and gives the default one. The variants and the game mode have no
// counterpart here and stay unset.
framework::TableFilterData ToFeatureFilter(const TableFilterData* filter) {
    framework::TableFilterData converted;
    if (filter) {
        converted.MinBuyIn = filter->MinBuyIn;
        converted.MaxBuyIn = filter->MaxBuyIn;
        converted.IsSpecialOnly = filter->SpecialOnly;
    }
    return converted;
}

} // namespace

// Copies the pointers in list order, so the result stays valid when the list later grows or is
// reordered, though it will not show goods added since.
std::vector<QuorvaleGoodPtr> QuorvaleGoodsList::GetGoodsOfType(GoodKind kind) const {
    std::vector<QuorvaleGoodPtr> found;
    std::ranges::copy_if(Goods, std::back_inserter(found), [&](const auto& good) { return good->Kind == kind; });
    return found;
}

// Matches the stored code, not the kind. A good made by the default constructor has an empty code
// and is not found under its kind's code.
std::vector<QuorvaleGoodPtr> QuorvaleGoodsList::GetGoodsOfType(std::string_view typeCode) const {
    std::vector<QuorvaleGoodPtr> found;
    std::ranges::copy_if(Goods, std::back_inserter(found),
                         [&](const auto& good) { return good->TypeCode == typeCode; });
    return found;
}

// Gives the first match in list order, or null when there is none, so callers must test the
// result.
QuorvaleGoodPtr QuorvaleGoodsList::GetGood(GoodKind kind) const {
    const int index = IndexOfGoodType(kind);
    return index < 0 ? nullptr : Goods[static_cast<std::size_t>(index)];
}

QuorvaleGoodPtr QuorvaleGoodsList::GetGood(std::string_view typeCode) const {
    const int index = IndexOfGoodType(typeCode);
    return index < 0 ? nullptr : Goods[static_cast<std::size_t>(index)];
}

// An index holds only until the next change: stacking in AddIntoList erases an entry and shifts
// those behind it.
int QuorvaleGoodsList::IndexOfGoodType(GoodKind kind) const {
    const auto found = std::ranges::find_if(Goods, [&](const auto& good) { return good->Kind == kind; });
    return found == Goods.end() ? -1 : static_cast<int>(found - Goods.begin());
}

int QuorvaleGoodsList::IndexOfGoodType(std::string_view typeCode) const {
    const auto found = std::ranges::find_if(Goods, [&](const auto& good) { return good->TypeCode == typeCode; });
    return found == Goods.end() ? -1 : static_cast<int>(found - Goods.begin());
}

// Compares addresses, not contents: an equal copy of a good gives -1.
int QuorvaleGoodsList::GetIndexOfGood(const QuorvaleGood& good) const {
    const auto found = std::ranges::find_if(Goods, [&](const auto& entry) { return entry.get() == &good; });
    return found == Goods.end() ? -1 : static_cast<int>(found - Goods.begin());
}

// Stacking needs the same code and the same id. The entry already in the list survives with the
// summed quantity, and the good passed in is dropped, so a caller's pointer to it no longer refers
// to a listed good.
void QuorvaleGoodsList::AddIntoList(QuorvaleGoodPtr good, bool stack) {
    if (stack) {
        const auto found = std::ranges::find_if(
            Goods, [&](const auto& entry) { return entry->TypeCode == good->TypeCode && entry->ID == good->ID; });
        if (found != Goods.end()) {
            // The pointer is copied before the erase, which would otherwise invalidate the
            // iterator and could release the good. The stacked good moves to the end: coins 10,
            // gems 5 and then coins 20 of the same id give gems 5, coins 30.
            auto stacked = *found;
            stacked->Quantity += good->Quantity;
            Goods.erase(found);
            Goods.push_back(std::move(stacked));
            return;
        }
    }
    Goods.push_back(std::move(good));
}

// Each kind has its own test for being the same good. A match either changes the existing entry in
// place or drops the new good; without one the new good is appended. The good must not be null, as
// it is read at once.
void QuorvaleGoodsList::Join(QuorvaleGoodPtr good) {
    const auto first = [&](auto matches) {
        return std::ranges::find_if(Goods,
                                    [&](const auto& entry) { return entry->Kind == good->Kind && matches(*entry); });
    };
    switch (good->Kind) {
    // Bags of one id and rarity add up in full and keep their place: 2 and 3 give 5. The same id
    // with another rarity stays a separate entry.
    case GoodKind::Bag:
        if (const auto found =
                first([&](const QuorvaleGood& bag) { return bag.ID == good->ID && bag.Rarity == good->Rarity; });
            found != Goods.end()) {
            (*found)->Quantity += good->Quantity;
            return;
        }
        break;
    // A skin can be held only once, so a repeat of its id is dropped without touching any
    // quantity.
    case GoodKind::CardDeckSkin:
        if (first([&](const QuorvaleGood& skin) { return skin.ID == good->ID; }) != Goods.end())
            return;
        break;
    case GoodKind::CollectiblePack: {
        // A pack read from a block has pack id 0, so only a new pack of id 0 finds one to stack on.
        const auto found = first([&](const QuorvaleGood& pack) {
            // Both models are tested before use, since a pack good may have been built without
            // one. Rarity and the joker flag must agree too, so a joker never merges with a plain
            // pack of the same id.
            return pack.Pack && good->Pack && pack.Pack->PackId == good->ID &&
                   pack.Pack->AlbumId == good->Pack->AlbumId && pack.Pack->MaxRarity == good->Pack->MaxRarity &&
                   pack.Pack->IsJoker == good->Pack->IsJoker;
        });
        if (found == Goods.end())
            break;
        // By one, whatever the new pack's count.
        if (_generation == GoodsGeneration::Current)
            ++(*found)->Quantity;
        else
            (*found)->Pack->SetQuantity((*found)->Pack->Quantity() + 1);
        return;
    }
    case GoodKind::Voucher:
        // Expiry counts from the moment of reading, so vouchers read at different moments never stack.
        if (const auto found = first([&](const QuorvaleGood& voucher) {
                return voucher.EntryCost == good->EntryCost && voucher.VoucherType == good->VoucherType &&
                       voucher.ExpiryDateTime == good->ExpiryDateTime && voucher.Filter == good->Filter;
            });
            found != Goods.end()) {
            // Raised by one, not by the new good's quantity: a held voucher of quantity 2 joined
            // by an equal one ends at 3.
            ++(*found)->Quantity;
            return;
        }
        break;
    // These are never merged, so two goods of the same id stay two entries, each with its own
    // quantity and level-up data.
    case GoodKind::Energy:
    case GoodKind::XP:
    case GoodKind::LootBox:
        break;
    default:
        AddIntoList(std::move(good), _generation == GoodsGeneration::Older);
        return;
    }
    // Reached by goods that never merge and by those whose search above found no match. The
    // matching branches return earlier, so nothing is added twice.
    Goods.push_back(std::move(good));
}

IMSGoodsList QuorvaleGoodsList::ToIMSGoodsList() const {
    return _generation == GoodsGeneration::Older ? OlderToBundle(*this) : CurrentToBundle(*this);
}

// Coins come first, then vouchers, packs and the smaller groups, all appended directly. A voucher
// with a bad id throws and loses the whole list, while an avatar item with a bad id is only
// skipped.
QuorvaleGoodsList QuorvaleGoodsList::FromIMSGoodsList(const IMSGoodsList& goods) {
    QuorvaleGoodsList list(GoodsGeneration::Current);
    // The coins good is added even when the value is 0, so a list made here always has one as its
    // first entry.
    list.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Coins, goods.CoinsValue(), -1));
    for (const auto& group : goods.Vouchers) {
        if (!group)
            continue;
        // Converted once per group and copied into each voucher good, because the filter belongs
        // to the group and not to the single voucher.
        const auto filter = ToFeatureFilter(group->Filter.get());
        for (const auto& voucher : group->Vouchers()) {
            // A missing id is treated as empty text, which is not a number, so it throws as well.
            const auto id = ParseId(voucher.Id.value_or(""));
            if (!id)
                throw GoodsFormatError(fmt::format("Voucher id '{}' is not a number", voucher.Id.value_or("")));
            // One good per voucher, so that the way back gives the group its count again.
            auto good = std::make_shared<QuorvaleGood>(GoodKind::Voucher, 1, *id);
            good->EntryCost = group->VouchersValue();
            good->VoucherType = "C";
            good->ExpiryDateTime = voucher.ExpireTime;
            good->Filter = filter;
            list.Goods.push_back(std::move(good));
        }
    }
    for (const auto& pack : goods.Packs) {
        if (!pack)
            continue;
        // Packs are matched by pack id and album alone, a looser test than in Join. The model is
        // read without a null test, which holds because the pack goods in this list are all made
        // by MakePack below.
        const auto same = std::ranges::find_if(list.Goods, [&](const auto& good) {
            return good->Kind == GoodKind::CollectiblePack && good->Pack->PackId == pack->PackId &&
                   good->Pack->AlbumId == pack->AlbumId;
        });
        if (same != list.Goods.end()) {
            // A repeat adds one, whatever its own count, and its other fields are ignored: the
            // first pack of an id and album supplies them.
            ++(*same)->Quantity;
            continue;
        }
        // The good's id is -1, and the real id is kept only in the model's pack id. Code that
        // looks for a converted pack must compare that field.
        auto good = QuorvaleGood::MakePack(pack->Quantity(), -1);
        good->Pack->AlbumId = pack->AlbumId;
        good->Pack->IsJoker = pack->IsJoker;
        good->Pack->MaxRarity = pack->MaxRarity;
        good->Pack->PackId = pack->PackId;
        good->Pack->MaxRarityNumCards = pack->MaxRarityNumCards;
        // Bundle packs are held by their base type, and these two counts are read only from a
        // PackModel. For another type they keep the values of the fresh model.
        if (const auto* granted = dynamic_cast<const PackModel*>(pack.get())) {
            good->Pack->NumberOfBonusCards = granted->bonuscards;
            good->Pack->NumCardInPack = granted->numCardInPack;
        }
        list.Goods.push_back(std::move(good));
    }
    for (const auto& item : goods.InventoryItems)
        if (const auto id = ParseId(item))
            list.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::AvatarItem, 1, *id));
    // Each currency becomes a gem good of id 0, one entry per currency even when several are
    // present.
    for (const auto& currency : goods.MiniGameCurrencies)
        list.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Gem, currency.quantity, 0));
    for (const auto& booster : goods.Boosters)
        list.Goods.push_back(
            std::make_shared<QuorvaleGood>(GoodKind::CollectiblesBooster, booster.quantity, booster.id));
    // The bundle stores only ids, so each die counts as one. Equal ids give separate goods.
    for (const int dice : goods.Dice)
        list.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Dice, 1, dice));
    // Only simple kinds can be rebuilt from a type, a quantity and an id. A type such as "K" or
    // "V" is known but needs more fields, so it is passed over just like an unknown one.
    for (const auto& item : goods.Items)
        if (const auto kind = KindOfCode(item.type, GoodsGeneration::Current); kind && IsSimpleKind(*kind))
            list.Goods.push_back(std::make_shared<QuorvaleGood>(*kind, item.quantity, item.id));
    return list;
}

// Appends without stacking and returns the very good the list holds, so the caller can still fill
// in its other fields. A pack gets a fresh model with neither pack id nor album set from the item.
QuorvaleGoodPtr AddToQuorvaleGoods(QuorvaleGoodsList& goods, GoodKind kind, const GoodsItem& item) {
    auto good = kind == GoodKind::CollectiblePack ? QuorvaleGood::MakePack(item.quantity, item.id)
                                                  : std::make_shared<QuorvaleGood>(kind, item.quantity, item.id);
    goods.Goods.push_back(good);
    return good;
}

namespace GoodCoinsExtensions {

// Reads the first coins good alone, and a list without one counts as 0.
std::int64_t GetGoodsCoinsValue(const QuorvaleGoodsList& goods) {
    const auto coins = goods.GetGood(GoodKind::Coins);
    return coins ? coins->Quantity : 0;
}

} // namespace GoodCoinsExtensions

} // namespace zuviva
