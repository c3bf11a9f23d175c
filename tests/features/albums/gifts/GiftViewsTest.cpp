/*
 * Checks the gift screen through the scene itself: texts, buttons and visibility are looked up by
 * node path, so renaming a node in the popup's template breaks these lookups. Open builds one
 * album and shows its gifts; a test then selects a gift, passes a GiftModel to ShowOpenGift in
 * place of the server's reply, and lets time pass with the journey until animations and timers
 * have played. The fixture keeps the album, so a test can alter it later and call UpdateView to
 * bring the change to the screen.
 */
#include "features/albums/gifts/GiftViews.h"

#include "app/GameComponents.h"
#include "common/time/DateUtils.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/text/BgLang.h"
#include "core/text/TextModel.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/albums/packs/PacksViews.h"
#include "features/albums/views/CollectiblesView.h"
#include "tests/support/Journey.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

/// The shipped album popup on a headless app, on the simulated clock, with its gift screen open.
class GiftViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "gifts", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        // Comes before any template is instantiated, because Open fetches the game's components
        // from the nodes the templates create.
        RegisterGameComponents();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name is part of the folder, so each test writes its journey to a place of its
        // own.
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/gifts/" + test->name());
    }
    void TearDown() override {
        // The journey was built on a reference to the application, so it has to go first.
        journey.reset();
        app.reset();
    }

    /// An album with these stars against a threshold of 10, at gift level 2 with 30 of 100 points.
    engine::Ref<CollectiblesView> Open(int stars, std::int64_t cooldownLeft = 0) {
        album = std::make_shared<CollectiblesAlbumModel>();
        album->id = 1;
        album->albumName = "Harbour Treasures";
        album->state = "I";
        album->endDate = DateUtils::UnixTimestamp() + 20 * 24 * 3600;
        album->disposedStars = stars;
        album->starsThreshold = 10;
        // Zero stands for no cool-down at all and is stored as it is, not as the present moment.
        album->CooldownEndDate = cooldownLeft > 0 ? DateUtils::UnixTimestamp() + cooldownLeft : 0;
        album->giftLevel = 2;
        album->currentGiftPoints = 30;
        album->targetGiftPoints = 100;
        auto layer = app->Library().Instantiate("gallery/bg_popup_layer");
        auto popup =
            app->Library().Instantiate("features/albums/album_popup", layer)->GetComponent<BgCollectiblesView>();
        auto view = popup->collectiblesView();
        view->Init(album, {});
        // Frames have to run after Init before the gift screen is opened, and again before a test
        // reads it. These waits also use up 0.2 seconds of any cool-down.
        journey->Wait(engine::Seconds(0.1));
        view->OpenGiftView();
        journey->Wait(engine::Seconds(0.1));
        return view;
    }

    static bool Shown(const engine::Ref<engine::ui::Text>& text) { return text->GetNode()->ActiveInHierarchy(); }
    engine::Ref<engine::Node> Screen(const engine::Ref<CollectiblesView>& view) const {
        return view->giftView()->GetNode();
    }
    // The path starts at the gift screen's node and must lead to a node with a Text, since neither
    // lookup is checked.
    std::string TextAt(const engine::Ref<CollectiblesView>& view, std::string_view path) const {
        return Screen(view)->Find(path)->GetComponent<engine::ui::Text>()->Value();
    }
    // Takes the parents into account: a node that is switched on still counts as hidden when the
    // screen around it is closed.
    bool ShownAt(const engine::Ref<CollectiblesView>& view, std::string_view path) const {
        return Screen(view)->Find(path)->ActiveInHierarchy();
    }
    // Gives one entry per gift, in the order of gifts(), so a single comparison covers both the
    // number of gifts and the state of each.
    static std::vector<bool> Openable(const engine::Ref<CollectiblesView>& view) {
        std::vector<bool> open;
        for (const auto& gift : view->giftView()->gifts())
            open.push_back(gift->GetNode()->Find("Body")->GetComponent<engine::ui::Button>()->IsInteractable());
        return open;
    }
    static engine::Ref<CollectiblesGiftsBtnView> Button(const engine::Ref<CollectiblesView>& view) {
        return view->giftsBtnView()->btnView();
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    std::shared_ptr<CollectiblesAlbumModel> album;
};

TEST_F(GiftViewsTest, TheTitleThresholdGiftsAndBadgeFollowTheStarsAndTheCooldown) {
    struct Case {
        int stars;
        std::int64_t cooldown;
        const char* title;
        const char* threshold;
        bool open;
        bool badge;
    };
    // With 12 stars the threshold label stops at "10 / 10", while the button on the album page
    // shows the full 12. The last two rows differ only in the cool-down, which alone locks the
    // gifts and removes the badge.
    const Case cases[] = {
        {5, 0, "FillMeter", "5 / 10", false, false},
        {12, 0, "Choose", "10 / 10", true, true},
        {12, 90, "Cooldown", "10 / 10", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stars << " stars, cool-down " << c.cooldown);
        // Each case opens another popup in the same application. The lookups start from the view
        // returned here, so they don't pick up nodes of an earlier one.
        auto view = Open(c.stars, c.cooldown);
        // All three titles are checked each time, which proves that the expected one is shown and
        // the other two are not.
        for (const char* title : {"FillMeter", "Choose", "Cooldown"})
            EXPECT_EQ(ShownAt(view, std::string("Header/") + title), std::string_view(title) == c.title) << title;
        EXPECT_EQ(ShownAt(view, "Header/Timer"), c.cooldown > 0);
        EXPECT_EQ(TextAt(view, "Stars/Label"), c.threshold);
        EXPECT_EQ(Openable(view), std::vector<bool>(3, c.open));
        EXPECT_EQ(Button(view)->progressText()->Value(), std::to_string(c.stars));
        EXPECT_EQ(Button(view)->HasBadge(), c.badge);
    }
}

TEST_F(GiftViewsTest, ACooldownCountsDownAndUnlocksTheGiftsWhenItEnds) {
    auto view = Open(12, 90);
    EXPECT_EQ(TextAt(view, "Header/Timer"), "00:01:30");
    journey->Wait(engine::Seconds(30));
    EXPECT_EQ(TextAt(view, "Header/Timer"), "00:01:00");
    EXPECT_FALSE(Button(view)->HasBadge()) << "no badge while the cool-down runs";
    // Together with the 30 seconds before, this passes the 90-second end by about two seconds.
    // Nothing calls UpdateView here, so the unlocking must come from the screen's own timer.
    journey->Wait(engine::Seconds(62));
    EXPECT_FALSE(ShownAt(view, "Header/Timer"));
    EXPECT_TRUE(ShownAt(view, "Header/Choose"));
    EXPECT_EQ(Openable(view), std::vector<bool>(3, true));
    EXPECT_TRUE(Button(view)->HasBadge()) << "the button refreshed itself at the end";
}

TEST_F(GiftViewsTest, TheTappedGiftsPrizePopsOutFirstThenTheOthersInOrderAndCollectRisesUnderIt) {
    auto view = Open(12);
    auto gifts = view->giftView();
    // The middle gift is tapped, so the order of reveal, 1 then 0 then 2, differs from plain left
    // to right.
    gifts->SelectGift(gifts->gifts()[1]);
    EXPECT_EQ(Openable(view), std::vector<bool>(3, false)) << "every gift waits for the server";
    EXPECT_FALSE(view->backButton()->IsInteractable());

    auto gift = std::make_shared<GiftModel>();
    gift->receivedGoods = std::make_shared<IMSGoodsList>();
    gift->receivedGoods->Coins.emplace_back(1'500, 0);
    // Three gifts need one received prize and two others; with fewer the reveal is skipped.
    for (const std::int64_t coins : {500, 3'000}) {
        auto other = std::make_shared<IMSGoodsList>();
        other->Coins.emplace_back(coins, 0);
        gift->remainingGoods.push_back(other);
    }
    view->ShowOpenGift(gift);
    // The waits add up from the opening: one prize is out at 1.6 seconds, two at 2.4 and all three
    // at 4.1. A change to the length of the animations means retiming them.
    journey->Wait(engine::Seconds(1.6));
    EXPECT_EQ(gifts->revealOrder(), (std::vector<int>{1}));
    journey->Wait(engine::Seconds(0.8));
    EXPECT_EQ(gifts->revealOrder(), (std::vector<int>{1, 0}));
    journey->Wait(engine::Seconds(1.7));
    EXPECT_EQ(gifts->revealOrder(), (std::vector<int>{1, 0, 2}));
    const auto collect = gifts->collectButton();
    ASSERT_TRUE(collect->GetNode()->ActiveInHierarchy());
    EXPECT_TRUE(collect->IsInteractable());
    // Collect can already be pressed while it rises; this second lets the movement finish before
    // its position is measured.
    journey->Wait(engine::Seconds(1));
    const auto middle = gifts->gifts()[1]->GetNode()->GetComponent<engine::RectTransform>()->AnchoredPosition();
    const auto at = collect->GetNode()->GetComponent<engine::RectTransform>()->AnchoredPosition();
    EXPECT_FLOAT_EQ(at.x, middle.x);
    EXPECT_NEAR(at.y, -230, 1) << "it rose to its resting height";
}

TEST_F(GiftViewsTest, AReplyWithTooFewOtherPrizesSkipsTheRevealAndAFailedOpeningUnlocksTheGifts) {
    auto view = Open(12);
    auto gifts = view->giftView();
    gifts->SelectGift(gifts->gifts()[0]);
    // A null gift stands for a failed opening: the gifts and the back button unlock, and the same
    // screen can then be used for another try.
    view->ShowOpenGift(nullptr);
    EXPECT_EQ(Openable(view), std::vector<bool>(3, true));
    EXPECT_TRUE(view->backButton()->IsInteractable());

    gifts->SelectGift(gifts->gifts()[2]);
    auto gift = std::make_shared<GiftModel>();
    gift->receivedGoods = std::make_shared<IMSGoodsList>();
    gift->receivedGoods->Coins.emplace_back(1'500, 0);
    // Only one other prize is given where the two remaining gifts need two. It shares the received
    // list, as only the number matters here.
    gift->remainingGoods.push_back(gift->receivedGoods);
    view->ShowOpenGift(gift);
    journey->Wait(engine::Seconds(1.7));
    EXPECT_TRUE(gifts->revealOrder().empty());
    EXPECT_TRUE(gifts->collectButton()->GetNode()->ActiveInHierarchy()) << "collect comes right after the opening";
}

TEST_F(GiftViewsTest, AGiftOfJokersOrPacksShowsTheGiftScreensOwnButtonWhichTakesThemWhileTheScreenIsUp) {
    struct Case {
        bool joker;
        const char* shown;
        const char* hidden;
    };
    for (const Case& c : {Case{true, "Jokers", "Packs"}, Case{false, "Packs", "Jokers"}}) {
        SCOPED_TRACE(c.shown);
        auto view = Open(12);
        const auto screen = Screen(view);
        EXPECT_FALSE(screen->Find("Packs")->ActiveSelf());
        EXPECT_FALSE(screen->Find("Jokers")->ActiveSelf());
        // Measures in world space, so that buttons under different parents can be compared with
        // the positions the view reports.
        const auto centre = [&screen](const char* button) {
            const auto at = screen->Find(button)->GetComponent<engine::RectTransform>()->WorldRect().Center();
            return glm::vec2{at.x, at.y};
        };
        EXPECT_EQ(view->PacksButtonPosition(), centre("Packs")) << "the gift screen's own buttons take what flies";
        EXPECT_EQ(view->JokerButtonPosition(), centre("Jokers"));

        auto gifts = view->giftView();
        gifts->SelectGift(gifts->gifts()[1]);
        auto gift = std::make_shared<GiftModel>();
        // The reply carries a pack but no other prizes, so the reveal is skipped and the gift can
        // be collected 1.7 seconds after the opening.
        gift->receivedGoods = std::make_shared<IMSGoodsList>();
        auto pack = std::make_shared<CollectiblesPackModel>();
        pack->IsJoker = c.joker;
        pack->MaxRarity = c.joker ? 4 : 2;
        gift->receivedGoods->Packs.push_back(pack);
        view->ShowOpenGift(gift);
        journey->Wait(engine::Seconds(1.7));
        gifts->OnCollectClick();
        // ActiveSelf is needed here: the screen has closed by now, so ActiveInHierarchy would be
        // false for both buttons and could not tell them apart.
        EXPECT_TRUE(screen->Find(c.shown)->ActiveSelf());
        EXPECT_FALSE(screen->Find(c.hidden)->ActiveSelf()) << "only the button of what the gift brought";

        // Without the app nothing flies, so the screen has closed: the album page's buttons take packs again.
        EXPECT_FALSE(screen->ActiveInHierarchy());
        const auto page = view->packsBtnView()->GetNode()->GetComponent<engine::RectTransform>()->WorldRect().Center();
        EXPECT_EQ(view->PacksButtonPosition(), (glm::vec2{page.x, page.y}));
    }
}

TEST_F(GiftViewsTest, TheLevelBarShowsTheCurrentAndNextGiftAndAtTheTopLevelBothAreTheLast) {
    auto view = Open(12);
    // Level 2 shows icon 2 as the current gift and icon 3 as the next.
    EXPECT_EQ(Screen(view)->Find("Level/Current")->GetComponent<engine::ui::Image>()->SpriteName(),
              "features/albums/gifts/art/gift_icon_2");
    EXPECT_EQ(Screen(view)->Find("Level/Next")->GetComponent<engine::ui::Image>()->SpriteName(),
              "features/albums/gifts/art/gift_icon_3");
    journey->Wait(engine::Seconds(1));
    EXPECT_NEAR(view->giftView()->fillAmount(), 0.3f, 0.01f) << "30 of 100 points, filled over 0.6 s";

    // Level 5 is the top, so the next icon stays at 5 instead of moving on to 6. The model alone
    // changes nothing on screen until UpdateView runs.
    album->giftLevel = 5;
    view->giftView()->UpdateView();
    EXPECT_EQ(Screen(view)->Find("Level/Current")->GetComponent<engine::ui::Image>()->SpriteName(),
              "features/albums/gifts/art/gift_icon_5");
    EXPECT_EQ(Screen(view)->Find("Level/Next")->GetComponent<engine::ui::Image>()->SpriteName(),
              "features/albums/gifts/art/gift_icon_5");
}

TEST_F(GiftViewsTest, TheLargestPrizesLabelAndAmountShareARowInTheLanguagesReadingOrder) {
    Bg::M().text->Load(&BgLang::English);
    auto view = Open(12);
    // Set after the screen was opened, so the amount appears only once the helper below calls
    // UpdateView.
    album->maxPrize = 250'000;
    const auto centreX = [&](std::string_view path) {
        return Screen(view)->Find(path)->GetComponent<engine::RectTransform>()->WorldRect().Center().x;
    };
    // Switches the language, rebuilds the texts and runs two frames so that the row is laid out
    // anew before the centres are compared. True means that the label stands to the left of the
    // amount.
    const auto labelBeforeAmount = [&](const BgLang& lang) {
        Bg::M().text->SetLang(&lang);
        view->giftView()->UpdateView();
        journey->RunFrames(2);
        return centreX("WinUpTo/Row/Title") < centreX("WinUpTo/Row/Amount");
    };
    EXPECT_TRUE(labelBeforeAmount(BgLang::English));
    EXPECT_FALSE(labelBeforeAmount(BgLang::Hebrew)) << "read from the right, the label still comes first";
    EXPECT_FALSE(labelBeforeAmount(BgLang::Arabic));
    EXPECT_TRUE(labelBeforeAmount(BgLang::English)) << "back to left to right";
    // Only the ending is compared, which leaves open what stands before the number.
    EXPECT_TRUE(TextAt(view, "WinUpTo/Row/Amount").ends_with("250,000"));
    // Bg is shared by the whole process and not owned by the fixture, so the language loaded here
    // would otherwise carry over into later tests.
    Bg::Destroy();
}

} // namespace
} // namespace zuviva
