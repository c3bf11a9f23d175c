/*
 * Turns a prize kind into the exact, case-sensitive name that goods view templates are looked up
 * by.
 */
#include "features/framework/host/base/IBaseFeature.h"

namespace zuviva {

std::string_view GoodsPrizeName(eGoodsPrize prize) {
    switch (prize) {
    case eGoodsPrize::tier:
        return "tier";
    case eGoodsPrize::tierCollection:
        return "tierCollection";
    case eGoodsPrize::plan:
        return "plan";
    case eGoodsPrize::planCollection:
        return "planCollection";
    case eGoodsPrize::character:
        return "character";
    case eGoodsPrize::miniJackpot:
        return "miniJackpot";
    case eGoodsPrize::snake:
        return "snake";
    case eGoodsPrize::box:
        return "box";
    case eGoodsPrize::wheel:
        return "wheel";
    case eGoodsPrize::gacha:
        return "gacha";
    case eGoodsPrize::minijackpot:
        return "minijackpot";
    }
    // Reached only by a value cast from outside the enum; the switch has no default, so compilers
    // can warn about a member left out.
    return {};
}

} // namespace zuviva
