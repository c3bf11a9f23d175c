/*
 * Drives the album service through its messages and direct calls, mostly after an older album has
 * been brought back in place of the first one. Requests go in through Ask, and replies are read
 * from the messages that the fake host collects. Ids for packs, jokers and prizes are taken from
 * the A2 data, so what the service shows is compared with what it then pays or opens.
 */
#include "sandbox/albums/AlbumService.h"

#include <gmock/gmock.h>

#include "tests/sandbox/FakeMatchHost.h"

namespace sandbox {
namespace {

using testing::ElementsAre;

class AlbumServiceTest : public testing::Test {
protected:
    // Members are initialised before this body runs, so the account reference is already bound to
    // the host's account when the level is set.
    AlbumServiceTest() { account.level = AlbumService::AlbumMinLevel; }

    /// The last message that a request brought.
    const Message& Ask(std::string code, std::vector<Item> items) {
        // Clearing first means that an older message cannot pass for the reply. The returned
        // reference points into host.sent and is stale after the next Ask, which is why tests copy
        // a message they need for longer.
        host.sent.clear();
        albums.OnMessage(account, Message{std::move(code), std::move(items)});
        static const Message none{"none", {}};
        return host.sent.empty() ? none : host.sent.back();
    }

    /// Completes and pays the first album, then brings back the older album `chosen`.
    void Reactivate(int chosen) {
        albums.CompleteAlbum(account, true);
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(Ask("A8", {AlbumService::AlbumId, chosen})[0].Number(-1), 0);
    }

    static std::vector<std::int64_t> SetIds(const Message& albumData) {
        std::vector<std::int64_t> ids;
        for (const Item& set : albumData[11].Items())
            ids.push_back(set[0].Number());
        return ids;
    }

    // Reads the quantity of the first good alone, so it suits a prize whose first good is coins.
    static std::int64_t Coins(const Item& goods) { return goods[0][1].Number(); }

    FakeMatchHost host;
    AlbumService albums{host};
    Account& account = host.account;
};

TEST_F(AlbumServiceTest, TheAlbumBroughtBackIsTheOneThatPacksGiftsJokersAndPrizesGoTo) {
    Reactivate(12);
    const Message list = Ask("A1", {});
    ASSERT_EQ(list[0].Items().size(), 2u);
    EXPECT_EQ(list[0][0][6].Text(), "R") << "the first album no longer counts";
    EXPECT_EQ(list[0][1][0].Number(), 12);
    EXPECT_EQ(list[0][1][6].Text(), "I");

    // Its own five empty sets, not the first album's completed ones.
    const Message data = Ask("A2", {12});
    EXPECT_EQ(data[1].Number(), 12);
    EXPECT_EQ(data[7].Text(), "I");
    EXPECT_THAT(SetIds(data), ElementsAre(121, 122, 123, 124, 125));
    for (const Item& set : data[11].Items()) {
        EXPECT_EQ(set[2].Text(), "I");
        for (const Item& card : set[4].Items())
            EXPECT_EQ(card[3].Number(), 0) << "card " << card[0].Number();
    }

    // A pack opens into it, and is refused for the album it replaced.
    const std::int64_t pack = data[12][0][0].Number();
    // The refusal with 2 leaves the pack unopened: the same pack id opens in the next request,
    // once it names album 12.
    EXPECT_EQ(Ask("A3", {AlbumService::AlbumId, pack}), (Message{"A3", {2}}));
    const Message opened = Ask("A3", {12, pack});
    ASSERT_EQ(opened[0].Number(-1), 0);
    EXPECT_EQ(opened[1].Number(), 12);
    // The sets of album 12 run from 121 to 125, so a card with a set id below 121 would come from
    // another album.
    for (const Item& drawn : opened[3].Items())
        EXPECT_GE(drawn[1].Number(), 121) << "drawn from the album brought back";
    EXPECT_EQ(opened[4].Items().size(), 5u);

    // A joker turned into stars, and a gift once the stars are there.
    const std::int64_t joker = data[12][2][0].Number();
    ASSERT_EQ(data[12][2][5].Number(), 1);
    // As with the pack, naming the replaced album is refused, here with 4, and the joker can still
    // be spent on album 12 afterwards.
    EXPECT_EQ(Ask("A9", {AlbumService::AlbumId, -1, -1, joker}), (Message{"A9", {4}}));
    EXPECT_EQ(Ask("A9", {12, -1, -1, joker})[0].Number(-1), 0);
    albums.GiveStars(account, 20);
    EXPECT_EQ(Ask("A5", {AlbumService::AlbumId}), (Message{"A5", {1}}));
    EXPECT_EQ(Ask("A5", {12})[1].Number(), 12);

    // Its prizes pay what its data shows, once, and only for this album.
    albums.CompleteAlbum(account, false);
    const Message complete = Ask("A2", {12});
    EXPECT_EQ(complete[7].Text(), "C");
    const std::int64_t setPrize = Coins(complete[11][0][3]);
    EXPECT_TRUE(albums.TakePrize(account, AlbumService::AlbumId, 121).empty());
    EXPECT_THAT(albums.TakePrize(account, 12, 121), ElementsAre(std::pair<std::string, std::int64_t>{"C", setPrize}));
    EXPECT_TRUE(albums.TakePrize(account, 12, 121).empty()) << "paid once";
    EXPECT_THAT(albums.TakePrize(account, 12, 0),
                ElementsAre(std::pair<std::string, std::int64_t>{"C", Coins(complete[10])}));
    EXPECT_EQ(Ask("A2", {12})[7].Text(), "A");
}

TEST_F(AlbumServiceTest, TheAlbumPrizePaysTheGoodsThatItsDataShowsAndNothingElse) {
    albums.CompleteAlbum(account, false);
    const Message data = Ask("A2", {AlbumService::AlbumId});
    ASSERT_EQ(data[10].Items().size(), 1u) << "coins only";
    EXPECT_TRUE(albums.TakePrize(account, 12, 0).empty()) << "an album the player does not run";
    EXPECT_THAT(albums.TakePrize(account, AlbumService::AlbumId, 0),
                ElementsAre(std::pair<std::string, std::int64_t>{"C", Coins(data[10])}));
}

TEST_F(AlbumServiceTest, PacksWonAtATableAreAnnouncedForTheRunningAlbum) {
    Reactivate(11);
    const Item won = albums.MatchPacks(account, 500, true);
    ASSERT_FALSE(won.Items().empty());
    EXPECT_EQ(won[0][0].Number(), 11);
    host.sent.clear();
    albums.SendWonPacks(account);
    // One message goes out per pack won, plus the closing A2: two packs would make three messages.
    ASSERT_EQ(host.sent.size(), won.Items().size() + 1);
    EXPECT_EQ(host.sent.front().code, "A4");
    EXPECT_EQ(host.sent.front()[2].Number(), 11);
    EXPECT_EQ(host.sent.back().code, "A2");
    EXPECT_EQ(host.sent.back()[1].Number(), 11) << "followed by the running album's data";
}

} // namespace
} // namespace sandbox
