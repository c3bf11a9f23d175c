/*
 * Calls the plain functions behind the pack screens directly, on small models built in each test
 * and without an app or a scene. A list of cards is laid out, a draw is matched to the album's
 * cards, and a table's rule is turned into the packs it shows. The tests share no state, so they
 * can run in any order.
 */
#include "features/albums/packs/PacksViews.h"

#include "features/albums/packs/TablePacksView.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

TEST(PackOpeningTest, CardsAreDealtInRowsOfAtMostFiveFromTheRightWithAShortLastRowCentred) {
    using P = glm::vec2;
    // Cards stand 320 apart and rows 420 apart, both centred on zero. Rows are evened out instead
    // of filled to five: six cards make 3 + 3, and seven make 4 + 3 with the longer row on top,
    // its ends at 480 and -480.
    const struct {
        int total;
        std::vector<P> expected;
    } cases[] = {
        {0, {}},
        {1, {{0, 0}}},
        {5, {{640, 0}, {320, 0}, {0, 0}, {-320, 0}, {-640, 0}}},
        {6, {{320, 210}, {0, 210}, {-320, 210}, {320, -210}, {0, -210}, {-320, -210}}},
        {7, {{480, 210}, {160, 210}, {-160, 210}, {-480, 210}, {320, -210}, {0, -210}, {-320, -210}}},
    };
    for (const auto& [total, expected] : cases)
        EXPECT_EQ(GetCardPositions(total), expected) << total << " cards";
}

TEST(PackOpeningTest, ABadgeReadsTheCountUpTo99) {
    EXPECT_EQ(PackCountText(1), "1");
    EXPECT_EQ(PackCountText(99), "99");
    EXPECT_EQ(PackCountText(100), "99+");
}

TEST(PackOpeningTest, ADrawnCardTheAlbumDoesNotHoldIsLeftOutOfTheDeal) {
    CollectiblesAlbumModel album;
    auto set = std::make_shared<CollectiblesSetModel>();
    set->id = 7;
    set->index = 2;
    for (int id : {1, 2}) {
        auto card = std::make_shared<CollectiblesCardModel>();
        card->id = id;
        set->setCards.push_back(card);
    }
    album.sets.push_back(set);
    // Card 9 is not in set 7 and no set has id 8, so the second and third entries drop out. The
    // other two keep the order of the draw, not that of the set.
    const std::vector<CollectiblesDrawingData> drawn{{.cardId = 2, .setId = 7, .isNew = true},
                                                     {.cardId = 9, .setId = 7},
                                                     {.cardId = 1, .setId = 8},
                                                     {.cardId = 1, .setId = 7, .isCardBoom = true}};
    const auto found = FindDrawnCards(&album, drawn);
    ASSERT_EQ(found.size(), 2u) << "an unknown card and an unknown set are skipped";
    EXPECT_EQ(found[0].card, set->setCards[1]);
    EXPECT_TRUE(found[0].data.isNew);
    // This is the set's own index field, neither its id 7 nor its place 0 in the album's list.
    EXPECT_EQ(found[0].setIndex, 2);
    EXPECT_EQ(found[1].card, set->setCards[0]);
    EXPECT_TRUE(found[1].data.isCardBoom);
    EXPECT_TRUE(FindDrawnCards(nullptr, drawn).empty());
}

TEST(PackOpeningTest, PacksAndJokersAreTakenOnlyByARunningAlbumThatWasNotReactivated) {
    CollectiblesAlbumModel album;
    album.endDate = 4'000'000'000;
    album.state = "I";
    EXPECT_TRUE(AlbumTakesPacks(&album));
    album.state = CollectiblesAlbumModel::STATE_REACTIVATED;
    EXPECT_FALSE(AlbumTakesPacks(&album));
    album.state = "I";
    // The state is back to one that passed above, so only the end date can cause the refusal.
    album.endDate = 1;
    EXPECT_FALSE(AlbumTakesPacks(&album)) << "an album past its end";
    EXPECT_FALSE(AlbumTakesPacks(nullptr));
}

TEST(TablePacksTest, ATableShowsItsRarestThreePacksOrFourWithJokers) {
    const struct {
        std::vector<int> regular;
        std::vector<int> jokers;
        std::vector<int> expected;
    } cases[] = {
        {{1, 2, 3, 4}, {}, {2, 3, 4}},
        {{1, 2, 3, 4}, {2}, {2, 3, 4, 12}},
        {{3, 1}, {}, {1, 3}},
        {{}, {4, 5}, {14, 15}},
    };
    // A joker is coded as its rarity plus 10, so joker 2 becomes 12 and follows the regular packs.
    // Results rise in rarity even when the rule lists them unsorted, as {3, 1} shows.
    for (const auto& [regular, jokers, expected] : cases) {
        CollectiblesConfigModel rule;
        rule.maxRarity = regular;
        rule.jokersMaxRarity = jokers;
        EXPECT_EQ(TablePackRarities(rule), expected);
    }
}

} // namespace
} // namespace zuviva
