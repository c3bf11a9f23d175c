#pragma once

#include "economy/goods/PackModel.h"
#include "economy/goods/VouchersGroup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zuviva {

class QuorvaleGoodsList;

/// The two generations of feature goods. The board game speaks the current one and the mini-games the older one;
/// they share one record and differ in which codes they know, how leniently they read and how base goods stack.
enum class GoodsGeneration { Current, Older };

/// Every kind of feature good, one per type code ("E" is a second code for gems, yet a kind of its own).
enum class GoodKind {
    AdditionalCoins,
    AdsRemoval,
    AvatarItem,
    Bag,
    BingoBooster,
    BingoItem,
    Board,
    Booster,
    CardDeckSkin,
    Coins,
    CollectiblePack,
    CollectiblesBooster,
    Crown,
    Dice,
    Energy,
    Fake,
    Gem,
    GemAlt,
    LootBox,
    TollmerePrisonBreak,
    TollmereRoll,
    Picker,
    Ticket,
    Voucher,
    XP,
};

/// The type code of a kind: "C" for coins.
std::string_view TypeCodeOf(GoodKind kind);
/// The kind a generation reads for a code; none for a code it does not know.
std::optional<GoodKind> KindOfCode(std::string_view code, GoodsGeneration generation);
/// Kinds that carry nothing but a quantity and an id, and can be made from those alone.
bool IsSimpleKind(GoodKind kind);

/// A feature good that cannot be read: a shape the wire form does not allow, or a kind it cannot carry.
class GoodsFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace framework {

/// Which tables a feature voucher may be used at. Unlike the lobby's filter it also names variants and a game mode.
struct TableFilterData {
    int MinBuyIn = 0;
    int MaxBuyIn = 0;
    bool IsSpecialOnly = false;
    std::set<std::string> Variants;
    std::set<std::string> SubVariants;
    std::optional<std::string> GameModeType;

    bool operator==(const TableFilterData&) const = default;
};

} // namespace framework

/// One feature good: a kind, a quantity and an id, plus the fields that only some kinds carry.
struct QuorvaleGood {
    static constexpr int PARAM_TYPE = 0;
    static constexpr int PARAM_QUANTITY = 1;
    static constexpr int PARAM_ID = 2;

    QuorvaleGood() = default;
    QuorvaleGood(GoodKind kind, std::int64_t quantity, int id)
        : Kind(kind), TypeCode(TypeCodeOf(kind)), Quantity(quantity), ID(id) {}

    GoodKind Kind = GoodKind::Fake;
    std::string TypeCode;
    /// A current pack's count. An older pack keeps its count in `Pack` and leaves this at 0.
    std::int64_t Quantity = 0;
    int ID = 0;

    /// Bags.
    int Rarity = 0;

    /// Card-deck skins.
    std::string Name;
    bool IsSelected = false;
    std::string BundleAddress;
    std::string InventoryViewAddr;
    std::string GoodsViewAddr;
    std::string InventoryTitleAddr;
    std::string BackPlayerCards;

    /// Packs. An older pack hands this very object to the goods bundle it is converted into.
    std::shared_ptr<CollectiblesPackModel> Pack;

    /// Energy and experience.
    bool IsLevelUp = false;
    int NewBalance = 0;

    /// Vouchers.
    int EntryCost = 0;
    std::string VoucherType;
    VoucherTime ExpiryDateTime{};
    framework::TableFilterData Filter;

    /// Older loot boxes: what opening one may give. The parsers never fill it; whoever builds a box may.
    std::shared_ptr<QuorvaleGoodsList> PossibleRewards;

    /// A short name for log lines: "coins", "packJoker3", "booster_magnet".
    std::string GoodName() const;
    /// "C=coins Q=500 ID=-1".
    std::string ToString() const;

    /// A pack good with a fresh pack model.
    static std::shared_ptr<QuorvaleGood> MakePack(std::int64_t quantity, int id);
    /// An older loot box with the rewards it may give, which it shares with the caller.
    static std::shared_ptr<QuorvaleGood> MakeLootBox(std::int64_t quantity, int id,
                                                     std::shared_ptr<QuorvaleGoodsList> rewards);
};

using QuorvaleGoodPtr = std::shared_ptr<QuorvaleGood>;

} // namespace zuviva
