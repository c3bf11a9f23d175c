/*
 * Checks how the places a tile can take are lit on the board: which of them show as score-giving,
 * what is lit without candidates, and how far a point is from a place. CandidateMatches is filled
 * first, with or without scores, and BoardHighlights then reads it together with the highlight
 * type, the variant and the divider 5.
 */
#include "zuviva/match/model/board/BoardHighlights.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

TEST(BoardHighlights, ShowsAPlaceAsScoringByItsTypeOrByItsScoreInAllFives) {
    const ZuvivaTree board = ZuvivaTree::StringToTree("18J1");
    CandidateMatches scored;
    scored.FillAndScore(&board, ZuvivaTile(3, 5));
    CandidateMatches unscored;
    unscored.Fill(&board, ZuvivaTile(3, 5));
    // Tile 3|5 meets a joker laid as 3|5: at the head the 3 is covered and 5 + 5 = 10 stay open,
    // at the tail 3 + 3 = 6.
    const ZuvivaMatch scoresTen{board.RootNode(), TileSide::HEAD};
    const ZuvivaMatch scoresSix{board.RootNode(), TileSide::TAIL};

    struct Case {
        HighlightType type;
        ZuvivaGameVariant variant;
        // The cases hold references, so the candidates and matches must be named objects that
        // outlive the list.
        const CandidateMatches& candidates;
        const ZuvivaMatch& match;
        bool isScoreGiving;
    };
    // Green shows even the 6 in Block as scoring, Yellow and White not even the 10. ByScore needs
    // All Fives, filled scores and a multiple of 5.
    const std::vector<Case> cases{
        {HighlightType::Green, ZuvivaGameVariant::Block, scored, scoresSix, true},
        {HighlightType::Yellow, ZuvivaGameVariant::AllFives, scored, scoresTen, false},
        {HighlightType::White, ZuvivaGameVariant::AllFives, scored, scoresTen, false},
        {HighlightType::ByScore, ZuvivaGameVariant::AllFives, scored, scoresTen, true},
        {HighlightType::ByScore, ZuvivaGameVariant::AllFives, scored, scoresSix, false},
        {HighlightType::ByScore, ZuvivaGameVariant::Draw, scored, scoresTen, false},
        {HighlightType::ByScore, ZuvivaGameVariant::AllFives, unscored, scoresTen, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardHighlights::IsShownAsScoreGiving(c.type, c.candidates, c.match, c.variant, 5), c.isScoreGiving)
            << static_cast<int>(c.type) << " in " << static_cast<int>(c.variant);

    const std::vector<MatchHighlight> lit =
        BoardHighlights::ForCurrentTile(scored, HighlightType::ByScore, true, ZuvivaGameVariant::AllFives, 5);
    ASSERT_EQ(lit.size(), 2);
    EXPECT_TRUE(lit[0].IsPrimary && lit[0].IsScoreGiving);
    EXPECT_TRUE(lit[1].IsPrimary && !lit[1].IsScoreGiving);
}

TEST(BoardHighlights, LightsNothingWithoutCandidates) {
    const CandidateMatches none;
    EXPECT_THAT(BoardHighlights::ByDistance(none, {}, ZuvivaGameVariant::AllFives, 5), testing::IsEmpty());
    EXPECT_THAT(BoardHighlights::ForCurrentTile(none, HighlightType::Green, true, ZuvivaGameVariant::AllFives, 5),
                testing::IsEmpty());
}

TEST(BoardHighlights, MeasuresToTheEndThatTakesTheTile) {
    const ZuvivaTree board = ZuvivaTree::StringToTree("18");
    const glm::vec3 head{0, 1, 0};
    const glm::vec3 tail{0, -1, 0};
    // The points are chosen so that the wrong end gives another number: {0, 2, 0} is 3 from the
    // tail but 1 from the head.
    EXPECT_FLOAT_EQ(BoardHighlights::DistanceFromBoardMatch({board.RootNode(), TileSide::HEAD}, {3, 1, 0}, head, tail),
                    3);
    EXPECT_FLOAT_EQ(BoardHighlights::DistanceFromBoardMatch({board.RootNode(), TileSide::TAIL}, {0, 2, 0}, head, tail),
                    3);
}

} // namespace
} // namespace zuviva
