/*
 * Opens the album popup from its template with a made-up album and reads what the player would
 * see: the prize strip, the message box and the pictures replaced by the album's skin. One helper
 * builds album and popup and also points the fixture at the new strip, which the small readers
 * then use, so it has to run before them. The last test looks up a skin's set sounds without any
 * app.
 */
#include "features/albums/views/AlbumPanels.h"

#include "app/GameComponents.h"
#include "common/time/DateUtils.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/albums/views/AlbumSkin.h"
#include "features/albums/views/CollectiblesView.h"
#include "tests/engine/audio/Silence.h"
#include "tests/support/Journey.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

/// The shipped album popup on a headless app, on the simulated clock, showing an album of three sets whose prizes
/// are 25,000, 50,000 and 75,000 coins and whose own prize passes what 32 bits hold.
class AlbumPanelsTest : public ::testing::Test {
protected:
    // The app comes first and the components are registered before any template is instantiated.
    // The journey refers to the app and is therefore released before it.
    void SetUp() override {
        app = std::make_unique<engine::Application>(
            engine::ApplicationOptions{.window = {.title = "album panels", .size = {1280, 720}, .hidden = true},
                                       .headless = true,
                                       .simulated = true});
        RegisterGameComponents();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/album_panels/" + test->name());
    }
    void TearDown() override {
        journey.reset();
        app.reset();
    }

    /// The sets' states in order, and the album's; the album's art, when given, as the host hands it over.
    engine::Ref<CollectiblesView> Open(const std::vector<std::string>& setStates, std::string albumState,
                                       std::shared_ptr<AlbumSkin> skin = nullptr) {
        auto album = std::make_shared<CollectiblesAlbumModel>();
        album->id = 1;
        album->albumName = "Harbour Treasures";
        album->state = std::move(albumState);
        // Twenty days ahead, so the album is still running whenever the test is run.
        album->endDate = DateUtils::UnixTimestamp() + 20 * 24 * 3600;
        album->goods->Coins.emplace_back(3'000'000'000, 0);
        for (std::size_t s = 0; s < setStates.size(); ++s) {
            auto set = std::make_shared<CollectiblesSetModel>();
            set->id = static_cast<int>(s) + 1;
            set->index = static_cast<int>(s);
            set->state = setStates[s];
            // The set's number is widened before the product, which keeps the sum in 64 bits.
            // Three sets give 25,000 + 50,000 + 75,000 = 150,000, and the album's own
            // 3,000,000,000 brings the total to 3,000,150,000.
            set->prizes->Coins.emplace_back(25'000 * (static_cast<std::int64_t>(s) + 1), 0);
            album->sets.push_back(set);
        }
        auto layer = app->Library().Instantiate("gallery/bg_popup_layer");
        auto popup =
            app->Library().Instantiate("features/albums/album_popup", layer)->GetComponent<BgCollectiblesView>();
        auto view = popup->collectiblesView();
        // The skin goes in before Init, so the view already has it when it is filled with the
        // album.
        if (skin)
            view->SetSkin(std::move(skin));
        view->Init(album, {});
        journey->Wait(engine::Seconds(0.1));
        // Replaced on each call. Earlier popups are not closed here, so the readers below must
        // follow the newest one.
        strip = view->GetNode()->Find("PrizeStrip/Body");
        return view;
    }

    std::string Text(std::string_view path) const {
        return strip->Find(path)->GetComponent<engine::ui::Text>()->Value();
    }
    // Reads the node's own switch and ignores its parents, which suits the choice between the two
    // layouts and the tick.
    bool Shown(std::string_view path) const { return strip->Find(path)->ActiveSelf(); }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    engine::Ref<engine::Node> strip;
};

// Nothing paid yet shows the whole total; a set paid shows paid of total in the short form; the album is won once
// its own prize is paid, not as soon as its last set is complete.
TEST_F(AlbumPanelsTest, TheStripTellsTheTotalThenWhatWasPaidOfItAndTheWholeAlbumOnlyOnceItsPrizeIsPaid) {
    // Layout A shows a single amount and layout B the paid part beside the total. The first and
    // last cases use A although nothing is paid in one and everything in the other; the title and
    // the tick tell them apart.
    const struct {
        const char* what;
        std::vector<std::string> sets;
        const char* album;
        bool layoutB;
        const char* title;
        bool tick;
    } cases[] = {
        {"nothing paid", {"I", "I", "I"}, "I", false, "TOTAL PRIZES", false},
        {"a set paid", {"A", "I", "I"}, "I", true, "TOTAL PRIZES", false},
        {"every set done, the album's prize due", {"A", "A", "C"}, "C", true, "TOTAL PRIZES", false},
        {"the album's prize paid", {"A", "A", "A"}, "A", false, "YOU'VE WON IT ALL!", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.sets, c.album);
        EXPECT_EQ(Shown("A"), !c.layoutB);
        EXPECT_EQ(Shown("B"), c.layoutB);
        EXPECT_EQ(Text(c.layoutB ? "B/Title" : "A/Title"), c.title);
        EXPECT_EQ(Shown("Tick"), c.tick);
        // Layout A has no collected part, so the case ends here. Only the end of the text is
        // compared, which leaves room for anything written before the digits.
        if (!c.layoutB) {
            EXPECT_TRUE(Text("A/Amount").ends_with("3,000,150,000")) << Text("A/Amount");
            continue;
        }
        // With the third set still at "I" only the first set's 25,000 has been paid. Otherwise all
        // three count, the one at "C" included: 25 + 50 + 75 = 150 thousand. The album's own prize
        // at "C" is not yet in the sum.
        const std::string collected = std::string_view(c.sets[2]) == "I" ? "25K" : "150K";
        EXPECT_TRUE(Text("B/Collected").ends_with(collected)) << Text("B/Collected");
        // The short form keeps millions and does not move on to billions: 3,000,150,000 /
        // 1,000,000 = 3000.15.
        EXPECT_TRUE(Text("B/Total").ends_with("3000.15M")) << Text("B/Total");
    }
}

TEST_F(AlbumPanelsTest, AMessageStaysUntilItsCloseButtonIsTapped) {
    auto view = Open({"I"}, "I");
    view->ShowMessage("Joker has expired");
    const auto box = view->GetNode()->Find("Message");
    // Five seconds of simulated time, enough to expose a box that hides itself.
    journey->Wait(engine::Seconds(5));
    ASSERT_TRUE(box->ActiveInHierarchy()) << "no time-out";
    EXPECT_EQ(box->Find("Label")->GetComponent<engine::ui::Text>()->Value(), "Joker has expired");
    journey->Tap("CloseMessage");
    // Gives the tap frames in which to take effect before the box is checked.
    journey->RunFrames(2);
    EXPECT_FALSE(box->ActiveInHierarchy());
}

// The bundle's general pictures re-draw the screen's pictures of the same names; a missing skin keeps the art.
TEST_F(AlbumPanelsTest, TheAlbumsOwnPicturesReplaceTheScreensPicturesOfTheirNames) {
    auto skin = std::make_shared<AlbumSkin>();
    engine::Sprite cover;
    cover.key = "bundle/cover";
    // The entry is found by the name of the picture it replaces, while the sprite carries a
    // different key. That key is what shows below that the swap took place.
    skin->general.emplace_back("features/albums/cover", std::make_shared<engine::Sprite>(cover));
    // The skin is passed as a shared pointer and kept here too, so it can be compared with the
    // view's after the null call.
    auto view = Open({"I"}, "I", skin);
    const auto image = view->GetNode()->FindDescendant("Cover")->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(image->CurrentSprite());
    EXPECT_EQ(image->CurrentSprite()->key, "bundle/cover");

    // Null means no new skin, so the one already set has to stay.
    view->SetSkin(nullptr);
    EXPECT_EQ(view->skin(), skin);
}

TEST(AlbumSkinTest, ASetsSoundIsFoundByItsNameInAnyLetterCase) {
    AlbumSkin skin;
    const auto clip = [](std::string name) {
        return std::make_shared<const engine::AudioClip>(name, engine::testing::Silence(0.1F));
    };
    const auto second = clip("Open_Set_2");
    // The loop sits at position 0 but is no set's sound, so a lookup by position instead of by
    // name would wrongly return it for the first set.
    skin.setSounds = {{"bg_loop", clip("bg_loop")}, {"Open_Set_2", second}};
    // Sets count from zero and the names from one, so index 1 looks for the sound numbered 2.
    EXPECT_EQ(skin.SetClip(1), second);
    EXPECT_EQ(skin.SetClip(0), nullptr) << "no sound of the first set";
    EXPECT_EQ(skin.SetClip(-1), nullptr);
    // Index 2 would need a sound numbered 3, and a miss gives null instead of reading past the
    // list.
    EXPECT_EQ(skin.SetClip(2), nullptr) << "past the sounds the bundle holds";
}

} // namespace
} // namespace zuviva
