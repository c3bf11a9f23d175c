#pragma once

#include "economy/goods/framework/QuorvaleGoodsList.h"

#include <vector>

namespace engine {
class Json;
}

namespace zuviva {

/// Reads feature goods from compact JSON: arrays of good objects keyed by "gTe".
///
/// The current generation reads strictly (a missing "gTe" or "quy", or a value of the wrong shape, throws
/// `engine::JsonError`) and skips array items that are not objects. The older one reads absent and odd values as 0 or
/// empty, ignores a good without "gTe", and throws `GoodsFormatError` for an item of the wrong sort. Either way a
/// failure ends the whole list: nothing read so far is returned.
namespace QuorvaleGoodsJsonParser {

inline constexpr std::string_view FLAG_ADHOC_PURCHASING_MISSION = "BC";
inline constexpr std::string_view FLAG_MGAP = "BM";

QuorvaleGoodsList ParseGoodsList(const engine::Json& array, GoodsGeneration generation);
/// One list per inner array; a null or absent array gives none.
std::vector<QuorvaleGoodsList> ParseMultipleGoodsLists(const engine::Json& array, GoodsGeneration generation);
/// The tables a current voucher or a feature's table configuration names, from its "dFr" object; anything but an
/// object gives a filter with no bounds and no variants.
framework::TableFilterData ParseTableFilter(const engine::Json& filter);
/// Reads one good object into the list by the list's generation, then raises its flag for "BM" or "BC".
void ParseGoods(const engine::Json& good, QuorvaleGoodsList& list);

} // namespace QuorvaleGoodsJsonParser

} // namespace zuviva
