/*
 * Drives a real controller against a host that only writes down what it is asked, so neither a
 * server nor a screen takes part. A test fills the controller's album list by hand, passes replies
 * straight to OnPackOpened or OnJokerUsed, and then reads both the changed album and the host's
 * records. Those records build up through a test and start afresh with the next fixture, so later
 * expectations include the effect of earlier calls. The last tests leave the controller out and
 * check the free functions for bundle paths and countdowns.
 */
#include "features/albums/controllers/CollectiblesController.h"

#include "engine/time/Time.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/ICollectiblesController.h"
#include "features/albums/views/CollectiblesView.h"

#include <gtest/gtest.h>

#include <climits>

namespace zuviva {
namespace {

// The co_return turns this into a coroutine that finishes without awaiting anything, which gives
// the task-returning overrides below a task to hand back.
engine::Task<> Done() {
    co_return;
}

/// Notes what the album logic asks of its host.
class FakeHost final : public ICollectiblesController {
public:
    void SendGetAlbumDataCommand(int albumId) override { sent.push_back("A2 " + std::to_string(albumId)); }
    // Entries are compared as whole strings, such as "A3 7 100" for album 7 and pack 100, so the
    // tag, the order and the single spaces all matter.
    void SendOpenPackCommand(int albumId, int packId) override {
        sent.push_back("A3 " + std::to_string(albumId) + " " + std::to_string(packId));
    }
    void SendUseJokerPackCommand(int, int, int, int) override { sent.push_back("A9"); }
    void SendOpenGiftCommand(int) override { sent.push_back("A5"); }
    void SendClaimAlbumGoodsCommand(int) override { sent.push_back("B4 album"); }
    void SendClaimSetGoodsCommand(int, int) override { sent.push_back("B4 set"); }
    void SendGetReactivationAlbumsCommand(int) override { sent.push_back("A7"); }
    engine::Task<> CollectRewards(std::shared_ptr<const IMSGoodsList>, engine::Ref<engine::Node>) override {
        return Done();
    }
    void OpenCollectiblesView(std::shared_ptr<CollectiblesAlbumModel>) override {}
    void CloseView() override {}
    engine::Ref<CollectiblesView> GetCollectiblesView() const override { return {}; }
    void SetLocalizedText(std::string_view, engine::Ref<engine::ui::Text>) override {}
    // Returns the key itself and drops the arguments, so text never depends on a loaded language.
    std::string GetLocalizedText(std::string_view key, const std::vector<std::string>&) override {
        return std::string(key);
    }
    void ShowPackAwardedView(int albumId, std::shared_ptr<CollectiblesPackModel>) override {
        awarded.push_back(albumId);
    }
    bool HasPOCashier() const override { return false; }
    void OpenPOCashier() override {}
    // This is a plain function, not a coroutine, so the counter goes up at the call itself,
    // whether or not the returned task is ever awaited.
    engine::Task<> CreateAndShowAlbumPopup(std::optional<int>) override {
        ++popups;
        return Done();
    }
    void UpdateDisplayedNumberOfPacksByCurrentAlbum() override { ++packRefreshes; }
    void ShowErrorMessage(std::string) override {}
    void RequestAlbumCompletionData(int) override { sent.push_back("ims 30"); }
    // Keeps the number of sets, not their ids: two sets are noted as "ims 29 x2".
    void RequestAlbumSetCompletionData(std::vector<int> setIds, int) override {
        sent.push_back("ims 29 x" + std::to_string(setIds.size()));
    }
    void TriggerImsEvent(int trigger) override { triggers.push_back(trigger); }

    std::vector<std::string> sent;
    std::vector<int> triggers;
    std::vector<int> awarded;
    int popups = 0;
    int packRefreshes = 0;
};

std::int64_t Now() {
    return engine::Time::UtcSeconds();
}

// Both times are offsets in seconds from now, and a negative one lies in the past: (5, 1, -3600,
// "I", 3600) ended an hour ago and has an hour of post-view left. Left out, the post-view date is
// the moment of creation.
AlbumPtr Album(int id, int order, std::int64_t endIn, std::string state = "I", std::int64_t postViewIn = 0) {
    auto album = std::make_shared<CollectiblesAlbumModel>();
    album->id = id;
    album->clientDisplayOrder = order;
    album->endDate = Now() + endIn;
    album->postViewDate = Now() + postViewIn;
    album->state = std::move(state);
    return album;
}

std::shared_ptr<CollectiblesSetModel> Set(int id, std::string state, std::vector<int> counters, std::int64_t coins) {
    auto set = std::make_shared<CollectiblesSetModel>();
    set->id = id;
    set->state = std::move(state);
    set->prizes->Coins.emplace_back(coins, 0);
    // Card ids follow from the set id: set 1 gets 11 and 12, set 2 gets 21 and 22. They stay
    // distinct across sets for up to ten cards a set, and the tests name cards by these numbers.
    int cardId = id * 10;
    for (int counter : counters) {
        auto card = std::make_shared<CollectiblesCardModel>();
        card->id = ++cardId;
        card->counter = counter;
        card->rarity = 3;
        set->setCards.push_back(card);
    }
    return set;
}

std::shared_ptr<CollectiblesPackModel> Pack(int id, int rarity, bool joker = false, int bonus = 0) {
    auto pack = std::make_shared<CollectiblesPackModel>();
    pack->PackId = id;
    pack->MaxRarity = rarity;
    pack->IsJoker = joker;
    pack->NumberOfBonusCards = bonus;
    return pack;
}

// The host is declared before the controller because members are initialised in order and the
// controller is created with it. The albums() accessor returns a reference, so assigning to it
// replaces the controller's own list.
struct Fixture : ::testing::Test {
    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
    std::shared_ptr<CollectiblesController> controller = engine::Object::Create<CollectiblesController>(host);
    std::vector<AlbumPtr>& albums() { return controller->collectiblesModel()->albums; }
};

using CollectiblesControllerTest = Fixture;

TEST_F(CollectiblesControllerTest, TheCurrentAlbumIsTheActiveOneOfTheLowestOrderAndPostViewOnlyWhenAsked) {
    // Albums 2 and 3 tie at order 1, ahead of album 1 at order 3, so their place in the list
    // decides.
    albums() = {Album(1, 3, 3600), Album(2, 1, 3600), Album(3, 1, 3600), Album(4, INT_MAX, 3600)};
    EXPECT_EQ(controller->GetCurrentAlbum(false)->id, 2) << "of equal orders the first wins";
    albums()[1]->state = "R";
    EXPECT_EQ(controller->GetCurrentAlbum(false)->id, 3) << "a reactivated album never counts";

    // Album 5 has ended but is still in its post-view, while album 6 is live with the largest
    // order. Without post-view neither qualifies, and the result is null.
    albums() = {Album(5, 1, -3600, "I", 3600), Album(6, INT_MAX, 3600)};
    EXPECT_EQ(controller->GetCurrentAlbum(false), nullptr) << "the largest order is never current";
    EXPECT_EQ(controller->GetCurrentAlbum(true)->id, 5);

    // The screen's album stays until the screen is opened on another, even when the list drops it.
    albums() = {Album(7, 1, 3600)};
    EXPECT_EQ(controller->albumModel()->id, 7);
    // The list now holds only album 8, yet the controller goes on returning album 7, which it took
    // at the first read.
    albums() = {Album(8, 1, 3600)};
    EXPECT_EQ(controller->albumModel()->id, 7);
    // No album has id 99, so the choice falls back to the current album of the list, which is 8.
    controller->SetCurrentAlbum(99);
    EXPECT_EQ(controller->albumModel()->id, 8);
}

TEST_F(CollectiblesControllerTest, AnOpenedPackCompletesSetsCountsCardsAndMarksTheBonusCards) {
    auto album = Album(7, 1, 3600);
    // The three sets cover the cases a reply can meet: set 1 is open and lacks card 12, set 2 is
    // already awarded, and set 3 is in state "N".
    album->sets = {Set(1, "I", {1, 0}, 500), Set(2, "A", {1, 1}, 900), Set(3, "N", {0, 0}, 0)};
    album->SetPacks({Pack(100, 2, false, 2), Pack(101, 3)});
    albums() = {album};

    CollectiblesOpenPackModel opened;
    opened.AlbumId = 7;
    opened.PackId = 100;
    opened.albumState = "I";
    opened.disposedStars = 14;
    // The reply names a new state for every set, but only the change of set 1 from "I" to "C" may
    // be taken over.
    opened.setStates = {{1, "C"}, {2, "C"}, {3, "I"}};
    // Card 12 goes from 0 to 1 and is new, while card 11 goes from 1 to 2 and is a duplicate. Card
    // 99 is in no set and must be passed over without disturbing the cards after it.
    opened.collectiblesDrawingsData = {
        {.cardId = 12, .setId = 1}, {.cardId = 99, .setId = 1}, {.cardId = 11, .setId = 1}, {.cardId = 31, .setId = 3}};
    controller->OnPackOpened(opened);

    EXPECT_EQ(album->sets[0]->state, "C");
    EXPECT_EQ(album->CompletedSetsList, std::vector<int>{1});
    EXPECT_EQ(album->sets[1]->state, "A") << "a set already awarded stays so";
    EXPECT_EQ(album->sets[2]->state, "N") << "a set that takes no part keeps its state";
    EXPECT_TRUE(album->sets[0]->setCards[1]->isNew);
    EXPECT_EQ(album->sets[0]->setCards[0]->counter, 2);
    EXPECT_FALSE(album->sets[0]->setCards[0]->isNew) << "a duplicate is not new";
    EXPECT_FALSE(album->sets[2]->setCards[0]->isNew) << "a card of a set that takes no part is not new";
    EXPECT_EQ(album->disposedStars, 14);
    // Pack 100 has left the list and pack 101 remains; numberOfPacks has to follow the list.
    ASSERT_EQ(album->packs().size(), 1u);
    EXPECT_EQ(album->numberOfPacks, 1);
    EXPECT_EQ(host->packRefreshes, 1);

    // A pack the album does not hold still updates the cards, without bonus marks or a refresh.
    opened.PackId = 555;
    // With the states cleared, only the drawn card can change anything: card 22 goes from 1 to 2.
    // The refresh count stays at 1 because no pack was removed.
    opened.setStates.clear();
    opened.collectiblesDrawingsData = {{.cardId = 22, .setId = 2}};
    controller->OnPackOpened(opened);
    EXPECT_EQ(album->sets[1]->setCards[1]->counter, 2);
    EXPECT_EQ(host->packRefreshes, 1);

    // A refusal leaves the model alone.
    CollectiblesOpenPackModel refused;
    refused.status = CollectiblesOpenPackModel::Status::PackNA;
    refused.AlbumId = 7;
    // The 99 stars are a marker: had any of the refused reply been applied, the album would no
    // longer hold 14.
    refused.disposedStars = 99;
    controller->OnPackOpened(refused);
    EXPECT_EQ(album->disposedStars, 14);
}

TEST_F(CollectiblesControllerTest, AJokerTakesTheLastCardOrBecomesStarsAndIsSpent) {
    auto album = Album(7, 1, 3600);
    // Card 22 is the only one missing in the whole album, so a single joker completes set 2 and
    // with it the album.
    album->sets = {Set(1, "C", {1, 1}, 500), Set(2, "I", {1, 0}, 900)};
    album->SetPacks({Pack(300, 4, true), Pack(301, 4, true)});
    album->disposedStars = 40;
    albums() = {album};

    CollectiblesUsedJokerModel used;
    used.AlbumId = 7;
    used.PackId = 300;
    used.cardId = 22;
    controller->OnJokerUsed(used);
    EXPECT_EQ(album->sets[1]->state, "C");
    EXPECT_EQ(album->sets[1]->setCards[1]->counter, 1);
    EXPECT_TRUE(album->sets[1]->setCards[1]->isNew);
    EXPECT_EQ(album->state, "C") << "the last open set completes the album";
    EXPECT_EQ(album->packs().size(), 1u);

    used.PackId = 301;
    // A card id of -1 means the joker became stars instead of a card. The reply's total of 30 is
    // below the 40 held and is ignored, but the joker is still removed from the packs.
    used.cardId = -1;
    used.totalStarsCount = 30;
    controller->OnJokerUsed(used);
    EXPECT_EQ(album->disposedStars, 40) << "fewer stars than held change nothing";
    EXPECT_TRUE(album->packs().empty());

    CollectiblesUsedJokerModel refused;
    refused.status = 5;
    refused.AlbumId = 7;
    refused.cardId = 0;
    controller->OnJokerUsed(refused);
    // The two accepted jokers refreshed the pack count once each, so a total of 2 shows that the
    // refusal added nothing.
    EXPECT_EQ(host->packRefreshes, 2) << "a refusal touches nothing";
}

TEST_F(CollectiblesControllerTest, RequestsGoThroughTheHostAndTheAlbumsMessageWinsOverTheSets) {
    auto album = Album(7, 1, 3600);
    album->SetPacks({Pack(100, 2), Pack(200, 4, true)});
    // The first argument is a rarity, not a pack id: 5 matches no pack, while 2 finds pack 100.
    controller->OpenPack(5, album);
    EXPECT_TRUE(host->sent.empty()) << "no pack of that rarity";
    controller->OpenPack(2, album);
    EXPECT_EQ(host->sent, std::vector<std::string>{"A3 7 100"});

    album->CompletedSetsList = {1, 2};
    // Checking empties the list of completed sets, so the same sets are not announced again by a
    // later check.
    controller->CheckForIMSContent(album, true);
    EXPECT_TRUE(album->CompletedSetsList.empty());
    album->state = "C";
    controller->CheckForIMSContent(album, false);
    controller->ExecuteImsEvents();
    // The second run must add nothing: the first one used up the pending trigger, and the list
    // still holds a single 30.
    controller->ExecuteImsEvents();
    EXPECT_EQ(host->triggers, std::vector<int>{30}) << "the album's trigger drops the sets' one";

    // From here on an empty list counts as an answer that arrived, so OpenAlbum ends without a
    // popup until an album is added.
    controller->MarkAlbumListReceived();
    std::ignore = controller->OpenAlbum(CollectiblesViewState::Gift);
    EXPECT_EQ(host->popups, 0) << "an album list that came empty opens nothing";
    albums() = {album};
    std::ignore = controller->OpenAlbum(CollectiblesViewState::Gift);
    EXPECT_EQ(host->popups, 1);
    EXPECT_EQ(controller->startingState, CollectiblesViewState::Gift);

    controller->AwardPack(8, Pack(1, 1));
    controller->AwardPack(7, Pack(1, 1));
    EXPECT_EQ(host->awarded, std::vector<int>{7}) << "a pack of an unknown album is not shown";
}

TEST(AlbumPathsTest, OnlyPathsUnderTheContentRootAreFetchedAndCountdownsStopAtAHundredDays) {
    // A dot within a name is accepted, as in spring.v2, while a ".." segment is refused both at
    // the start and in the middle of a path.
    for (const auto* path : {"albums/album_1", "albums/spring.v2/art"})
        EXPECT_TRUE(IsSafeBundlePath(path)) << path;
    for (const auto* path : {"", "/etc/passwd", "../secret", "albums/../../x", "http://elsewhere/x", "a\\b", "C:x"})
        EXPECT_FALSE(IsSafeBundlePath(path)) << path;
    EXPECT_EQ(AlbumCountdownText(3 * 24 * 3600), "3 Days");
    // One second short of two days is 172,799 seconds. Hours are not wrapped at 24, so this reads
    // 47:59:59 and not a day count.
    EXPECT_EQ(AlbumCountdownText(2 * 24 * 3600 - 1), "47:59:59");
    EXPECT_EQ(AlbumCountdownText(101LL * 24 * 3600), "");
}

// The countdown runs for a live album, gives way to the post-view text once the album ends, and never shows on an
// album that was spent on a reactivation.
TEST(AlbumPathsTest, TheCountdownRunsWhileTheAlbumLastsThenShowsItsPostViewAndNeverForAReactivatedAlbum) {
    constexpr std::int64_t Day = 24 * 3600;
    using Kind = AlbumCountdownKind;
    // Every date lies at least a day away from the moment the table is built, so the seconds that
    // pass before the checks cannot move a row into another kind.
    const struct {
        const char* what;
        AlbumPtr album;
        Kind expected;
    } cases[] = {
        {"five days left", Album(1, 1, 5 * Day), Kind::Running},
        {"past a hundred days", Album(1, 1, 101 * Day), Kind::Hidden},
        {"ended, in its post-view", Album(1, 1, -Day, "I", Day), Kind::PostView},
        {"ended, post-view over", Album(1, 1, -2 * Day, "I", -Day), Kind::Hidden},
        {"reactivated, days left", Album(1, 1, 5 * Day, "R"), Kind::Hidden},
        {"reactivated, in post-view", Album(1, 1, -Day, "R", Day), Kind::Hidden},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AlbumCountdownFor(*c.album), c.expected) << c.what;
}

} // namespace
} // namespace zuviva
