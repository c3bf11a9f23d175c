/*
 * Keeps one row per kind of good with its type code, log name and two traits, and answers the
 * lookups that the parsers and the goods lists are built on. Rows stand in enum order, so a kind
 * finds its row by index, while a code is found by a scan. The rest names goods for the log and
 * makes the two kinds that carry an attached object.
 */
#include "economy/goods/framework/QuorvaleGood.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace zuviva {

namespace {

// A row's name is only a log label and need not be unique: "gems" and "dice" each stand in two
// rows. The code is what identifies a kind.
struct KindInfo {
    GoodKind kind;
    std::string_view code;
    std::string_view name;
    bool simple;
    /// The older generation knows only eleven codes; it drops every other good.
    bool older;
};

// A new kind needs its row at the same position as its enumerator. The empty name of "BB" is never
// shown, because GoodName picks that name by id.
constexpr std::array Kinds{
    KindInfo{GoodKind::AdditionalCoins, "AC", "additionalCoins", false, true},
    KindInfo{GoodKind::AdsRemoval, "AR", "adsRemoval", true, false},
    KindInfo{GoodKind::AvatarItem, "I", "avatarItem", true, true},
    KindInfo{GoodKind::Bag, "CT", "bag", false, true},
    KindInfo{GoodKind::BingoBooster, "BB", "", true, false},
    KindInfo{GoodKind::BingoItem, "BI", "bingoItem", true, false},
    KindInfo{GoodKind::Board, "B", "board", true, false},
    KindInfo{GoodKind::Booster, "BR", "booster", true, false},
    KindInfo{GoodKind::CardDeckSkin, "CD", "cardDeckSkin", false, true},
    KindInfo{GoodKind::Coins, "C", "coins", true, true},
    KindInfo{GoodKind::CollectiblePack, "K", "pack", false, true},
    KindInfo{GoodKind::CollectiblesBooster, "CB", "collectiblesBooster", true, false},
    KindInfo{GoodKind::Crown, "PP", "Crown", true, false},
    KindInfo{GoodKind::Dice, "D", "dice", true, false},
    KindInfo{GoodKind::Energy, "EG", "energy", false, false},
    KindInfo{GoodKind::Fake, "BF", "fake", true, true},
    KindInfo{GoodKind::Gem, "G", "gems", true, true},
    KindInfo{GoodKind::GemAlt, "E", "gems", true, false},
    KindInfo{GoodKind::LootBox, "LB", "lootbox", false, true},
    KindInfo{GoodKind::TollmerePrisonBreak, "PB", "PrisonBreak", true, false},
    KindInfo{GoodKind::TollmereRoll, "MR", "dice", true, false},
    KindInfo{GoodKind::Picker, "PR", "picker", true, false},
    KindInfo{GoodKind::Ticket, "T", "ticket", true, true},
    KindInfo{GoodKind::Voucher, "V", "voucher", false, true},
    KindInfo{GoodKind::XP, "X", "Experience Points", false, false},
};

// Runs at compile time. Row i must hold the kind of value i, and each code is compared only with
// the later rows, which covers every pair once.
constexpr bool CodesAreUnique() {
    for (std::size_t i = 0; i < Kinds.size(); ++i) {
        if (Kinds[i].kind != static_cast<GoodKind>(i))
            return false;
        for (std::size_t j = i + 1; j < Kinds.size(); ++j)
            if (Kinds[i].code == Kinds[j].code)
                return false;
    }
    return true;
}
// Two kinds under one code would make the parsers' choice ambiguous; the table is also indexed by kind.
static_assert(CodesAreUnique());

// The index is not checked, so the kind must be a real enumerator.
const KindInfo& Info(GoodKind kind) {
    return Kinds[static_cast<std::size_t>(kind)];
}

} // namespace

std::string_view TypeCodeOf(GoodKind kind) {
    return Info(kind).code;
}

// "D" gives Dice for the current generation but nothing for the older one, whose row flag is off.
// Both cases look the same to the caller.
std::optional<GoodKind> KindOfCode(std::string_view code, GoodsGeneration generation) {
    const auto found = std::ranges::find(Kinds, code, &KindInfo::code);
    if (found == Kinds.end() || (generation == GoodsGeneration::Older && !found->older))
        return std::nullopt;
    return found->kind;
}

bool IsSimpleKind(GoodKind kind) {
    return Info(kind).simple;
}

// Bingo boosters are named by id and packs by rarity: a joker pack of rarity 5 gives "packJoker5",
// and a pack good without a model gives "pack0".
std::string QuorvaleGood::GoodName() const {
    switch (Kind) {
    case GoodKind::BingoBooster:
        switch (ID) {
        case 1:
            return "booster_blockBreaker";
        case 2:
            return "booster_magnet";
        case 3:
            return "booster_joker";
        default:
            return {};
        }
    case GoodKind::CollectiblePack: {
        const bool joker = Pack && Pack->IsJoker;
        return fmt::format("{}{}", joker ? "packJoker" : "pack", Pack ? Pack->MaxRarity : 0);
    }
    default:
        return std::string(Info(Kind).name);
    }
}

// An older pack prints Q=0, since its count lives in the pack model.
std::string QuorvaleGood::ToString() const {
    return fmt::format("C={} Q={} ID={}", GoodName(), Quantity, ID);
}

// The quantity goes to the good, not to the model, and the model's pack id is not set from the id.
// The caller fills in both where it needs them.
std::shared_ptr<QuorvaleGood> QuorvaleGood::MakePack(std::int64_t quantity, int id) {
    auto good = std::make_shared<QuorvaleGood>(GoodKind::CollectiblePack, quantity, id);
    good->Pack = std::make_shared<CollectiblesPackModel>();
    return good;
}

std::shared_ptr<QuorvaleGood> QuorvaleGood::MakeLootBox(std::int64_t quantity, int id,
                                                        std::shared_ptr<QuorvaleGoodsList> rewards) {
    auto good = std::make_shared<QuorvaleGood>(GoodKind::LootBox, quantity, id);
    good->PossibleRewards = std::move(rewards);
    return good;
}

} // namespace zuviva
