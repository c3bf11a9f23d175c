/*
 * Checks which numeric variant codes count as joker tables, sweeping past both ends of the range,
 * from -1 to 11.
 */
#include "zuviva/match/model/rules/GameVariant.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

TEST(GameVariantCodeTool, TellsJokerTablesByTheirCode) {
    for (int code = -1; code <= 11; ++code)
        EXPECT_EQ(GameVariantCodeTool::IsVariantCodeJoker(static_cast<GameVariantCode>(code)), code >= 1 && code <= 8)
            << code;
}

} // namespace
} // namespace zuviva
