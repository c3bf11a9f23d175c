#pragma once

#include "common/time/DateUtils.h"
#include "zuviva/match/model/rules/GameVariant.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

class CompositeParam;

/// The small rules and texts that the match code, its screen and its messages share.
namespace Helper {

/// With this divider no score counts.
constexpr int NO_SCORE_COUNTS = 0;

/// With this divider every score but zero counts.
constexpr int EVERY_SCORE_COUNTS = -1;

/// Whether a count earns points: a non-zero multiple of the divider. The divider alone decides, not the variant.
bool IsAllFivesScoreValid(int score, int divider);

/// Whether a move's score is shown and counted: in All Fives only.
bool ShouldGiveAll5sScore(int score, ZuvivaGameVariant variant, int divider);

/// "Block", "Draw" or "All 5's"; empty for a value outside the enumeration.
std::string_view GetFormattedGameVariantName(ZuvivaGameVariant variant);

/// The numbers of a message's block of tile marks, each naming the feature whose mark the tile carries. Throws
/// MessageReadError for an item that is not a number.
std::vector<int> ReadTileMarks(const CompositeParam& tileMarks);

/// The time left in the countdown form of that mode; empty for a mode outside the enumeration.
std::string GetTimerText(int seconds, Dates::TimerTextMode mode);

/// Whether more than the given days, fractions included, are left until `end`. Time already past counts as none.
bool TimeRemainedMoreThanThreshold(std::chrono::sys_seconds end, double thresholdDays, std::chrono::sys_seconds now);

} // namespace Helper

} // namespace zuviva
