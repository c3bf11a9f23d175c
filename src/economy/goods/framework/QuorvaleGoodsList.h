#pragma once

#include "economy/goods/framework/QuorvaleGood.h"

#include <cstdint>
#include <vector>

namespace zuviva {

struct GoodsItem;
struct IMSGoodsList;

/// An ordered list of feature goods, as prizes, prices and wheel segments arrive from a feature.
///
/// The list remembers its generation, which decides how parsed goods join it and how it becomes a goods bundle.
class QuorvaleGoodsList {
public:
    explicit QuorvaleGoodsList(GoodsGeneration generation) : _generation(generation) {}

    GoodsGeneration Generation() const { return _generation; }

    /// The goods in the order they joined; callers may append here directly, past the joining rules.
    std::vector<QuorvaleGoodPtr> Goods;
    /// The source held a "BM" entry.
    bool MGAP = false;
    /// The source held a "BC" entry.
    bool PurchaseMission = false;

    /// Goods of exactly that kind: asking for gems leaves out "E" goods.
    std::vector<QuorvaleGoodPtr> GetGoodsOfType(GoodKind kind) const;
    std::vector<QuorvaleGoodPtr> GetGoodsOfType(std::string_view typeCode) const;
    bool HasGoodOfType(std::string_view typeCode) const { return IndexOfGoodType(typeCode) >= 0; }
    /// The first good of that kind or code, or none.
    QuorvaleGoodPtr GetGood(GoodKind kind) const;
    QuorvaleGoodPtr GetGood(std::string_view typeCode) const;
    /// -1 when none.
    int IndexOfGoodType(GoodKind kind) const;
    int IndexOfGoodType(std::string_view typeCode) const;
    /// The position of that very object; an equal copy is not found.
    int GetIndexOfGood(const QuorvaleGood& good) const;

    /// Adds a parsed good by its kind's rule: appended, stacked onto an equal entry, or dropped as a duplicate.
    void Join(QuorvaleGoodPtr good);
    /// With `stack`, the first good of the same code and id takes the new quantity and moves to the end.
    void AddIntoList(QuorvaleGoodPtr good, bool stack);

    /// The goods bundle the app shows and delivers. Older lists carry coins, gems and their pack objects; current
    /// lists carry every kind the app has a place for.
    IMSGoodsList ToIMSGoodsList() const;
    /// A current list from an app bundle. Throws `GoodsFormatError` for a voucher whose id is not a number.
    static QuorvaleGoodsList FromIMSGoodsList(const IMSGoodsList& goods);

private:
    GoodsGeneration _generation;
};

/// Appends a new good of that kind with the item's quantity and id, past the joining rules, and returns it. A pack
/// gets a fresh pack model.
QuorvaleGoodPtr AddToQuorvaleGoods(QuorvaleGoodsList& goods, GoodKind kind, const GoodsItem& item);

namespace GoodCoinsExtensions {

/// The first coins good's quantity, or 0; later coins goods are not counted.
std::int64_t GetGoodsCoinsValue(const QuorvaleGoodsList& goods);

} // namespace GoodCoinsExtensions

} // namespace zuviva
