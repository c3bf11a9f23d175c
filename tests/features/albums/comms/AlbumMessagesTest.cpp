/*
 * Feeds message texts to the album readers and checks the models that come out. Each text is
 * decoded first and then handed to the reader for its kind. Most readers build a fresh result, but
 * the one for album data works on a list the caller keeps: it appends an album it does not know
 * and updates a known one in place, so the order of the messages matters in those tests.
 */
#include "features/albums/comms/AlbumMessages.h"

#include "comms/codec/Decoder.h"
#include "comms/codec/MessageReadExtensions.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

namespace zuviva {
namespace {

namespace am = album_messages;

// A text is a message name followed by a block in braces. Commas part the items, an item may be a
// block itself, and nothing between two commas still counts as an item, so later items keep their
// place.
MMessage Decode(std::string_view text) {
    return Decoder().Decode(text);
}

/// An album data reply of album 7 with the given sets and packs blocks and optional tail.
std::string AlbumData(std::string_view sets, std::string_view packs, std::string_view tail = "") {
    // Doubled braces in the format string come out single, while braces in the arguments are taken
    // as they stand. The tail begins at the twenty-second item and may hold commas of its own:
    // "1,,{{albums/album_3}}" fills three items, the first being the reactivation flag.
    return fmt::format("A2{{0,7,100,200,90,300,Spring,I,1,3,{{{{C,25000}}}},{},{},12,20,0,2,5,10,50000,,{}}}", sets,
                       packs, tail);
}

TEST(AlbumMessagesTest, TheAlbumListReadsEveryAlbumBlockAndItsPaths) {
    const auto albums = am::ReadAlbumList(
        Decode("A1{{{7,100,200,90,300,Spring - Week 1,I,1,3,2,5,40,{{albums/album_3},{icons/a.png,icons/b.png}}},x,"
               "{9,100,200,90,300,Summer,A,2,4,0,0,40,{{albums/album_4},{icons/c.png}}}}}"));
    ASSERT_EQ(albums.size(), 2u) << "a child that is not a block is skipped";
    EXPECT_EQ(albums[0]->albumName, "Spring - Week 1");
    EXPECT_EQ(albums[0]->numberOfPacks, 2);
    EXPECT_EQ(albums[0]->totalCardsNum, 40);
    EXPECT_EQ(albums[0]->assetBundlePath, "albums/album_3");
    // The icon block holds the icon first and the unlock picture second.
    EXPECT_EQ(albums[0]->albumUnlockDynamicImagePath, "icons/b.png");
    EXPECT_EQ(albums[1]->iconPath, "icons/c.png");
    EXPECT_EQ(albums[1]->albumUnlockDynamicImagePath, "") << "one text in the icon block gives no unlock picture";
    EXPECT_TRUE(am::ReadAlbumList(Decode("A1{x}")).empty()) << "a list that is not a block gives no albums";
}

TEST(AlbumMessagesTest, AlbumDataUpdatesTheSameAlbumSetsAndCardsInPlace) {
    std::vector<AlbumPtr> albums;
    // In a set block the sixth item set to 1 takes the set out of play, which turns the second
    // set's A into N. The seventh is the art index, so 1 and 3 are stored as 0 and 2. In a pack
    // block the sixth item marks a joker, the seventh is the end date and the eighth the ace
    // boost.
    const auto first = am::ApplyAlbumData(
        Decode(AlbumData("{{1,Shells,I,{{C,500}},{{11,Conch,1,0},{12,Pearl,4,2}},0,1},{2,Boats,A,{{C,900}},{},1,3}}",
                         "{{100,2,5,0,0,0,0},{101,5,1,0,0,1,999,1}}", "1,,{{albums/album_3}}")),
        albums);
    ASSERT_TRUE(first);
    ASSERT_EQ(albums.size(), 1u) << "an unknown album is appended";
    EXPECT_EQ(first->sets[0]->index, 0);
    EXPECT_EQ(first->sets[1]->index, 2) << "the set's art index counts from 1";
    EXPECT_EQ(first->sets[1]->state, "N") << "an awarded set that does not take part";
    EXPECT_EQ(first->sets[0]->prizes->CoinsValue(), 500);
    EXPECT_EQ(first->goods->CoinsValue(), 25000);
    EXPECT_TRUE(first->isReactivatable);
    EXPECT_EQ(first->assetBundlePath, "albums/album_3");
    ASSERT_EQ(first->packs().size(), 2u);
    EXPECT_FALSE(first->packs()[0]->isAceBoost) << "a pack block of seven items has no ace boost";
    EXPECT_TRUE(first->packs()[1]->IsJoker);
    EXPECT_TRUE(first->packs()[1]->isAceBoost);
    EXPECT_EQ(first->packs()[1]->endDate, 999);

    // Held from before the second message, so that the comparisons below prove the very same
    // objects were updated rather than replaced by equal ones.
    const auto set = first->sets[0];
    const auto card = set->setCards[1];
    // Twenty-one items: the reactivation flag is left as it was; the set and card objects stay and keep their place.
    const auto again = am::ApplyAlbumData(
        Decode("A2{0,7,100,200,90,300,Spring,C,1,3,,{{1,Shells,C,{{C,500}},{{12,Pearl,4,3},{13,Anchor,2,1}},,1}},,12,"
               "20,0,2,5,10,50000,}"),
        albums);
    EXPECT_EQ(again, first);
    EXPECT_EQ(albums.size(), 1u);
    EXPECT_EQ(again->sets[0], set);
    EXPECT_EQ(again->sets[0]->setCards[1], card);
    // Read through the pointer taken earlier: the count went from 2 to 3 in the existing card.
    EXPECT_EQ(card->counter, 3);
    EXPECT_EQ(card->index, 1) << "a card sent again keeps its index";
    // Card 11 is absent from the second message but keeps its place at index 0, so the new card 13
    // is appended after 12 and gets index 2.
    EXPECT_EQ(again->sets[0]->setCards[2]->index, 2);
    EXPECT_TRUE(again->isReactivatable);
    EXPECT_EQ(again->packs().size(), 2u) << "a plain packs item leaves the packs";

    // A first item other than 0 gives no album, and the known album 7 keeps the state C from the
    // message before.
    EXPECT_EQ(am::ApplyAlbumData(Decode("A2{1,7}"), albums), nullptr) << "not applicable changes nothing";
    EXPECT_EQ(again->state, "C");
    // Here the status is 0, so the message does apply, but it ends after four items and cannot be
    // read as an album.
    EXPECT_ANY_THROW(am::ApplyAlbumData(Decode("A2{0,8,100,200}"), albums)) << "required items";
}

TEST(AlbumMessagesTest, AnAlbumOfMoreSetsOrCardsThanItsPagesShowIsRefusedAndLeavesTheAlbumAsItWas) {
    // Writes a sets block of the wanted size. One set of two cards reads
    // {{1,Set,I,{{C,500}},{{101,Card,1,0},{102,Card,1,0}},0,1}}; card numbers start at the set's
    // number times 100, so that they differ between sets.
    const auto sets = [](int count, int cards) {
        std::string text = "{";
        for (int set = 1; set <= count; ++set) {
            text += fmt::format("{}{{{},Set,I,{{{{C,500}}}},{{", set > 1 ? "," : "", set);
            for (int card = 1; card <= cards; ++card)
                text += fmt::format("{}{{{},Card,1,0}}", card > 1 ? "," : "", set * 100 + card);
            text += fmt::format("}},0,{}}}", set);
        }
        return text + "}";
    };
    std::vector<AlbumPtr> albums;
    // Fills the album exactly to both limits, so the sizes checked at the end would show anything
    // a refused message had added.
    const auto album = am::ApplyAlbumData(Decode(AlbumData(sets(6, 5), "{}", "0")), albums);
    ASSERT_TRUE(album) << "six sets of five cards are what the pages show";
    ASSERT_EQ(album->sets.size(), 6u);
    struct Case {
        int sets, cards;
        const char* error;
    };
    // The cases cover one set too many, one card too many in a permitted number of sets, and a
    // count far beyond the limit. All are sent for album 7, which is already in the list, and the
    // texts must match in full.
    for (const auto& [count, cards, error] : {Case{7, 1, "An album of 7 sets; at most 6 are shown"},
                                              Case{2, 6, "An album set of 6 cards; at most 5 are shown"},
                                              Case{3000, 0, "An album of 3000 sets; at most 6 are shown"}}) {
        try {
            // Other kinds of exception are not caught here and would fail the test.
            am::ApplyAlbumData(Decode(AlbumData(sets(count, cards), "{}", "0")), albums);
            ADD_FAILURE() << count << " sets of " << cards << " cards were read";
        } catch (const MessageReadError& refused) {
            EXPECT_EQ(std::string(refused.what()), error);
        }
    }
    EXPECT_EQ(album->sets.size(), 6u);
    EXPECT_EQ(album->sets[0]->setCards.size(), 5u);
}

TEST(AlbumMessagesTest, LobbyConfigsReadTheirRulesAndFlags) {
    const auto configs =
        am::ReadLobbyConfigs(Decode("A6{{{100,900,-1,{1,2},50,0,1,,0},{},{1000,5000,{4,5},,100,1,0,{4},1}}}"));
    ASSERT_EQ(configs.size(), 2u) << "an empty block is no rule";
    // A plain number in the table item is read as a list of one, here -1, while the second rule
    // gives a block and gets both its numbers.
    EXPECT_EQ(configs[0].tableList, std::vector<int>{-1});
    EXPECT_EQ(configs[0].maxRarity, (std::vector<int>{1, 2}));
    EXPECT_TRUE(configs[0].isRarityMania);
    EXPECT_FALSE(configs[0].isAceBoost);
    EXPECT_EQ(configs[1].tableList, (std::vector<int>{4, 5}));
    EXPECT_TRUE(configs[1].guarantee());
    EXPECT_TRUE(configs[1].isJokerRush());
    EXPECT_TRUE(configs[1].isAceBoost) << "nine items with the ninth set";
}

TEST(AlbumMessagesTest, OpenedPacksKeepDrawnCardsWhateverTheStatusAndSortTheSets) {
    // Status 2 with empty album and pack items still carries a drawn card, and that card must not
    // be lost. The empty album item reads as 0.
    const auto refused = am::ReadOpenPack(Decode("A3{2,,,{{11,1,1}},{{7,I},{3,C}}}"));
    EXPECT_EQ(refused.status, CollectiblesOpenPackModel::Status::PackNA);
    EXPECT_EQ(refused.AlbumId, 0);
    ASSERT_EQ(refused.collectiblesDrawingsData.size(), 1u);
    EXPECT_TRUE(refused.collectiblesDrawingsData[0].isNew);

    const auto opened = am::ReadOpenPack(Decode("A3{0,7,100,{{11,1,0},{12,1,1}},{{7,I},{3,C},{5,I},{3,A}},C,14,5,40}"));
    EXPECT_EQ(opened.PackId, 100);
    EXPECT_EQ(opened.albumState, "C");
    EXPECT_EQ(opened.disposedStars, 14);
    std::vector<std::pair<int, std::string>> order;
    for (const auto& state : opened.setStates)
        order.emplace_back(state.setId, state.setState);
    // Sets are ordered by number, and equal numbers keep the order they were sent in: 7, 3 C, 5, 3
    // A becomes 3 C, 3 A, 5, 7.
    EXPECT_EQ(order, (std::vector<std::pair<int, std::string>>{{3, "C"}, {3, "A"}, {5, "I"}, {7, "I"}}));
}

TEST(AlbumMessagesTest, AwardsGiftsJokersAndReactivationsReadAsTheServerSends) {
    // The first item is the player the award is for, and it must equal the number passed in: 5
    // against 6 gives nothing, 5 against 5 gives the pack.
    EXPECT_EQ(am::ReadAwardedPack(Decode("A4{5,1,7,100,3,5,0,0,0}"), 6), nullptr) << "another player's award";
    const auto nine = am::ReadAwardedPack(Decode("A4{5,1,7,100,3,5,2,0,1}"), 5);
    ASSERT_TRUE(nine);
    EXPECT_EQ(nine->NumCardInPack, 5);
    EXPECT_EQ(nine->NumberOfBonusCards, 2);
    EXPECT_TRUE(nine->IsJoker);
    // The ace boost is the tenth item. This message stops at the ninth, the joker flag, so it
    // reads as false; the next one leaves items empty to reach the tenth.
    EXPECT_FALSE(nine->isAceBoost);
    EXPECT_TRUE(am::ReadAwardedPack(Decode("A4{5,1,7,100,,5,,,,1}"), 5)->isAceBoost);

    // A status other than 0 gives no gift; its text is looked up separately by number.
    EXPECT_EQ(am::ReadGift(Decode("A5{3}")), nullptr);
    EXPECT_EQ(am::GiftErrorText(3), "Stars threshold not met");
    EXPECT_EQ(am::GiftErrorText(42), "Infra s2s failure");
    const auto gift = am::ReadGift(Decode("A5{0,7,{{C,1500}},{{{C,500}},{{C,3000}}},2,20,5000,3,4,10,90000,12345}"));
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->receivedGoods->CoinsValue(), 1500);
    // The remaining goods are a block of goods blocks, so two entries of one prize each count as
    // two.
    EXPECT_EQ(gift->remainingGoods.size(), 2u);
    EXPECT_EQ(gift->coinBalanceAfter, 12345);

    const auto refused = am::ReadUsedJoker(Decode("A9{12}"));
    EXPECT_EQ(refused.statusMessage(), "unknown error");
    EXPECT_EQ(refused.cardId, 0) << "a refusal names no card, and is not taken for stars";
    // A card number of -1 comes with a payment in stars, whose total and gain are the last two
    // items.
    const auto stars = am::ReadUsedJoker(Decode("A9{0,7,300,-1,,,0,0,150,30}"));
    EXPECT_EQ(stars.totalStarsCount, 150);
    EXPECT_EQ(stars.deltaStarsCount, 30);
    // The same 150 and 30 are sent, but card 17 is named, so both star counts stay at -1.
    const auto card = am::ReadUsedJoker(Decode("A9{0,7,300,17,,,1,12,150,30}"));
    EXPECT_EQ(card.totalStarsCount, -1);
    EXPECT_EQ(card.deltaStarsCount, -1);

    CollectiblesAlbumModel reactivating;
    reactivating.endDate = 1'000'000;
    // Days are counted from the end date of the album passed in. The offers end 129600 and 216000
    // seconds after 1000000, which is 1.5 and 2.5 days, and the earlier of the two end dates is
    // the smallest.
    const auto offer = am::ReadReactivationOffer(
        Decode("A7{0,7,{{3,0,1129600,WIN,{{C,100}},{{1,{{C,10}}},{2,{{G,5}}}}},{4,0,1216000,WIN BIG,{{C,200}},{}}}}"),
        &reactivating);
    ASSERT_EQ(offer.candidates.size(), 2u);
    EXPECT_EQ(offer.minDaysDelta, 2) << "1.5 days and 2.5 days both round to 2";
    EXPECT_EQ(offer.minEndDate, 1129600);
    EXPECT_EQ(offer.candidates[0]->sets[1]->state, "N") << "a set prize without coins does not take part";
    EXPECT_TRUE(am::ReadReactivationOffer(Decode("A7{0,7,{}}"), &reactivating).candidates.empty());
    // Halves go to the even neighbour: 1.5 and 2.5 both give 2, and 3.5 gives 4. Always rounding
    // halves up would turn 60 hours into 3 days.
    EXPECT_EQ(am::RoundedDaysBetween(0, 36 * 3600), 2);
    EXPECT_EQ(am::RoundedDaysBetween(0, 60 * 3600), 2);
    EXPECT_EQ(am::RoundedDaysBetween(0, 84 * 3600), 4);

    EXPECT_EQ(am::ReactivationStatusText(4), "Reactivating collectible album does not exist");
    EXPECT_EQ(am::ReactivationStatusText(9), "unknown error") << "outside the server's table";
    // The third item is the album that was brought back; the second is a different number, 7, so a
    // mix-up would show.
    EXPECT_EQ(am::ReadReactivation(Decode("A8{0,7,3}")).reactivatedAlbumId, 3);
}

} // namespace
} // namespace zuviva
