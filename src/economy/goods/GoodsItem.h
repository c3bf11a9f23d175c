#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace zuviva {

/// Anything a goods bundle shows as its own view, placed by `displayOrder`.
struct IGoodsItem {
    virtual ~IGoodsItem() = default;
    int displayOrder = 0;
};

/// Coins granted by a bundle.
struct Coins : IGoodsItem {
    Coins() = default;
    Coins(std::int64_t quantity, int order) : quantity(quantity) { displayOrder = order; }
    std::int64_t quantity = 0;
};

/// The gems of a bundle: one total, never a list.
struct Gems : IGoodsItem {
    Gems() = default;
    Gems(std::int64_t quantity, int order) : quantity(quantity) { displayOrder = order; }
    /// Adds a bundle's gems to the total, which stops at the ends of its range instead of wrapping.
    void Add(std::int64_t more) {
        if (__builtin_add_overflow(quantity, more, &quantity))
            quantity = more > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    std::int64_t quantity = 0;
};

/// A good of any other kind, named by its type code ("BF" placeholders, boosters, rolls, pickers...).
struct GoodsItem : IGoodsItem {
    GoodsItem() = default;
    GoodsItem(std::string type, int id, int quantity, int order) : type(std::move(type)), id(id), quantity(quantity) {
        displayOrder = order;
    }
    std::string type;
    int id = 0;
    int quantity = 0;
};

/// An amount of the mini-game's currency.
struct MiniGameItemCurrency : IGoodsItem {
    int quantity = 0;
};

/// The kinds of goods that have a balance, a fly-to target and a counter.
enum class GoodType { Coins = 0, Gems = 1, Packs = 2, TileSkin = 3, Rolls = 4 };
/// Which list of a bundle a goods list view shows.
enum class GoodsListType { Coins = 0, Vouchers = 1, Items = 2 };
/// The headline good of a bundle.
enum class BigGoodsType { None = 0, Board = 1, Dice = 2, Joker = 3, Card = 4 };

} // namespace zuviva
