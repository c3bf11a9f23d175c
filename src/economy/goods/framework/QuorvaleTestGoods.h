#pragma once

#include "economy/goods/framework/QuorvaleGoodsList.h"

#include <string>
#include <vector>

namespace zuviva {

/// A feature good as cheat and test tools set it up: a type code, an id and a quantity.
struct QuorvaleTestGoods {
    std::string goodsType;
    int goodsId = 0;
    int goodsQuantity = 0;
};

/// Test goods of the common kinds.
namespace QuorvaleTestGoodsExtensions {

QuorvaleTestGoods Coins(int amount);
QuorvaleTestGoods Gems(int amount);
QuorvaleTestGoods Picker(int amount);
QuorvaleTestGoods TollmereRolls(int amount);
/// The rarity ends up as the pack's id: every test pack is built with rarity 5.
QuorvaleTestGoods Pack(int amount, int maxRarity);
QuorvaleTestGoods Voucher(int amount);

} // namespace QuorvaleTestGoodsExtensions

/// Builds current feature goods lists from test goods, one good per entry; unknown codes add nothing.
namespace QuorvaleTestGoodsUtils {

QuorvaleGoodsList CreateGoodsFromTestGoodsList(const std::vector<QuorvaleTestGoods>& testGoods);
std::vector<QuorvaleGoodsList> CreateGoodsListFromTestGoodsList(const std::vector<QuorvaleTestGoods>& testGoods);
QuorvaleGoodsList CreateGoodsFromTestGoods(const QuorvaleTestGoods& testGoods);
QuorvaleGoodsList GetGoodsList_Test1();

} // namespace QuorvaleTestGoodsUtils

} // namespace zuviva
