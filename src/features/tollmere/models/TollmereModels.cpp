/*
 * Sorts the game's goods lists into tile types and answers small questions about chests and plan
 * dates. A tile or special item is a goods list whose first entry carries the meaning: its kind
 * marks it as fake, and its ID then says which tile it is. The checks in TollmereGoodsExtension go
 * through First, so null and empty lists give a plain false.
 */
#include "features/tollmere/models/TollmereModels.h"

#include "common/time/DateUtils.h"

namespace zuviva {

// The switch has no default, so a compiler can warn when a new tile type lacks a name. A value
// outside the enumeration gives an empty view.
std::string_view TileTypeName(eTileType type) {
    switch (type) {
    case eTileType::realGood:
        return "realGood";
    case eTileType::randomPack:
        return "randomPack";
    case eTileType::attackBoss:
        return "attackBoss";
    case eTileType::banana:
        return "banana";
    case eTileType::teleport:
        return "teleport";
    case eTileType::doublePrize:
        return "doublePrize";
    case eTileType::prison:
        return "prison";
    case eTileType::wheel:
        return "wheel";
    case eTileType::go:
        return "go";
    case eTileType::empty:
        return "empty";
    }
    return "";
}

// Orders chests by rarity alone, so two different chests of equal rarity compare as 0. A missing
// chest sorts below any other.
int ChestGoods::CompareTo(const ChestGoods* other) const {
    if (!other)
        return 1;
    return chestRarity < other->chestRarity ? -1 : chestRarity > other->chestRarity ? 1 : 0;
}

bool TollmerePlanModel::isActive() const {
    return IsActiveAt(DateUtils::UnixTimestamp());
}

bool TollmerePlanModel::IsActiveAt(std::int64_t now) const {
    // The plan stops two seconds early, so that a last roll never lands after the server has closed it.
    return dates.startDate <= now && now < dates.endDate - 2;
}

namespace TollmereGoodsExtension {
namespace {

// Covers a null list, an empty one and a null first entry. Later entries are not looked at.
const QuorvaleGood* First(const QuorvaleGoodsList* goods) {
    if (!goods || goods->Goods.empty() || !goods->Goods.front())
        return nullptr;
    return goods->Goods.front().get();
}

bool IsFakeWithId(const QuorvaleGoodsList* goods, int id) {
    // The kind is tested first, which also proves that First is not null before its ID is read. A
    // real good that happens to share the ID does not match.
    return IsFakeItem(goods) && First(goods)->ID == id;
}

} // namespace

bool IsFakeItem(const QuorvaleGoodsList* goods) {
    const auto* first = First(goods);
    return first && first->Kind == GoodKind::Fake;
}

bool IsTollmereBossAttackTile(const QuorvaleGoodsList* goods) {
    return IsFakeWithId(goods, BOSS_ATTACK);
}
bool IsTollmereBananaTile(const QuorvaleGoodsList* goods) {
    return IsFakeWithId(goods, BANANA);
}
bool IsTollmereTeleportTile(const QuorvaleGoodsList* goods) {
    return IsFakeWithId(goods, TELEPORT);
}
bool IsTollmereDoublePrizeTile(const QuorvaleGoodsList* goods) {
    return IsFakeWithId(goods, DOUBLE_PRIZE);
}
bool IsTollmerePrisonTile(const QuorvaleGoodsList* goods) {
    return IsFakeWithId(goods, PRISON);
}
bool IsTollmereRouletteTile(const QuorvaleGoodsList* goods) {
    return IsFakeWithId(goods, ROULETTE);
}
bool IsTollmereGoTile(const QuorvaleGoodsList* goods) {
    return IsFakeWithId(goods, GO_TILE);
}
// GO_ITEM has no case of its own in TileTypeOf, so this check is separate from the one for the go
// tile.
bool IsTollmereGoItem(const QuorvaleGoodsList* goods) {
    return IsFakeWithId(goods, GO_ITEM);
}
bool IsTollmereEmptyTile(const QuorvaleGoodsList* goods) {
    return IsFakeWithId(goods, EMPTY);
}
// Rolls, like the prison break below, are known by their kind; the ID plays no part.
bool IsTollmereRoll(const QuorvaleGoodsList* goods) {
    const auto* first = First(goods);
    return first && first->Kind == GoodKind::TollmereRoll;
}
bool IsTollmereGetOutOfJail(const QuorvaleGoodsList* goods) {
    const auto* first = First(goods);
    return first && first->Kind == GoodKind::TollmerePrisonBreak;
}

eTileType TileTypeOf(const QuorvaleGoodsList& goods) {
    if (IsFakeItem(&goods)) {
        // IsFakeItem has already shown that the first entry exists, so it can be read directly.
        switch (goods.Goods.front()->ID) {
        case BOSS_ATTACK:
            return eTileType::attackBoss;
        case BANANA:
            return eTileType::banana;
        case TELEPORT:
            return eTileType::teleport;
        case DOUBLE_PRIZE:
            return eTileType::doublePrize;
        case PRISON:
            return eTileType::prison;
        case ROULETTE:
            return eTileType::wheel;
        case GO_TILE:
            return eTileType::go;
        case EMPTY:
            return eTileType::empty;
        // A fake good with an ID not listed here is treated as a real good.
        default:
            return eTileType::realGood;
        }
    }
    const auto* first = First(&goods);
    // Only a pack with a maximum rarity of 0 counts as random; one with 3, or without pack data,
    // falls through to realGood, as does an empty list.
    if (first && first->Kind == GoodKind::CollectiblePack && first->Pack && first->Pack->MaxRarity == 0)
        return eTileType::randomPack;
    return eTileType::realGood;
}

} // namespace TollmereGoodsExtension

} // namespace zuviva
