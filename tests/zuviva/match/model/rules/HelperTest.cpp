/*
 * Checks the stateless helpers of the match rules: score filtering, variant names, tile marks,
 * timer texts, remaining time and rotations. The calls depend only on their arguments; even the
 * current time is passed in, so results do not vary with the clock. Several cases feed values
 * outside the enums or ranges to pin down the fallback result.
 */
#include "zuviva/match/model/rules/Helper.h"

#include "comms/codec/MessageReadExtensions.h"
#include "comms/codec/Param.h"
#include "zuviva/match/model/board/Orientation.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using namespace std::chrono_literals;

TEST(Helper, TheDividerAloneDecidesWhichScoresCount) {
    struct Case {
        int score;
        int divider;
        bool isValid;
    };
    // A positive divider accepts its multiples, negative ones included, so 10 and -5 pass by 5
    // while 12 does not. Divider -1 accepts 12, which stands for no divisibility check, and
    // divider 0 accepts nothing. A score of 0 is refused under both 5 and -1.
    for (const Case& c : {Case{10, 5, true}, Case{5, 5, true}, Case{-5, 5, true}, Case{12, 5, false}, Case{0, 5, false},
                          Case{12, -1, true}, Case{0, -1, false}, Case{10, 0, false}}) {
        EXPECT_EQ(Helper::IsAllFivesScoreValid(c.score, c.divider), c.isValid) << c.score << " by " << c.divider;
        EXPECT_EQ(Helper::ShouldGiveAll5sScore(c.score, ZuvivaGameVariant::AllFives, c.divider), c.isValid);
        EXPECT_FALSE(Helper::ShouldGiveAll5sScore(c.score, ZuvivaGameVariant::Block, c.divider));
        EXPECT_FALSE(Helper::ShouldGiveAll5sScore(c.score, ZuvivaGameVariant::Draw, c.divider));
    }
}

TEST(Helper, NamesTheVariants) {
    EXPECT_EQ(Helper::GetFormattedGameVariantName(ZuvivaGameVariant::Block), "Block");
    EXPECT_EQ(Helper::GetFormattedGameVariantName(ZuvivaGameVariant::Draw), "Draw");
    EXPECT_EQ(Helper::GetFormattedGameVariantName(ZuvivaGameVariant::AllFives), "All 5's");
    // A value without an enumerator yields an empty name instead of an error.
    EXPECT_EQ(Helper::GetFormattedGameVariantName(static_cast<ZuvivaGameVariant>(3)), "");
}

TEST(Helper, ReadsTheTileMarksAsNumbers) {
    // Takes the list by value so that its strings can be moved into the param one by one.
    const auto block = [](std::vector<std::string> items) {
        CompositeParam param;
        for (std::string& item : items)
            param.AddValueParam(std::move(item));
        return param;
    };

    EXPECT_EQ(Helper::ReadTileMarks(block({"3", "0"})), (std::vector<int>{3, 0}));
    EXPECT_TRUE(Helper::ReadTileMarks(block({})).empty());
    EXPECT_TRUE(Helper::ReadTileMarks(block({""})).empty()) << "an empty item marks nothing";
    EXPECT_THROW(Helper::ReadTileMarks(block({"x"})), MessageReadError);
}

TEST(Helper, WritesTimersInTheirModes) {
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; this mode drops the hour rather than
    // showing 62 minutes.
    EXPECT_EQ(Helper::GetTimerText(3725, Dates::TimerTextMode::MMSS), "02:05");
    EXPECT_EQ(Helper::GetTimerText(3725, static_cast<Dates::TimerTextMode>(9)), "");
}

TEST(Helper, TellsWhetherMoreThanSomeDaysRemain) {
    const std::chrono::sys_seconds now{1'800'000'000s};
    // 36 hours are exactly 1.5 days. The comparison is strict, so a threshold of 1.5 is not
    // exceeded, and a moment already past fails even a threshold of 0.
    EXPECT_TRUE(Helper::TimeRemainedMoreThanThreshold(now + 36h, 1.4, now));
    EXPECT_FALSE(Helper::TimeRemainedMoreThanThreshold(now + 36h, 1.5, now));
    EXPECT_FALSE(Helper::TimeRemainedMoreThanThreshold(now - 36h, 0, now));
}

TEST(Helper, TurnsRotationsAndDirections) {
    // Left and right turns must undo each other, and two half turns must come back to the start,
    // for each of the four rotations.
    for (const TileRotation rotation : {TileRotation::Vertical, TileRotation::Horizontal, TileRotation::FlippedVertical,
                                        TileRotation::FlippedHorizontal}) {
        EXPECT_EQ(Helper::RotateRight(Helper::RotateLeft(rotation)), rotation);
        EXPECT_EQ(Helper::FlipRotation180Degrees(Helper::FlipRotation180Degrees(rotation)), rotation);
    }
    EXPECT_EQ(Helper::RotateLeft(TileRotation::Vertical), TileRotation::Horizontal);
    EXPECT_EQ(Helper::RotateRight(TileRotation::Vertical), TileRotation::FlippedHorizontal);
    EXPECT_EQ(Helper::GetAbsoluteRotation(TileRotation::FlippedHorizontal), TileRotation::Horizontal);
    EXPECT_EQ(Helper::GetAbsoluteRotation(TileRotation::FlippedVertical), TileRotation::Vertical);

    EXPECT_EQ(Helper::RotateMatchDirectionLeft(Directions::Right), Directions::Up);
    EXPECT_EQ(Helper::RotateMatchDirectionRight(Directions::Right), Directions::Down);
    EXPECT_EQ(Helper::FlipMatchDirection(Directions::Left), Directions::Right);
    // None has no direction to turn, so it passes through unchanged.
    EXPECT_EQ(Helper::RotateMatchDirectionRight(Directions::None), Directions::None);
}

} // namespace
} // namespace zuviva
