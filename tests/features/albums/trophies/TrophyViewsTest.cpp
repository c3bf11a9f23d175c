/*
 * Covers the trophies room, the reactivation offer and the album tutorial's start condition as
 * plain functions over albums made by one helper, and then the trophy tile as a real scene on a
 * headless app. The helper decides how many cards an album has and how many are held, and the
 * rules under test read these back as lists, captions, progress or a yes or no. Only the tile
 * tests need the fixture, where the app must outlive the journey.
 */
#include "features/albums/trophies/TrophyViews.h"

#include "app/GameComponents.h"
#include "common/time/DateUtils.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "features/albums/popups/ReactivationViews.h"
#include "features/albums/tutorial/CollectiblesFtue.h"
#include "tests/support/Journey.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

// Makes one set of total cards and gives the first held of them a counter of 1. With a total of 0
// the album has no set at all, which is how an album looks before its data has arrived.
AlbumPtr Album(std::string name, int held = 0, int total = 0) {
    auto album = std::make_shared<CollectiblesAlbumModel>();
    album->albumName = std::move(name);
    auto set = std::make_shared<CollectiblesSetModel>();
    for (int c = 0; c < total; ++c) {
        auto card = std::make_shared<CollectiblesCardModel>();
        card->counter = c < held ? 1 : 0;
        set->setCards.push_back(card);
    }
    if (total > 0)
        album->sets.push_back(set);
    return album;
}

// Turns albums into display names for comparison and writes a missing album as a dash, so empty
// places in a result stay visible.
std::vector<std::string> Names(const std::vector<AlbumPtr>& albums) {
    std::vector<std::string> names;
    for (const auto& album : albums)
        names.push_back(album ? AlbumsTrophyView::GetAlbumName(*album) : "-");
    return names;
}

// The input runs from oldest to latest and the result is reversed. Names holding easy, medium or
// hard in any letter case are left out, and the displayed name ends before the dash, so "Summer -
// Season 3" reads "Summer".
TEST(TrophiesRoomTest, TheRoomListsTheLatestAlbumFirstWithoutReactivationAlbumsAndNoneBelowTheLevel) {
    const std::vector<AlbumPtr> albums{Album("Summer - Season 3"), Album("Winter easy"), Album("Spring")};
    EXPECT_EQ(Names(TrophiesPopup::ListedAlbums(albums, 8, 8)), (std::vector<std::string>{"Spring", "Summer"}));
    // Level 7 is under the required 8 and empties the list, while 8 of 8 above is enough.
    EXPECT_TRUE(TrophiesPopup::ListedAlbums(albums, 7, 8).empty());
    // The level is high enough here, so the names alone empty the list.
    EXPECT_TRUE(TrophiesPopup::ListedAlbums({Album("Old Hard"), Album("MEDIUM one")}, 9, 8).empty());
}

TEST(TrophiesRoomTest, CardsHeldComeFromTheSetsOrBeforeTheAlbumsDataFromTheList) {
    EXPECT_EQ(AlbumsTrophyView::CardsHeld(*Album("A", 12, 40)), std::pair(12, 40));
    // This album has no sets, so the counts can come only from its own two number fields.
    auto listed = Album("B");
    listed->currentCardsNum = 3;
    listed->totalCardsNum = 30;
    EXPECT_EQ(AlbumsTrophyView::CardsHeld(*listed), std::pair(3, 30));
}

TEST(ReactivationOfferTest, EachOptionTakesTheFirstAlbumOfItsDifficultyAndItsCaption) {
    const std::vector<AlbumPtr> offered{Album("Old Easy"), Album("Older Hard"), Album("Oldest Easy")};
    // The places are fixed as easy, medium, hard. No medium album is offered, so the middle stays
    // empty, and "Oldest Easy" loses to the earlier "Old Easy".
    EXPECT_EQ(Names(AlbumReactivationPopup::OptionAlbums(offered)),
              (std::vector<std::string>{"Old Easy", "-", "Older Hard"}));
    using D = CollectiblesAlbumModel::Difficulty;
    EXPECT_EQ(ReactivationOptionView::CaptionFor(D::Easy), "WIN");
    EXPECT_EQ(ReactivationOptionView::CaptionFor(D::Medium), "WIN BIG");
    EXPECT_EQ(ReactivationOptionView::CaptionFor(D::Hard), "WIN BIGGER");
    EXPECT_EQ(ReactivationOptionView::CaptionFor(D::None), std::nullopt);
}

TEST(AlbumTutorialTest, ItRunsOnlyForAnOpenAlbumWithPacksNoCardAndEverySetTakingPart) {
    const auto make = [](int held, int packs, bool allTakePart, std::int64_t endsIn) {
        auto album = Album("Harbour", held, 4);
        // The end is set relative to the present time: 3600 leaves an hour to run, -60 ended a
        // minute ago.
        album->endDate = DateUtils::UnixTimestamp() + endsIn;
        // The resting set is added beside the normal one, so a single set that does not take part
        // is enough to stop the tutorial.
        if (!allTakePart) {
            auto resting = std::make_shared<CollectiblesSetModel>();
            resting->state = CollectiblesAlbumModel::STATE_NOT_PARTICIPATING;
            album->sets.push_back(resting);
        }
        std::vector<CollectiblesAlbumModel::PackPtr> packList;
        for (int p = 0; p < packs; ++p)
            packList.push_back(std::make_shared<CollectiblesPackModel>());
        album->SetPacks(std::move(packList));
        return album;
    };
    // This is the passing case. Each check below changes one argument of it, so a refusal points
    // to that one condition.
    EXPECT_TRUE(CollectiblesFtue::ShouldRun(*make(0, 2, true, 3600)));
    EXPECT_FALSE(CollectiblesFtue::ShouldRun(*make(1, 2, true, 3600))) << "a card is held";
    EXPECT_FALSE(CollectiblesFtue::ShouldRun(*make(0, 0, true, 3600))) << "no pack";
    EXPECT_FALSE(CollectiblesFtue::ShouldRun(*make(0, 2, false, 3600))) << "a set does not take part";
    EXPECT_FALSE(CollectiblesFtue::ShouldRun(*make(0, 2, true, -60))) << "the album has ended";
}

/// The shipped trophy tile on a headless app.
class TrophyTileTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "trophies", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        RegisterGameComponents();
        // The name and path are fixed, so a second test in this fixture would share them unless
        // they are made to differ.
        journey = std::make_unique<engine::Journey>(*app, "tile", ::testing::TempDir() + "journeys/trophies/tile");
    }
    void TearDown() override {
        journey.reset();
        app.reset();
    }
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
};

TEST_F(TrophyTileTest, AFullAlbumShowsTheCompletedMarkAndAnEmptyOneAnEmptyBar) {
    auto layer = app->Library().Instantiate("gallery/bg_popup_layer");
    auto full = AlbumsTrophyView::Create(Album("Full - One", 40, 40), std::nullopt, layer);
    auto empty = AlbumsTrophyView::Create(Album("Empty", 0, 40), std::nullopt, layer);
    // A null album is allowed and still yields a tile, one without plate or progress.
    auto none = AlbumsTrophyView::Create(nullptr, std::nullopt, layer);
    journey->Wait(engine::Seconds(0.1));
    EXPECT_EQ(full->GetNode()->Find("Name")->GetComponent<engine::ui::Text>()->Value(), "Full");
    EXPECT_TRUE(full->GetNode()->Find("Completed")->ActiveSelf());
    EXPECT_FALSE(full->GetNode()->Find("Progress")->ActiveSelf());
    EXPECT_FALSE(empty->GetNode()->Find("Completed")->ActiveSelf());
    EXPECT_EQ(empty->GetNode()->Find("Progress/Label")->GetComponent<engine::ui::Text>()->Value(), "0/40");
    const auto fill = empty->GetNode()->Find("Progress/Track/Fill")->GetComponent<engine::RectTransform>();
    // The fill shows progress by sliding, not by changing its width. At 0 of 40 it is shifted left
    // by its full width.
    EXPECT_FLOAT_EQ(fill->AnchoredPosition().x, -fill->SizeDelta().x) << "the fill waits left of the bar";
    EXPECT_FALSE(none->GetNode()->Find("Plate")->ActiveSelf()) << "an empty room's tile has nothing to tap";
    EXPECT_FALSE(none->GetNode()->Find("Progress")->ActiveSelf());
}

} // namespace
} // namespace zuviva
