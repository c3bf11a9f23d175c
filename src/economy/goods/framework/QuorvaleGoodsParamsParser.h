#pragma once

#include "economy/goods/framework/QuorvaleGoodsList.h"

#include <vector>

namespace zuviva {

class CompositeParam;

/// Reads feature goods from socket blocks such as {{C,500,-1},{K,1,5,3,2,4,7,0,0,0}}: each nested block is one good,
/// read by position after its type code.
///
/// A required position that is missing or not a number throws a `MessageReadError`, and a kind without a block form
/// (card-deck skins, energy, experience) throws `GoodsFormatError`; either ends the whole list.
namespace QuorvaleGoodsParamsParser {

inline constexpr std::string_view FLAG_ADHOC_PURCHASING_MISSION = "BC";
inline constexpr std::string_view FLAG_MGAP = "BM";
inline constexpr int TYPE = 0;

/// Plain items among the goods are skipped.
QuorvaleGoodsList ParseGoodsList(const CompositeParam& block, GoodsGeneration generation);
/// One list per nested block; an absent block, or one whose items are all empty, gives none.
std::vector<QuorvaleGoodsList> ParseMultipleGoodsLists(const CompositeParam* block, GoodsGeneration generation);
/// Reads one good block into the list by the list's generation, then raises its flag for "BM" or "BC".
void ParseGoods(const CompositeParam& good, QuorvaleGoodsList& list);

} // namespace QuorvaleGoodsParamsParser

} // namespace zuviva
