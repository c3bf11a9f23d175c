/*
 * Feeds textual end-of-game messages through the real message parser and checks the packs that
 * come out of the players' component. The message is built around a variable packs list, so the
 * tests cover full, empty, absent and malformed lists along one path.
 */
#include "features/albums/packs/ResultsPacks.h"

#include "comms/codec/BgMessages.h"
#include "comms/codec/MessageReadExtensions.h"
#include "economy/goods/PackModel.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace zuviva {
namespace {

// Throws on text that does not parse, so a mistyped literal fails the test instead of an empty
// result being dereferenced.
MMessage Parse(std::string_view text) {
    auto message = BgMessages::FromString(text);
    if (!message)
        throw std::invalid_argument("not a message");
    return *message;
}

TEST(ResultsPacksTest, ThePacksWonAreReadFromTheFirstBlockWithRegularPacksFirst) {
    // Doubled braces print as one, and the lone pair takes the packs text. The list lands as the
    // twelfth value of the first player's block; the second block stops after ten.
    const auto message = [](std::string_view packs) {
        return Parse(fmt::format("G5{{1,9,100,{{{{7,0,0,0,0,0,0,1,0,0,{{}},{}}},{{9,0,0,0,0,0,0,1,0,0}}}},0}}", packs));
    };
    // Components count from zero, so 3 is the list of players after the values 1, 9 and 100.
    const auto read = [](const MMessage& end) { return ReadPacksWon(MessageReadExtensions::GetComp(end, 3)); };
    // A joker of rarity 3 with its expiry, a plain pack, then one with bonus cards, a rarity bonus and an ace boost.
    const auto packs = read(message("{{4,21,3,1,0,0,1,1900000000},{4,22,2,5,0,0},{4,23,5,6,2,1,0,0,1}}"));
    ASSERT_EQ(packs.size(), 3u);
    EXPECT_EQ(packs[0]->PackId, 22);
    EXPECT_EQ(packs[1]->PackId, 23);
    EXPECT_EQ(packs[1]->MaxRarity, 5);
    EXPECT_EQ(packs[1]->NumCardInPack, 6);
    EXPECT_EQ(packs[1]->NumberOfBonusCards, 2);
    EXPECT_EQ(packs[1]->RarityManiaBonus, 1);
    EXPECT_TRUE(packs[1]->isAceBoost);
    EXPECT_EQ(packs[2]->PackId, 21) << "jokers come after the regular packs";
    EXPECT_TRUE(packs[2]->IsJoker);
    EXPECT_EQ(packs[2]->endDate, 1'900'000'000);
    // The joker's sprite is its rarity plus 10: 3 gives "13".
    EXPECT_EQ(packs[2]->spriteId(), "13");
    EXPECT_EQ(packs[0]->AlbumId, 4);

    for (const char* none : {"{}", "5"})
        EXPECT_TRUE(read(message(none)).empty()) << none;
    EXPECT_TRUE(read(Parse("G5{1,9,100,{{7,0,0,0,0,0,0,1,0,0},{9,0,0,0,0,0,0,1,0,0}},0}")).empty())
        << "a block without a packs list holds none";
    EXPECT_TRUE(read(Parse("G5{1,9,100,{},0}")).empty()) << "a result without players holds none";
    // A pack entry cut off after two values is an error, unlike a missing list, which reads as no
    // packs.
    EXPECT_THROW(read(message("{{4,21}}")), MessageReadError);
}

} // namespace
} // namespace zuviva
