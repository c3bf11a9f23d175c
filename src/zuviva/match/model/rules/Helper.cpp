/*
 * Decides which scores count and makes short texts for a match, keeping no state between calls.
 * The score that is shown is gated by the variant first and by the divider second.
 */
#include "zuviva/match/model/rules/Helper.h"

#include "comms/codec/MessageReadExtensions.h"
#include "comms/codec/Param.h"

#include <algorithm>

namespace zuviva::Helper {

bool IsAllFivesScoreValid(int score, int divider) {
    // Zero has to be turned away here, since 0 % 5 is 0 and would pass as a multiple. A divider of
    // 0 must be out before the modulo, which is undefined for it.
    if (score == 0 || divider == NO_SCORE_COUNTS)
        return false;
    // With a divider of 5, a score of 15 passes and 12 does not.
    return divider == EVERY_SCORE_COUNTS || score % divider == 0;
}

bool ShouldGiveAll5sScore(int score, ZuvivaGameVariant variant, int divider) {
    return variant == ZuvivaGameVariant::AllFives && IsAllFivesScoreValid(score, divider);
}

std::string_view GetFormattedGameVariantName(ZuvivaGameVariant variant) {
    switch (variant) {
    case ZuvivaGameVariant::Block:
        return "Block";
    case ZuvivaGameVariant::Draw:
        return "Draw";
    case ZuvivaGameVariant::AllFives:
        return "All 5's";
    }
    return {};
}

std::vector<int> ReadTileMarks(const CompositeParam& tileMarks) {
    return MessageReadExtensions::ToIntList(tileMarks);
}

std::string GetTimerText(int seconds, Dates::TimerTextMode mode) {
    switch (mode) {
    case Dates::TimerTextMode::DDHHMMSS_Short:
    case Dates::TimerTextMode::DDHHMMSS:
    case Dates::TimerTextMode::HHMMSS:
    case Dates::TimerTextMode::MMSS:
    case Dates::TimerTextMode::S:
    case Dates::TimerTextMode::DDHHMMSS_72Hours:
        return Dates::Convert(mode, static_cast<float>(seconds));
    }
    return {};
}

bool TimeRemainedMoreThanThreshold(std::chrono::sys_seconds end, double thresholdDays, std::chrono::sys_seconds now) {
    using Days = std::chrono::duration<double, std::chrono::days::period>;
    const auto remaining = std::max(end - now, std::chrono::seconds::zero());
    // The comparison is strict: 36 hours are 1.5 days, which is over a threshold of 1 but not over
    // one of 1.5.
    return std::chrono::duration_cast<Days>(remaining).count() > thresholdDays;
}

} // namespace zuviva::Helper
