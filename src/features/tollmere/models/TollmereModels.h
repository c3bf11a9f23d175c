#pragma once

#include "economy/goods/framework/FeaturePlanModels.h"
#include "economy/goods/framework/QuorvaleGoodsList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// What a board tile holds, as its first good tells. The names are also the skin's names of the tiles' goods views.
enum class eTileType {
    realGood = 0,
    randomPack = 1,
    attackBoss = 2,
    banana = 3,
    teleport = 4,
    doublePrize = 5,
    prison = 6,
    wheel = 7,
    go = 8,
    empty = 9,
};
std::string_view TileTypeName(eTileType type);

/// How the character reaches a tile: walking, sliding on a banana, or teleported.
enum class eMoveType { regular = 0, banana = 1, teleport = 2 };

using GoodsListPtr = std::shared_ptr<QuorvaleGoodsList>;

/// One row of the go-bar chest's legend: what a chest of that rarity may hold.
struct ChestGoods {
    int chestRarity = 0;
    GoodsListPtr goods;

    /// By rarity; every row sorts after none.
    int CompareTo(const ChestGoods* other) const;
};

/// The player's standing in the running plan.
struct TollmereProgressModel {
    std::string tierState;
    std::string planState;
    int currentTier = 0;
    int tiersAmount = 0;
    int diceAmount = 0;
    int playerCurrentTile = 0;
    int bossMaxHealth = 0;
    int bossAccumulatedDamage = 0;
    /// The board, one goods list per tile in board order.
    std::vector<GoodsListPtr> tiles;
    GoodsListPtr tierPrizes;
    GoodsListPtr planPrizes;
    /// The last landing's prize; no reply carries it, each roll copies its goods here.
    GoodsListPtr tilePrize;
    std::int64_t prisonEndDate = 0;
    int outOfPrisonPrice = 0;
    int outOfPrisonRequiredRoll = 0;
    std::int64_t doublePrizeEndDate = 0;
    int goThreshold = 0;
    int goBalance = 0;
    /// The wheel's slices in order.
    std::vector<GoodsListPtr> spinGoods;
    int gemBalance = 0;
    int diceAmountToBeAwarded = 0;
};

/// One plan (event) of the board game.
struct TollmerePlanModel {
    int planId = 0;
    FeatureDates dates;
    std::optional<AssetsPaths> assetPaths;
    int diceBalance = 0;
    /// None when the socket reply's legend is empty.
    std::optional<std::vector<ChestGoods>> goLegend;
    std::shared_ptr<TollmereProgressModel> progress;

    /// Running from its start until two seconds before its end.
    bool isActive() const;
    bool IsActiveAt(std::int64_t now) const;
};

/// The result of one roll, as the server decided it.
struct TollmereRollDiceModel {
    int dice1 = 0;
    int diceBalance = 0;
    int bossAccumulatedDamage = 0;
    int newPlayerTile = 0;
    /// Where the piece ends after a banana or a teleport; `newPlayerTile` otherwise.
    int nextNewPlayerTile = 0;
    std::int64_t prisonEndDate = 0;
    int outOfPrisonPrice = 0;
    std::int64_t doublePrizeEndDate = 0;
    GoodsListPtr goods;
    std::int64_t coinsBalance = 0;
    int goBalance = 0;
    int spinIndex = 0;
};

/// The answer to collecting a tier's or the plan's prize.
struct TollmereCollectionModel {
    enum class eCollectionType { tier = 0, plan = 1 };
    eCollectionType collectionType = eCollectionType::tier;
    /// The player's coins after the collection; none when the reply leaves it out, and the balance then stands.
    std::optional<std::int64_t> coinsBalance;
    GoodsListPtr goods;
};

/// The answer to opening the go bar's chest.
struct TollmereGoCollectModel {
    int chestRarity = 0;
    GoodsListPtr awardedGoods;
    int goBalance = 0;
};

struct TollmerePrisonPayGemModel {
    int gemsBalance = 0;
};

/// Rolls the server grants outside a roll.
struct TollmereAwardedRollModel {
    int awardedRolls = 0;
};

/// A new plan's tutorial, pending while present.
struct TollmereFtueModel {
    int dicesAwarded = 0;
};

/// Everything the board game knows of the signed-in player.
struct TollmereModel {
    std::shared_ptr<TollmerePlanModel> activePlan;
    std::shared_ptr<AwardDataModel> awardData;
    std::shared_ptr<TablePlanConfigModel> tableConfigs;
    std::shared_ptr<TollmereFtueModel> ftue;
};

/// The board game's state for the matches, kept by the app between the lobby and the match screen.
struct ZuvivaTollmereModel {
    /// The selected table collects the feature's items.
    bool TableSupportsTollmere = false;
    int InGameItemValue = 0;
    /// The tiles, by unique index, that carry the feature's mark.
    std::set<std::string> TollmereMarkedTiles;
};

/// The placeholder goods that the server puts on the special tiles, and what a goods list's first good says.
namespace TollmereGoodsExtension {

inline constexpr int BOSS_ATTACK = 50;
inline constexpr int BANANA = 51;
inline constexpr int TELEPORT = 52;
inline constexpr int DOUBLE_PRIZE = 54;
inline constexpr int PRISON = 55;
inline constexpr int ROULETTE = 56;
inline constexpr int GO_TILE = 57;
inline constexpr int GO_ITEM = 58;
inline constexpr int EMPTY = 59;

bool IsFakeItem(const QuorvaleGoodsList* goods);
bool IsTollmereBossAttackTile(const QuorvaleGoodsList* goods);
bool IsTollmereBananaTile(const QuorvaleGoodsList* goods);
bool IsTollmereTeleportTile(const QuorvaleGoodsList* goods);
bool IsTollmereDoublePrizeTile(const QuorvaleGoodsList* goods);
bool IsTollmerePrisonTile(const QuorvaleGoodsList* goods);
bool IsTollmereRouletteTile(const QuorvaleGoodsList* goods);
bool IsTollmereGoTile(const QuorvaleGoodsList* goods);
bool IsTollmereGoItem(const QuorvaleGoodsList* goods);
bool IsTollmereEmptyTile(const QuorvaleGoodsList* goods);
bool IsTollmereRoll(const QuorvaleGoodsList* goods);
bool IsTollmereGetOutOfJail(const QuorvaleGoodsList* goods);

/// The tile's type by its first good: a known placeholder names it, a pack of rarity 0 is the random pack, and
/// anything else is a real prize.
eTileType TileTypeOf(const QuorvaleGoodsList& goods);

} // namespace TollmereGoodsExtension

} // namespace zuviva
