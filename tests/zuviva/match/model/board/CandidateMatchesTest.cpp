/*
 * Checks which places on a board a tile can take, what each would score and which one is picked.
 * Scored parses a board from text, fills and scores the candidates of one tile and looks places up
 * in the same tree; ByNodeAndSide supplies made-up distances. The score of a place is the sum of
 * the ends left open after the move, and the divider comes in only when a place is picked or lit.
 */
#include "zuviva/match/model/board/CandidateMatches.h"

#include "zuviva/match/model/board/BoardHighlights.h"
#include "zuviva/match/model/rules/Rules.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using ZuvivaTileFactory::CreateZuvivaTile;

constexpr int DIVIDER = 5;

/// The candidates of a tile on a board read from its text, scored.
struct Scored {
    ZuvivaTree board;
    CandidateMatches candidates;

    Scored(std::string_view text, std::string_view tile) : board(ZuvivaTree::StringToTree(text)) {
        candidates.FillAndScore(&board, CreateZuvivaTile(tile));
    }

    // The node has to come from this board, the tree the candidates were filled from, as a copy
    // has nodes of its own.
    ZuvivaMatch At(std::string_view node, TileSide side) const { return {board.FindNode(node), side}; }
};

// A place missing from the map throws std::out_of_range, so a test lists each place whose distance
// is asked for. A joker's key includes its id, as in "18J1".
DistanceToMatch ByNodeAndSide(std::map<std::pair<std::string, TileSide>, float> distances) {
    return [distances = std::move(distances)](const ZuvivaMatch& match) {
        return distances.at({match.MatchingNode->Tile().UniqueIndex(), match.Type});
    };
}

TEST(CandidateMatches, ScoresEachPlaceByTheOpenEndsThatFollow) {
    struct Case {
        std::string_view board;
        std::string_view tile;
        std::string_view node;
        TileSide side;
        int score;
    };
    // Tile indices give the sums: 25 is 4|6 and 11 is 1|4, so 11 on the head of 25 leaves 1 + 6 =
    // 7. In 9SL(8), 3|3 linked to 2|3, adding 3|4 covers the double and leaves 2 + 4 = 6.
    const std::vector<Case> cases{
        // A lone double at the root keeps counting both halves.
        {"20S", "15", "20", TileSide::HEAD, 10},
        {"20S", "15", "20", TileSide::TAIL, 10},
        {"25", "11", "25", TileSide::HEAD, 7},
        {"25L(11)", "26", "25", TileSide::TAIL, 6},
        // A spinner root with one link stops counting when its other side is covered.
        {"9SL(8)", "13", "9", TileSide::TAIL, 6},
        // A spinner in a line, covered on its far side, and then once it has two links.
        {"25R(27S)", "26", "27", TileSide::TAIL, 9},
        {"25R(27SR(26F))", "24", "27", TileSide::HEAD, 12},
        {"27SL(24)R(26F)", "22", "27", TileSide::HEAD, 9},
        // A double that is no spinner stops counting once covered.
        {"27R(26F)", "24", "27", TileSide::HEAD, 8},
        // Each end of a lone joker counts for itself.
        {"18J1", "18", "18J1", TileSide::HEAD, 10},
        {"18J1", "18", "18J1", TileSide::TAIL, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.board) + " with " + std::string(c.tile));
        const Scored scored(c.board, c.tile);
        EXPECT_EQ(scored.candidates.GetScoreByMatch(scored.At(c.node, c.side)), c.score);

        // What the board then counts is what was forecast.
        const ZuvivaTree after = scored.board.GetCopyOfCurrentTree();
        // The move is made on a copy, and the place is looked up again there, so that AddChild
        // leaves the scored board alone.
        const ZuvivaMatch match{after.FindNode(c.node), c.side};
        match.MatchingNode->AddChild(Rules::MakeNodeForMatch(CreateZuvivaTile(c.tile), match, after, {}), c.side);
        EXPECT_EQ(after.GetTotalEdgesSum(), c.score) << after.ToString();
    }
}

TEST(CandidateMatches, AMoveScoresThePlaceThatItTook) {
    const Scored onJoker("18J1", "18");
    const ZuvivaNodePtr played =
        Rules::MakeNodeForMatch(CreateZuvivaTile("18"), onJoker.At("18J1", TileSide::TAIL), onJoker.board, {});
    EXPECT_EQ(onJoker.candidates.GetMoveScore(*played, onJoker.At("18J1", TileSide::TAIL)), 6);
    EXPECT_EQ(onJoker.candidates.GetMoveScore(*played, onJoker.At("18J1", TileSide::HEAD)), 10);

    // A root has no place to look up, so its own pips count, 6 + 6 = 12; a plain lookup in empty
    // candidates throws.
    EXPECT_EQ(CandidateMatches().GetMoveScore(RootZuvivaNode(CreateZuvivaTile("27")), {}), 12);
    EXPECT_THROW(CandidateMatches().GetScoreByMatch(onJoker.At("18J1", TileSide::HEAD)), std::out_of_range);
}

TEST(CandidateMatches, HasNoListBeforeTheFirstTileOfARound) {
    CandidateMatches candidates;
    // No board and no fit are different: without a board there is no list and a tap plays at once,
    // while 0|0 on 4|6 gives an empty list and no automatic move.
    candidates.FillAndScore(nullptr, CreateZuvivaTile("27"));
    EXPECT_FALSE(candidates.HasList());
    EXPECT_TRUE(candidates.ShouldPlayAutomaticMove());
    EXPECT_EQ(candidates.GetBestScoreMatch(DIVIDER, {}), std::nullopt);

    const Scored stuck("25", "0");
    EXPECT_TRUE(stuck.candidates.HasList());
    EXPECT_TRUE(stuck.candidates.IsEmpty());
    EXPECT_FALSE(stuck.candidates.ShouldPlayAutomaticMove());
}

TEST(CandidateMatches, PlaysATapAtOnceWhenEveryPlaceIsOnOneTile) {
    EXPECT_TRUE(Scored("20S", "15").candidates.ShouldPlayAutomaticMove());
    EXPECT_TRUE(Scored("25", "26").candidates.ShouldPlayAutomaticMove());
    EXPECT_FALSE(Scored("25L(11)", "22").candidates.ShouldPlayAutomaticMove());
}

TEST(CandidateMatches, PicksTheBestScoreThenTheNearestThenTheFirst) {
    const Scored joker("18J1", "18");
    const auto nearTail = ByNodeAndSide({{{"18J1", TileSide::HEAD}, 5}, {{"18J1", TileSide::TAIL}, 1}});
    // Only the 10 at the head is a multiple of 5, so it wins at distance 5 over the 6 at distance
    // 1. A divider of 0 picks nothing.
    EXPECT_EQ(joker.candidates.GetBestScoreMatch(DIVIDER, nearTail), joker.At("18J1", TileSide::HEAD));
    EXPECT_EQ(joker.candidates.GetBestScoreMatch(0, nearTail), std::nullopt);

    const Scored spinner("20S", "15");
    EXPECT_EQ(spinner.candidates.GetBestScoreMatch(
                  DIVIDER, ByNodeAndSide({{{"20", TileSide::HEAD}, 2}, {{"20", TileSide::TAIL}, 1}})),
              spinner.At("20", TileSide::TAIL));
    EXPECT_EQ(spinner.candidates.GetBestScoreMatch(
                  DIVIDER, ByNodeAndSide({{{"20", TileSide::HEAD}, 1}, {{"20", TileSide::TAIL}, 1}})),
              spinner.At("20", TileSide::HEAD));
}

TEST(CandidateMatches, OfEqualDistancesTheMoveTakesTheFirstAndTheHighlightTheLast) {
    const Scored line("25L(11)", "22");
    const auto equal = ByNodeAndSide({{{"25", TileSide::TAIL}, 3}, {{"11", TileSide::HEAD}, 3}});
    ASSERT_THAT(line.candidates.Matches(),
                testing::ElementsAre(line.At("25", TileSide::TAIL), line.At("11", TileSide::HEAD)));

    EXPECT_EQ(line.candidates.GetClosestMatch(equal), line.At("25", TileSide::TAIL));

    const std::vector<MatchHighlight> lit =
        BoardHighlights::ByDistance(line.candidates, equal, ZuvivaGameVariant::AllFives, DIVIDER);
    // Two candidates give three entries: the nearest comes once more as primary, at the end.
    ASSERT_EQ(lit.size(), 3);
    EXPECT_FALSE(lit[0].IsPrimary || lit[1].IsPrimary);
    EXPECT_TRUE(lit[2].IsPrimary);
    EXPECT_EQ(lit[2].Match, line.At("11", TileSide::HEAD));
}

} // namespace
} // namespace zuviva
