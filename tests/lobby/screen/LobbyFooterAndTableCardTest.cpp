/*
 * Checks the footer banner, table card, voucher badge and target picker by instantiating their
 * templates in a headless app, then reading which child nodes are shown and what they say. Time
 * runs on a simulated clock that the journey moves forward, so turns and clips can be stepped to
 * chosen moments. Several views learn about the world through static callbacks, such as whether
 * the lobby is displayed or which tables are newly unlocked. Tests point these at their own
 * locals, and the fixture clears them afterwards.
 */
#include "lobby/footer/LobbyBanner.h"
#include "lobby/footer/LobbyFooterController.h"
#include "lobby/footer/LobbyFooterItems.h"
#include "lobby/footer/LobbyFooterLayout.h"
#include "lobby/screen/GameTableTargetPicker.h"
#include "lobby/screen/LobbyTableView.h"
#include "lobby/screen/TableVoucherView.h"
#include "lobby/screen/ZuvivaLobbyView.h"

#include "app/GameComponents.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/store/VoucherModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/missions/controllers/MissionAdapter.h"
#include "features/missions/controllers/MissionController.h"
#include "tests/support/Journey.h"

#include <fmt/format.h>

#include <gmock/gmock.h>

namespace zuviva {
namespace {

/// The shipped footer banner and table card on a headless app, on the simulated clock.
class LobbyContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "lobby", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        // Has to happen before a template is instantiated, because the tests then ask the new
        // nodes for the game's own components.
        RegisterGameComponents();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Built on the running app, so the app comes first here and goes last in TearDown. The
        // test's name keeps each journey in a folder of its own.
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/lobby/" + test->name());
    }
    void TearDown() override {
        // The callbacks are static and outlive the test, while the lambdas in them refer to locals
        // that are already gone. Left in place, they would be called by the views of the next
        // test.
        LobbyBannerRotatingTextView::isLobbyDisplayed = {};
        LobbyTableView::isNewlyUnlocked = {};
        LobbyTableView::removeNewlyUnlocked = {};
        TableVoucherView::playerVouchers = {};
        journey.reset();
        app.reset();
    }

    // Expects the path to exist and to carry a Text; a node that may be absent should go through
    // Shown first.
    static std::string TextOf(const engine::Ref<engine::Node>& node, std::string_view path) {
        return node->Find(path)->GetComponent<engine::ui::Text>()->Value();
    }
    /// A node not made yet, such as a feature's mark on a card it never marked, is not shown.
    static bool Shown(const engine::Ref<engine::Node>& node, std::string_view path) {
        const auto found = node->Find(path);
        // Looks at the whole chain of parents, so an active node below a hidden one counts as not
        // shown.
        return found && found->ActiveInHierarchy();
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
};

TEST_F(LobbyContentTest, TheBannerNameTakesTurnsWithTheCountdownEveryThreeSecondsNameFirst) {
    // Set before the banner is initialized, because a set-up made while the lobby is away does not
    // start the turns.
    LobbyBannerRotatingTextView::isLobbyDisplayed = [] { return true; };
    auto node = app->Library().Instantiate("lobby/footer_banner");
    auto banner = node->GetComponent<LobbyBanner>();
    int presses = 0;
    banner->Initialize({.IndicatorNumber = 5, .TextData = {"Board Game"}, .OnBannerPress = [&] { ++presses; }});
    // The banner hands out a weak reference to its text view, so it is locked and then cast to the
    // rotating kind, the one that takes a countdown.
    auto text = engine::Ref<LobbyBannerRotatingTextView>(
        std::dynamic_pointer_cast<LobbyBannerRotatingTextView>(banner->BannerTextView().Lock()));
    ASSERT_TRUE(text);
    // 90061 seconds are 86400 + 3600 + 60 + 1: one day, one hour, one minute and one second, with
    // the day in the singular.
    text->UpdateTimerText(90061);
    EXPECT_EQ(TextOf(node, "Texts/Label"), "Board Game");
    EXPECT_EQ(TextOf(node, "Texts/Timer"), "1Day 01:01:01");
    EXPECT_EQ(TextOf(node, "Icon/Badge/Count"), "5");
    EXPECT_TRUE(Shown(node, "Icon/Badge"));

    // The name shows from 0 to 3 s, the countdown to 6 s, the name to 9 s, then the countdown
    // again. Each sample lies inside a turn and not on its edge, so a frame more or less does not
    // change the result.
    const std::pair<double, bool> nameShownAt[] = {{1, true}, {3.5, false}, {6.5, true}, {9.5, false}};
    double now = 0;
    for (const auto& [at, name] : nameShownAt) {
        // The list counts from the start but Wait takes a span, so the passes wait 1, 2.5, 3 and 3
        // seconds.
        journey->Wait(engine::Seconds(at - now));
        now = at;
        EXPECT_EQ(Shown(node, "Texts/Label"), name) << at << " s";
        EXPECT_EQ(Shown(node, "Texts/Timer"), !name) << at << " s";
    }

    // A second set-up replaces the press and the counter: 0 hides the badge.
    int secondPresses = 0;
    banner->Initialize({.IndicatorNumber = 0, .TextData = {"Board Game"}, .OnBannerPress = [&] { ++secondPresses; }});
    node->Find("Icon")->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(secondPresses, 1);
    EXPECT_FALSE(Shown(node, "Icon/Badge"));
    // The countdown was showing at 9.5 s, so the name seen here comes from the second set-up.
    EXPECT_TRUE(Shown(node, "Texts/Label")) << "the turns start again with the name";
}

TEST_F(LobbyContentTest, ASetUpWhileTheLobbyIsAwayLeavesTheNameStill) {
    LobbyBannerRotatingTextView::isLobbyDisplayed = [] { return false; };
    auto node = app->Library().Instantiate("lobby/footer_banner");
    node->GetComponent<LobbyBanner>()->Initialize({.TextData = {"Board Game"}});
    // Four seconds go past the first change at 3 s, so turns that had started would show the
    // countdown by now.
    journey->Wait(engine::Seconds(4));
    EXPECT_TRUE(Shown(node, "Texts/Label"));
    EXPECT_FALSE(Shown(node, "Texts/Timer"));
}

TEST(LobbyBannerTextTest, CountdownsReadInDaysHoursMinutesAndSeconds) {
    engine::Application app(
        {.window = {.title = "timer", .size = {320, 200}, .hidden = true}, .headless = true, .simulated = true});
    RegisterGameComponents();
    auto node = app.Library().Instantiate("lobby/footer_banner");
    // The view is taken straight from its node and fed without a banner set-up, which leaves only
    // the formatting under test.
    auto text = node->Find("Texts")->GetComponent<LobbyBannerRotatingTextView>();
    // 200000 seconds are two days (172800) and 27200 more, which make 7 hours, 33 minutes and 20
    // seconds. Below one day the day part is left out altogether, and zero still prints all three
    // fields.
    const std::pair<int, std::string> cases[] = {
        {3661, "01:01:01"}, {90061, "1Day 01:01:01"}, {200000, "2Days 07:33:20"}, {0, "00:00:00"}};
    for (const auto& [seconds, expected] : cases) {
        text->UpdateTimerText(seconds);
        EXPECT_EQ(text->TimerText(), expected) << seconds;
    }
}

TEST(GameVersionViewTest, MarksTheVersionOutsideProduction) {
    // The number selects the suffix: 0 adds nothing, 1 adds STG and 2 adds QA.
    EXPECT_EQ(GameVersionView::VersionLabel("1.4.2", 0), "1.4.2");
    EXPECT_EQ(GameVersionView::VersionLabel("1.4.2", 1), "1.4.2 STG");
    EXPECT_EQ(GameVersionView::VersionLabel("1.4.2", 2), "1.4.2 QA");
}

TEST_F(LobbyContentTest, AFooterWithoutABannerOrALobbyIsLeftAlone) {
    // The node gets the view alone, without the layout that the footer item test adds, so there is
    // no slot in which to find a banner.
    auto footerNode = engine::Node::Create("Footer");
    auto footer = footerNode->AddComponent<LobbyFooterView>();
    // A footer without the slot's banner reports it and skips it.
    footer->InitializeBanner("Tollmere", true, {});
    EXPECT_FALSE(footer->GetBanner("Tollmere"));

    // The hook returns this empty reference, as when no footer is on screen. The controller has to
    // get through its whole life, from Initialize to Dispose, without a view.
    auto shownFooter = engine::Ref<LobbyFooterView>();
    auto controller = engine::Object::Create<LobbyFooterController>(
        LobbyFooterController::Hooks{.view = [&] { return shownFooter; }});
    controller->Initialize();
    controller->InitializeAllBanners(); // no lobby screen: nothing happens
    controller->Dispose();
}

TEST_F(LobbyContentTest, AFooterItemThatIsABannerShowsItsFeaturesDataAndHidesWithout) {
    // The board game's item, whose banner the test drives for the time of the test.
    const auto& items = LobbyFooterItems();
    const auto registered = std::ranges::find(items, std::string("Tollmere"), &LobbyFooterItem::name);
    ASSERT_NE(registered, items.end());
    // A copy: the item added next replaces the one registered.
    struct Restore {
        LobbyFooterItem item;
        // Runs on each way out of the test, a failed ASSERT included. Without it, later tests
        // would find an item whose callback refers to this test's data.
        ~Restore() { AddLobbyFooterItem(item); }
    } restore{*registered};
    std::optional<LobbyBannerData> data = LobbyBannerData{.IndicatorNumber = 3, .TextData = {"Board Game"}};
    // Keeps the registered item's name, which is what makes the new item take its place; only the
    // source of the banner data differs.
    auto driven = restore.item;
    // Reads the optional at each call, so the test changes what the feature offers just by
    // changing data.
    driven.banner = [&] { return data; };
    AddLobbyFooterItem(driven);

    auto footerNode = engine::Node::Create("Footer");
    footerNode->AddComponent<LobbyFooterLayout>();
    auto footer = engine::Ref<LobbyFooterView>(footerNode->AddComponent<LobbyFooterView>());
    // The slot is named after the item with "Slot" added, and the banner inside it bears the
    // item's plain name.
    const auto banner = "TollmereSlot/Tollmere";
    ASSERT_TRUE(footerNode->Find(banner)) << "the footer builds the item's slot";
    EXPECT_FALSE(Shown(footerNode, banner)) << "hidden until its feature shows it";

    auto controller =
        engine::Object::Create<LobbyFooterController>(LobbyFooterController::Hooks{.view = [&] { return footer; }});
    controller->InitializeAllBanners();
    EXPECT_TRUE(Shown(footerNode, banner));
    EXPECT_EQ(TextOf(footerNode, "TollmereSlot/Tollmere/Texts/Label"), "Board Game");
    EXPECT_EQ(TextOf(footerNode, "TollmereSlot/Tollmere/Icon/Badge/Count"), "3");

    // An empty optional means the feature has nothing to show. The banner does not react to that
    // by itself: it is hidden when a set-up for its own name asks for the data again.
    data.reset();
    controller->InitializeBanner("Other");
    EXPECT_TRUE(Shown(footerNode, banner)) << "another item's set-up leaves it";
    controller->InitializeBanner("Tollmere");
    EXPECT_FALSE(Shown(footerNode, banner));
}

TEST_F(LobbyContentTest, ALockedCardNamesTheLevelAndWhyAndTakesNoTap) {
    auto node = app->Library().Instantiate("lobby/table_card");
    auto card = node->GetComponent<LobbyTableView>();
    auto group = node->GetComponent<engine::ui::CanvasGroup>();
    // Three ways to stand at player level 0: a table for level 10 is locked by its level, a LOCKED
    // one at level 0 by the server, and an OPEN one at level 0 can be played. The last two flags
    // say which reason is shown, and at most one of them is true.
    struct Case {
        int level;
        LockMode mode;
        bool locked, lockedText, insufficientText;
    };
    // The player has level 0 here.
    for (const Case& c : {Case{10, LockMode::OPEN, true, false, true}, Case{0, LockMode::LOCKED, true, true, false},
                          Case{0, LockMode::OPEN, false, false, false}}) {
        auto table = std::make_shared<TableModel>();
        table->level = c.level;
        table->bet = 2500;
        table->targetPoints = 100;
        table->SetLockMode(c.mode);
        // With no animation the new look is in place when the call returns, so the checks need no
        // frame in between. One card serves all three cases, so each pass must also undo what the
        // one before it showed.
        std::ignore = card->UpdateView(table, LobbyTableAnimationType::None, 0);
        EXPECT_EQ(Shown(node, "Lock"), c.locked) << c.level;
        EXPECT_EQ(Shown(node, "Disabled"), c.locked) << c.level;
        EXPECT_EQ(Shown(node, "Play"), !c.locked) << c.level;
        EXPECT_EQ(group->BlocksRaycasts(), !c.locked) << "a locked card lets taps through to nothing";
        EXPECT_EQ(Shown(node, "Reason/LockedTable"), c.lockedText) << c.level;
        EXPECT_EQ(Shown(node, "Reason/InsufficientLevel"), c.insufficientText) << c.level;
        EXPECT_EQ(TextOf(node, "Bet/Amount"), "2500");
        EXPECT_EQ(TextOf(node, "Ribbon/Label"), "100 pt.");
        // The bound of one half tells a dimmed ribbon from a full one without tying the test to an
        // exact shade.
        const float ribbonAlpha = node->Find("Ribbon")->GetComponent<engine::ui::CanvasGroup>()->Alpha();
        EXPECT_EQ(ribbonAlpha < 0.5f, c.locked) << "the ribbon, drawn over the shade, takes the card's shadow itself";
        if (c.locked)
            EXPECT_EQ(TextOf(node, "Reason/InsufficientLevel/Label"), fmt::format("Level {}", c.level));
        if (c.lockedText)
            EXPECT_EQ(TextOf(node, "Reason/LockedTable/Label"), "CLOSED") << "the server's lock names no level";
    }
}

TEST_F(LobbyContentTest, TheMissionMarksTheTablesItCountsAtLockedOrNot) {
    using missions::MissionAdapter;
    // The adapter's state is static, so it is reset on the way in and again at the end. The host
    // is set before Initialize, and the model and controller are used only after it.
    MissionAdapter::Reset();
    // Level 5 is above the mission's lowest level of 3, yet below the 10 that the third table asks
    // for, so that table is out of the player's reach while the mission is not.
    MissionAdapter::SetHost({.playerLevel = [] { return std::optional<int>(5); }, .missionMinLevel = [] { return 3; }});
    MissionAdapter::Initialize();
    MissionAdapter::Model()->MissionIcon = engine::Sprite{.key = "features/missions/table_mark"};
    auto challenge = std::make_shared<missions::ChallengeModel>();
    // With Min as the operator the bet is a lower bound: 500, 2500 and 10000 count towards the
    // challenge, and 100 does not.
    challenge->Bet = 500;
    challenge->BOperator = missions::BetOperator::Min;
    challenge->Status = missions::ChallengeStatus::InProgress;
    auto mission = std::make_shared<missions::MissionModelData>(engine::Time::Utc() + std::chrono::hours(1));
    mission->Type = missions::MissionType::Play;
    mission->ActiveChallengeIndex = 1;
    mission->Challenges = {challenge};

    struct Case {
        // Names the case in a failure message. The expected mark follows the bet alone; level and
        // lock mode vary to show that they do not take it away.
        const char* what;
        std::int64_t bet;
        int level;
        LockMode mode;
        bool marked;
    };
    const Case cases[] = {{"open at its bet", 500, 0, LockMode::OPEN, true},
                          {"below its bet", 100, 0, LockMode::OPEN, false},
                          {"above the player's level", 10'000, 10, LockMode::OPEN, true},
                          {"closed by the server", 2'500, 0, LockMode::LOCKED, true}};
    // Cards and tables keep the order of the cases, so one index finds all three. The tables are
    // held as well because the first one is closed later on.
    std::vector<engine::Ref<LobbyTableView>> cards;
    std::vector<std::shared_ptr<TableModel>> tables;
    for (const Case& c : cases) {
        auto card = app->Library().Instantiate("lobby/table_card")->GetComponent<LobbyTableView>();
        auto table = std::make_shared<TableModel>();
        table->bet = c.bet;
        table->level = c.level;
        table->SetLockMode(c.mode);
        std::ignore = card->UpdateView(table, LobbyTableAnimationType::None, 0);
        cards.push_back(card);
        tables.push_back(table);
    }
    // Called once the cards have been drawn with their tables, since a card's table is what tells
    // the mission whether to mark it.
    MissionAdapter::Controller()->SetMissionIconStateOnTables(mission, cards);
    for (std::size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(Shown(cards[i]->GetNode(), "FeatureMarks/MissionMark"), cases[i].marked) << cases[i].what;

    // The server closing a marked table dims it but leaves the mark: the lock shows why it cannot be played yet.
    tables[0]->SetLockMode(LockMode::LOCKED);
    EXPECT_TRUE(Shown(cards[0]->GetNode(), "FeatureMarks/MissionMark"));
    MissionAdapter::Reset();
}

TEST_F(LobbyContentTest, AnUnlockedTableWaitsLockedThenItsClipOpensItAndTakesItOffTheList) {
    auto node = app->Library().Instantiate("lobby/table_card");
    auto card = node->GetComponent<LobbyTableView>();
    auto table = std::make_shared<TableModel>();
    table->id = 7;
    // Level 0 is within the player's reach, so the lock seen below comes from the waiting list and
    // not from the level.
    table->level = 0;
    std::vector<int> waiting{7};
    // The card asks here whether its table is still waiting to be unlocked, and reports through
    // the second callback when it no longer is. Both work on the same local list, so the test can
    // watch the card's progress in it.
    LobbyTableView::isNewlyUnlocked = [&](const TableModel& t) {
        return std::ranges::find(waiting, t.id) != waiting.end();
    };
    LobbyTableView::removeNewlyUnlocked = [&](int id) { std::erase(waiting, id); };

    // A filter change does not turn it over: it keeps the look it had before the level-up.
    std::ignore = card->UpdateView(table, LobbyTableAnimationType::Filtering, 0);
    EXPECT_TRUE(Shown(node, "Lock"));
    EXPECT_TRUE(Shown(node, "Disabled"));
    EXPECT_TRUE(Shown(node, "Reason/InsufficientLevel"));
    EXPECT_EQ(TextOf(node, "Reason/InsufficientLevel/Label"), "Level 0");

    std::ignore = card->PlayTableUnlockedSequence(table);
    // Half a second is still inside the clip. If the table were taken off the list when the clip
    // starts, it would already be missing here.
    journey->Wait(engine::Seconds(0.5));
    EXPECT_EQ(waiting.size(), 1u) << "the table leaves the list once its clip has played";
    // Waits for the removal itself and not for a fixed time, so the test does not depend on how
    // long the clip is.
    journey->WaitUntil([&] { return waiting.empty(); }, "the unlock clip's end");
    journey->RunFrames(2);
    EXPECT_FALSE(Shown(node, "Lock"));
    EXPECT_TRUE(Shown(node, "Play"));
}

TEST_F(LobbyContentTest, EachVariantShowsItsOwnPictureOnTheFelt) {
    auto node = app->Library().Instantiate("lobby/table_card");
    auto card = node->GetComponent<LobbyTableView>();
    for (const auto& [variant, sprite] : {std::pair{ZuvivaGameVariant::Block, "lobby/variants/block"},
                                          std::pair{ZuvivaGameVariant::Draw, "lobby/variants/draw"},
                                          std::pair{ZuvivaGameVariant::AllFives, "lobby/variants/all_fives"}}) {
        // The card is the same for all three tables, so each pass also shows that the earlier
        // picture is replaced.
        auto table = std::make_shared<TableModel>();
        table->variant = variant;
        std::ignore = card->UpdateView(table, LobbyTableAnimationType::None, 0);
        EXPECT_EQ(node->Find("Felt/Variant")->GetComponent<engine::ui::Image>()->SpriteName(), sprite);
    }
}

TEST_F(LobbyContentTest, AJokerTableWearsOneFrameHoweverOftenItIsRedrawn) {
    auto node = app->Library().Instantiate("lobby/table_card");
    auto card = node->GetComponent<LobbyTableView>();
    auto joker = std::make_shared<TableModel>();
    joker->VariantCode = GameVariantCode::J3;
    std::ignore = card->UpdateView(joker, LobbyTableAnimationType::None, 0);
    // Drawn again before a frame has run, so a frame made per call would leave two children in the
    // slot.
    std::ignore = card->UpdateView(joker, LobbyTableAnimationType::None, 0);
    journey->RunFrames(2);
    EXPECT_TRUE(Shown(node, "JokerFrameSlot"));
    EXPECT_EQ(node->Find("JokerFrameSlot")->Children().size(), 1u);
    const auto frameAlpha = [&] {
        return node->Find("JokerFrameSlot")->GetComponent<engine::ui::CanvasGroup>()->Alpha();
    };
    EXPECT_FLOAT_EQ(frameAlpha(), 1.0f);
    // A redraw, which every boost or table update brings, keeps the frame that the first one made.
    const auto frame = node->Find("JokerFrameSlot")->Children().front();
    std::ignore = card->UpdateView(joker, LobbyTableAnimationType::None, 0);
    journey->RunFrames(1);
    ASSERT_EQ(node->Find("JokerFrameSlot")->Children().size(), 1u);
    // Compares the child itself and not only the count, which would also be 1 if the frame were
    // removed and made anew.
    EXPECT_TRUE(node->Find("JokerFrameSlot")->Children().front() == frame);

    // Out of the player's reach the frame sits in the card's shadow, so no locked card looks picked.
    joker->level = 5;
    std::ignore = card->UpdateView(joker, LobbyTableAnimationType::None, 0);
    EXPECT_LT(frameAlpha(), 0.5f);
    // Back within reach the frame returns to full opacity, so the shadow is set from the table's
    // state and does not build up over redraws.
    joker->level = 0;
    std::ignore = card->UpdateView(joker, LobbyTableAnimationType::None, 0);
    EXPECT_FLOAT_EQ(frameAlpha(), 1.0f);

    auto plain = std::make_shared<TableModel>();
    // The frame goes by VariantCode, a field apart from variant. J3 gets one and T4 does not, and
    // on a reused card the slot has to be hidden again.
    plain->VariantCode = GameVariantCode::T4;
    std::ignore = card->UpdateView(plain, LobbyTableAnimationType::None, 0);
    EXPECT_FALSE(Shown(node, "JokerFrameSlot"));
}

TEST_F(LobbyContentTest, TheVoucherBadgeShowsTheBetAndCountOfTheVouchersThatOpenItsTable) {
    VoucherGroupModel vouchers;
    // Hands out a pointer to the test's own model, so the badge reads later updates from the same
    // object.
    TableVoucherView::playerVouchers = [&] { return &vouchers; };
    auto node = app->Library().Instantiate("lobby/table_voucher");
    auto badge = node->GetComponent<TableVoucherView>();
    auto table = std::make_shared<TableModel>();
    table->bet = 50000;
    // Takes the id, the value and the quantity. The value is what has to equal the table's bet for
    // the voucher to count.
    const auto voucher = [](int id, int value, int quantity) {
        return std::make_shared<VoucherModel>(VoucherModel{.id = id, .value = value, .quantity = quantity});
    };

    // Without a table nothing shows, vouchers or not.
    vouchers.UpdateVouchers({voucher(1, 50000, 1)});
    journey->Wait(engine::Seconds(0.1));
    EXPECT_FALSE(Shown(node, "Vouchers"));

    struct Case {
        std::vector<VoucherModelPtr> held;
        LockMode mode;
        bool shown;
        std::string count; // empty: no counter
    };
    // In the second case two vouchers and one more are worth 50000, which gives 3, while the four
    // worth 500 do not fit the table. A single voucher shows the badge without a counter. A closed
    // table hides the badge even though its vouchers match.
    const Case cases[] = {
        {{voucher(1, 50000, 1)}, LockMode::OPEN, true, ""},
        {{voucher(1, 50000, 2), voucher(2, 50000, 1), voucher(3, 500, 4)}, LockMode::OPEN, true, "3"},
        {{voucher(3, 500, 4)}, LockMode::OPEN, false, ""},
        {{voucher(1, 50000, 2)}, LockMode::LOCKED, false, ""},
        {{}, LockMode::OPEN, false, ""},
    };
    badge->SetModel(table);
    for (const auto& c : cases) {
        // The mode is set before the vouchers, so the redraw that their update brings sees both
        // new values.
        table->SetLockMode(c.mode);
        // The badge follows the player's vouchers while it is on screen.
        vouchers.UpdateVouchers(c.held);
        EXPECT_EQ(Shown(node, "Vouchers"), c.shown) << c.held.size();
        // The bet and counter mean nothing while the badge is hidden, so they are not read.
        if (!c.shown)
            continue;
        EXPECT_EQ(TextOf(node, "Vouchers/Bet"), "$50K");
        EXPECT_EQ(Shown(node, "Vouchers/Counter"), !c.count.empty());
        if (!c.count.empty())
            EXPECT_EQ(TextOf(node, "Vouchers/Counter/Count"), c.count);
    }

    // Away from the screen it stops listening, and redraws when it is back.
    node->SetActive(false);
    // The last case left the player without vouchers and the badge hidden. What shows after the
    // node is switched on again can therefore only come from this update, made while it was away.
    vouchers.UpdateVouchers({voucher(1, 50000, 1)});
    node->SetActive(true);
    EXPECT_TRUE(Shown(node, "Vouchers"));
    EXPECT_FALSE(Shown(node, "Vouchers/Counter"));
}

TEST_F(LobbyContentTest, APickerWithMoreOptionsThanTargetsReportsItAndHidesTheSpareOnes) {
    // Block offers three targets, Draw two and All 5's none in the one room, each with a row of four tables.
    auto room = std::make_shared<RoomModel>();
    // Five pairs of variant and target with four bets each make 20 tables, numbered from 1 to 20
    // so that no id repeats.
    int id = 1;
    for (const auto& [variant, target] :
         std::vector<std::pair<ZuvivaGameVariant, int>>{{ZuvivaGameVariant::Block, 50},
                                                        {ZuvivaGameVariant::Block, 100},
                                                        {ZuvivaGameVariant::Block, 150},
                                                        {ZuvivaGameVariant::Draw, 100},
                                                        {ZuvivaGameVariant::Draw, 250}}) {
        for (const std::int64_t bet : {100, 500, 1000, 2500}) {
            auto table = std::make_shared<TableModel>();
            table->id = id++;
            table->variant = variant;
            table->targetPoints = target;
            table->bet = bet;
            room->tables.push_back(table);
        }
    }
    // The lobby view takes its rooms from this shared model, so they are put there before it is
    // made and refreshed.
    Bg::M().lobby->SetRooms(std::vector<RoomPtr>{room});
    auto lobby = app->Library().Instantiate("lobby/lobby_view")->GetComponent<ZuvivaLobbyView>();
    // 150 is the highest of Block's targets, and Draw has no such value.
    lobby->SetTableTarget(150);
    lobby->RefreshLobby();
    journey->Wait(engine::Seconds(0.5));
    const auto picker = lobby->GetNode()->GetComponentInChildren<GameTableTargetPicker>(true);
    // The picker keeps the same options when the variant changes and only refills or hides them,
    // so these references stay good for the checks further down.
    const auto options = picker->Targets();
    ASSERT_EQ(options.size(), 3u);
    // The third position, which Draw with its two targets does not have. That is what forces a new
    // choice after the switch.
    picker->SelectedTargetIndex = 2;

    // Announced before the call that raises it, as the error comes during the switch itself.
    journey->ExpectError(
        "Table configuration for room 0 and variant Draw should have 3 different target points values");
    lobby->OnNewVariantSelected(static_cast<int>(ZuvivaGameVariant::Draw));
    EXPECT_TRUE(options[0]->GetNode()->ActiveSelf());
    EXPECT_TRUE(options[1]->GetNode()->ActiveSelf());
    EXPECT_FALSE(options[2]->GetNode()->ActiveSelf()) << "no stale third target";
    // Draw's targets fill the options from the front, lowest first: 100, then 250.
    EXPECT_EQ(options[1]->Target, 250);
    EXPECT_EQ(lobby->SelectedTableTarget(), 100) << "the position is gone: the room's lowest target";

    // A variant without tables keeps the target that was shown.
    journey->ExpectError("Error - Not enough tables are configured for the lobby");
    // The switch to a variant without tables raises two errors: this one for finding no targets
    // where three are due, and the one above for the missing tables.
    journey->ExpectError(
        "Table configuration for room 0 and variant All 5's should have 3 different target points values");
    lobby->OnNewVariantSelected(static_cast<int>(ZuvivaGameVariant::AllFives));
    EXPECT_EQ(lobby->SelectedTableTarget(), 100);
    // Even the first option is hidden now, though the selected target is still the 100 left over
    // from Draw.
    EXPECT_FALSE(options[0]->GetNode()->ActiveSelf());
}

TEST(LobbyTableJokerFrameViewTest, ReadsOneFrameAndItsLightsPerNamedVariant) {
    // Entries end at semicolons, the equals sign parts the variant from its values, and commas
    // part the frame, the lit picture and the unlit one; spaces around them are dropped. "Nine"
    // names no known variant and "Draw" has no values, so neither gets an entry and two remain.
    const auto frames = LobbyTableJokerFrameView::ParseFrames("Block=a, on, off; AllFives = c ;Nine=x; Draw");
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames.at(ZuvivaGameVariant::Block),
              (LobbyTableJokerFrameView::FrameData{.Frame = "a", .LightOn = "on", .LightOff = "off"}));
    // An entry may name the frame alone, and then both lights stay empty.
    EXPECT_EQ(frames.at(ZuvivaGameVariant::AllFives), LobbyTableJokerFrameView::FrameData{.Frame = "c"});
}

} // namespace
} // namespace zuviva
