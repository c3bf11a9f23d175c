/*
 * Exercises the album models by themselves, with fields filled by hand and no controller or view.
 * The helpers set just the fields that the rules read and leave the rest at their defaults. Dates
 * are given relative to Now(), and change events are counted through subscriptions tied to the
 * fixture's owner.
 */
#include "features/albums/models/CollectiblesModel.h"

#include "tests/comms/models/ModelsFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class CollectiblesModelTest : public ModelsFixture {
protected:
    // An end date of 0 means that the joker never expires.
    static CollectiblesAlbumModel::PackPtr Joker(int rarity, std::int64_t endDate, int packId = 0) {
        auto pack = std::make_shared<CollectiblesPackModel>();
        pack->IsJoker = true;
        pack->MaxRarity = rarity;
        pack->endDate = endDate;
        pack->PackId = packId;
        return pack;
    }
    // Each pair is a card's rarity and its counter, so {4, 0} is a missing card of rarity 4 and
    // {2, 1} one that is held. The prize entry is added even when it is 0.
    static std::shared_ptr<CollectiblesSetModel> Set(std::string state, std::vector<std::pair<int, int>> cards,
                                                     std::int64_t prize = 0) {
        auto set = std::make_shared<CollectiblesSetModel>();
        set->state = std::move(state);
        for (auto [rarity, counter] : cards) {
            auto card = std::make_shared<CollectiblesCardModel>();
            card->rarity = rarity;
            card->counter = counter;
            set->setCards.push_back(card);
        }
        set->prizes->Coins.emplace_back(prize, 0);
        return set;
    }
};

TEST_F(CollectiblesModelTest, AnAlbumWithoutSetsIsCompleteAndTakesNoJoker) {
    CollectiblesAlbumModel album;
    EXPECT_TRUE(album.IsCompleted());
    EXPECT_EQ(album.participatingSets(), 0);
    for (int rarity : {0, 1, 5})
        EXPECT_FALSE(album.CanUseJoker(rarity));
}

TEST_F(CollectiblesModelTest, SpendsTheJokerThatExpiresFirst) {
    CollectiblesAlbumModel album;
    const auto first300 = Joker(3, Now() + 300, 7);
    // Undated jokers come after dated ones, so the order is 300, 300, 500 and then 0, and the
    // first of the equal pair wins. The one ending at Now() already counts as expired.
    album.SetPacks(
        {Joker(3, 0, 7), Joker(3, Now() + 500, 7), first300, Joker(3, Now() + 300, 7), Joker(3, Now()), Joker(5, 0)});
    EXPECT_EQ(album.numberOfPacks, 6);
    EXPECT_EQ(album.GetNearestEndingJoker(3), first300);
    EXPECT_EQ(album.GetNearestEndingJokerById(7), first300);
    // Five jokers have rarity 3, and leaving out the expired one makes four.
    EXPECT_EQ(album.GetEligibleJokerPacks(3).size(), 4u) << "one expires this very second";
    EXPECT_TRUE(album.GetEligibleJokerPacks(4).empty()) << "rarity must match exactly";
    // The rarity 5 joker joins the four above. The expired one is left out here too, although
    // numberOfPacks still counts it.
    EXPECT_EQ(album.jokerPacksCount(), 5);

    CollectiblesAlbumModel undated;
    const auto firstUndated = Joker(2, 0);
    undated.SetPacks({firstUndated, Joker(2, 0)});
    EXPECT_EQ(undated.GetNearestEndingJoker(2), firstUndated);
    EXPECT_EQ(undated.GetNearestEndingJoker(9), nullptr);
}

TEST_F(CollectiblesModelTest, JokersTakeMissingCardsOfOpenSetsUpToTheirRarity) {
    CollectiblesAlbumModel album;
    // Only the "I" set can take a joker, and its one missing card has rarity 4. The missing cards
    // of rarity 1 lie in sets marked "C" and "N" and don't count, which is why a joker of rarity 3
    // finds no use.
    album.sets = {Set("C", {{1, 0}}), Set("N", {{1, 0}}), Set("I", {{4, 0}, {2, 1}})};
    EXPECT_FALSE(album.CanUseJoker(3));
    EXPECT_TRUE(album.CanUseJoker(4));
    EXPECT_TRUE(album.CanUseJoker(5));
    EXPECT_FALSE(album.IsCompleted());
    EXPECT_EQ(album.participatingSets(), 2);
    // Closing the last open set completes the album; the "N" set does not hold it back.
    album.sets[2]->state = "A";
    EXPECT_TRUE(album.IsCompleted());
}

TEST_F(CollectiblesModelTest, CountsPacksPrizesAndPages) {
    CollectiblesAlbumModel album;
    auto regular = [](int quantity) {
        auto pack = std::make_shared<CollectiblesPackModel>();
        pack->SetQuantity(quantity);
        pack->MaxRarity = 2;
        return pack;
    };
    // Two packs of quantity 3 count as two, not six, and the joker is left out although it shares
    // their rarity.
    album.SetPacks({regular(3), regular(3), Joker(2, 0)});
    EXPECT_EQ(album.regularPacksCount(), 2);
    EXPECT_EQ(album.GetRegularPack(2), album.packs()[0]);

    album.sets = {Set("C", {}, 100), Set("I", {}, 200), Set("A", {}, 50)};
    album.goods->Coins.emplace_back(1000, 0);
    // Sets in "C" and "A" count as collected, 100 + 50. The total takes all three sets and the
    // album's own prize: 350 + 1000.
    EXPECT_EQ(album.collectedPrizesAmount(), 150);
    EXPECT_EQ(album.totalPrizesAmount(), 1350);

    int pages = 0;
    album.onAlbumPageChange.Subscribe(owner, [&](const auto&) { ++pages; });
    // With three sets the pages end at 2, so -1 and 3 are out of range; asking for page 0 raises
    // no event either.
    for (int page : {0, -1, 3})
        album.SetPage(page);
    EXPECT_EQ(pages, 0);
    album.SetPage(2);
    EXPECT_EQ(album.page(), 2);
    EXPECT_EQ(pages, 1);
}

TEST_F(CollectiblesModelTest, TellsActivityAndDifficulty) {
    CollectiblesAlbumModel album;
    // The album ended ten seconds ago, but its post-view runs for ten more, which still counts as
    // active.
    album.endDate = Now() - 10;
    album.postViewDate = Now() + 10;
    album.state = "I";
    EXPECT_TRUE(album.CheckIfActive());
    album.state = "R";
    EXPECT_FALSE(album.CheckIfActive());
    EXPECT_EQ(album.indicatorCount(), 1) << "0 stars of 0 open a gift";
    // The difficulty is read from the last word, whatever its case; the same word at the start of
    // a name is ignored.
    album.albumName = "Summer HARD";
    EXPECT_EQ(album.difficulty(), CollectiblesAlbumModel::Difficulty::Hard);
    album.albumName = "Hard summer";
    EXPECT_EQ(album.difficulty(), CollectiblesAlbumModel::Difficulty::None);
}

TEST_F(CollectiblesModelTest, NamesTheAlbumWithoutItsDifficulty) {
    struct Case {
        std::string stored;
        std::string name;
    };
    // The separator goes with the difficulty, be it a space, a dash or an underscore. A name that
    // is nothing but a difficulty is kept, so the result is not left empty.
    for (const auto& [stored, name] : std::vector<Case>{{"Summer Easy", "Summer"},
                                                        {"Winter - HARD", "Winter"},
                                                        {"Harvest_medium", "Harvest"},
                                                        {"Hard summer", "Hard summer"},
                                                        {"Easy", "Easy"}}) {
        CollectiblesAlbumModel album;
        album.albumName = stored;
        EXPECT_EQ(album.nameWithoutDifficulty(), name) << stored;
    }
}

TEST_F(CollectiblesModelTest, NamesSpecialPacksAndJokerOutcomes) {
    CollectiblesConfigModel rule;
    // Both kinds apply to this rule, and the joker rarities take precedence over the ace boost. In
    // the next one a chance of 100 does the same over the card boom.
    rule.jokersMaxRarity = {3};
    rule.isAceBoost = true;
    EXPECT_EQ(rule.GetSpecialPackType(), CollectiblesConfigModel::SpecialPackType::JokerRush);
    CollectiblesConfigModel guaranteed;
    guaranteed.chanceToWin = 100;
    guaranteed.isCardBoom = true;
    EXPECT_EQ(guaranteed.GetSpecialPackType(), CollectiblesConfigModel::SpecialPackType::Guarantee);
    EXPECT_FALSE(guaranteed.hasPacks(true));

    CollectiblesUsedJokerModel used;
    used.status = 5;
    EXPECT_EQ(used.statusMessage(), "Joker has expired");
    // A status without a text of its own falls back to a general message.
    used.status = 42;
    EXPECT_EQ(used.statusMessage(), "unknown error");
}

TEST_F(CollectiblesModelTest, PicksTheCurrentAlbumByDisplayOrder) {
    CollectiblesModel model;
    EXPECT_EQ(model.GetCurrentAlbum(), nullptr);
    for (int order : {5, 2, 2}) {
        model.albums.push_back(std::make_shared<CollectiblesAlbumModel>());
        model.albums.back()->clientDisplayOrder = order;
        // Taken after the push, so the ids run 1, 2, 3. Albums 2 and 3 share the lowest order, and
        // the earlier one is current.
        model.albums.back()->id = static_cast<int>(model.albums.size());
    }
    EXPECT_EQ(model.GetCurrentAlbum()->id, 2);
    EXPECT_EQ(model.GetAlbum(3), model.albums[2]);
    int told = 0;
    model.onLobbyConfigsUpdate.Subscribe(owner, [&] { ++told; });
    // Even an empty set of configs notifies the subscribers.
    model.SetLobbyConfigs({});
    EXPECT_EQ(told, 1);
}

} // namespace
} // namespace zuviva
