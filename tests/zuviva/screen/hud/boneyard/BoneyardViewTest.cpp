/*
 * Checks the boneyard panel: its slots, its counts, who may pick, and how opening and closing
 * overlap. Each test works on a panel of 14 slots and steps frames to stop in the middle of a
 * slide or after it. Opens and closes return handles, and an open that comes during a close has to
 * wait for it, so several tests finish the close before they go on. Picks are observed through the
 * TileSelected event, and the tab is followed against the settings menu.
 */
#include "zuviva/screen/hud/boneyard/BoneyardView.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "tests/zuviva/screen/hud/HudFixture.h"
#include "zuviva/screen/hud/boneyard/BoneyardTileElementView.h"
#include "zuviva/screen/hud/settings/InGameSettingsView.h"

namespace zuviva::testing {
namespace {

class BoneyardViewTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        hud = Hud();
        boneyard = hud->GetComponentInChildren<BoneyardView>(true);
        // The slots are made here, so this has to come before a test opens the panel or reads
        // Slots. The frame after it lets the new nodes settle before positions are read.
        boneyard->Initialize(14);
        RunFrames(1);
        holder = hud->Find("Boneyard/Holder")->GetComponent<engine::RectTransform>();
    }
    std::string Count(std::string_view path) { return hud->Find(path)->GetComponent<engine::ui::Text>()->Value(); }
    // Gives one flag a slot in slot order, so the result can be compared directly with the list
    // passed to an open.
    std::vector<bool> Shown() {
        std::vector<bool> shown;
        for (const auto& slot : boneyard->Slots())
            shown.push_back(slot->IsDisplayed());
        return shown;
    }

    engine::Ref<engine::Node> hud;
    engine::Ref<BoneyardView> boneyard;
    engine::Ref<engine::RectTransform> holder;
};

TEST_F(BoneyardViewTest, OpeningShowsTheServersSlotsAndCount) {
    struct Case {
        std::vector<bool> tiles;
        int count;
    };
    // The count is the number of true entries, not the length of the list: {true, false, true} has
    // three entries and gives 2.
    const std::vector<Case> cases{
        {std::vector<bool>(14, true), 14},
        {std::vector<bool>(14, false), 0},
        // A list shorter than the panel counts the missing slots as taken.
        {{true, false, true}, 2},
    };
    for (const auto& [tiles, count] : cases) {
        (void)boneyard->OpenAsync(tiles, false);
        EXPECT_TRUE(boneyard->IsOpen());
        EXPECT_EQ(boneyard->AvailableTilesCount(), count);
        EXPECT_EQ(Count("Boneyard/Holder/PanelCount"), std::to_string(count));
        EXPECT_EQ(Count("Tab/TabCount"), std::to_string(count));
        auto expected = tiles;
        // Pads the short list to the panel's 14 slots with false, so three entries become those
        // three and eleven taken slots.
        expected.resize(14, false);
        EXPECT_EQ(Shown(), expected);
        EXPECT_EQ(holder->AnchoredPosition().x, 0) << "opened without animation, it stands open at once";
        // The panel is closed fully before the next case, since an open during a running close
        // would wait and the checks right after it would see the old state.
        auto closing = boneyard->CloseAsync();
        RunFrames(60);
        EXPECT_TRUE(closing.IsDone());
    }
    EXPECT_EQ(effects->Count("sound:5"), 0) << "no animated open";
    // One for each of the three closes in the loop.
    EXPECT_EQ(effects->Count("sound:3"), 3);
}

TEST_F(BoneyardViewTest, PickingASlotCountsItOnceAndUnknownSlotsAreReported) {
    (void)boneyard->OpenAsync(std::vector<bool>(14, true), true);
    RunFrames(60);
    // The position is noted before the pick, since the slot is hidden by it and both calls must
    // still return this place.
    const auto slot3 = boneyard->Slots()[3]->GetNode()->WorldPosition();
    EXPECT_EQ(boneyard->SelectTileAtIndex(3), slot3);
    EXPECT_EQ(boneyard->SelectTileAtIndex(3), slot3) << "a slot reported twice is still found";
    EXPECT_EQ(boneyard->AvailableTilesCount(), 13) << "but lowers the count only once";
    EXPECT_FALSE(boneyard->Slots()[3]->IsDisplayed());

    // An index outside the 14 slots gives the zero vector and one logged error that lists the
    // valid indices, instead of an exception.
    EXPECT_EQ(boneyard->SelectTileAtIndex(40), glm::vec3(0));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("available boneyard tile indices: 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, "
                                                "11, 12, 13, requested index: 40"));
}

TEST_F(BoneyardViewTest, ATapOnASlotReportsItsIndex) {
    std::vector<int> picked;
    boneyard->TileSelected.Subscribe(*boneyard, [&](int index) { picked.push_back(index); });
    (void)boneyard->OpenAsync(std::vector<bool>(14, true), false);
    RunFrames(1);
    // Presses the button itself, so this covers the link from button to event. Whether a tap on
    // the screen reaches the slot is the next test's matter.
    boneyard->Slots()[6]->GetNode()->Find("Back")->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(picked, std::vector<int>{6});
}

// The hand's area reaches over the panel's lower left, where the second row's first slots lie.
TEST_F(BoneyardViewTest, EverySlotTakesATapWhereItIsDrawn) {
    std::vector<int> picked;
    boneyard->TileSelected.Subscribe(*boneyard, [&](int index) { picked.push_back(index); });
    (void)boneyard->OpenAsync(std::vector<bool>(14, true), false);
    RunFrames(1);
    std::vector<int> expected;
    for (const auto& slot : boneyard->Slots()) {
        // The tap goes through the screen at the slot's centre, so something lying over a slot
        // would take it and leave a gap in the picked list.
        Tap(ScreenCentre(*slot->GetNode()));
        expected.push_back(slot->Index);
    }
    EXPECT_EQ(picked, expected);
}

TEST_F(BoneyardViewTest, SlotsTakeTapsOnlyOnceThePanelIsInAndOnlyForTheLocalPlayer) {
    std::vector<int> picked;
    boneyard->TileSelected.Subscribe(*boneyard, [&](int index) { picked.push_back(index); });
    const auto slot = boneyard->Slots()[2]->GetNode();
    // The unlocked pass comes first, and the locked one runs on the same panel afterwards, so the
    // lock set here must count for each new open.
    for (const bool opponentDraws : {false, true}) {
        SCOPED_TRACE(opponentDraws);
        picked.clear();
        boneyard->SetInputLock(opponentDraws);
        auto opening = boneyard->OpenAsync(std::vector<bool>(14, true), true);
        RunFrames(20);
        // Twenty frames must fall within the slide, or the tap below would not test a moving slot.
        ASSERT_FALSE(opening.IsDone());
        EXPECT_FALSE(boneyard->IsInputOpen());
        Tap(ScreenCentre(*slot));
        EXPECT_TRUE(picked.empty()) << "a slot on its way in";
        RunFrames(60);
        ASSERT_TRUE(opening.IsDone());
        // Being open is not enough for input: the slide must be over and the lock off. The same
        // tap therefore picks slot 2 in the first pass and nothing in the second.
        EXPECT_EQ(boneyard->IsInputOpen(), !opponentDraws);
        Tap(ScreenCentre(*slot));
        EXPECT_EQ(picked, opponentDraws ? std::vector<int>{} : std::vector<int>{2});
        (void)boneyard->CloseAsync();
        RunFrames(60);
    }
}

// A fast server can open the next draw while the panel still slides out from the last one.
TEST_F(BoneyardViewTest, AnOpenWaitsForARunningClose) {
    (void)boneyard->OpenAsync(std::vector<bool>(14, true), true);
    RunFrames(60);
    auto closing = boneyard->CloseAsync();
    RunFrames(10);
    // Called ten frames into the close. The panel must keep the request and its list of two free
    // slots, and carry them out when the close is done.
    auto opening = boneyard->OpenAsync({true, true}, true);
    EXPECT_FALSE(opening.IsDone());
    RunFrames(120);
    EXPECT_TRUE(closing.IsDone());
    EXPECT_TRUE(opening.IsDone());
    EXPECT_TRUE(boneyard->IsOpen()) << "the open was dropped";
    EXPECT_EQ(boneyard->AvailableTilesCount(), 2);
    EXPECT_NEAR(holder->AnchoredPosition().x, 0, 0.01f);
    // Both animated opens sound, so the delayed one plays its full opening too.
    EXPECT_EQ(effects->Count("sound:5"), 2);
}

TEST_F(BoneyardViewTest, EachDrawShowsItsPlayersTintAndTheOpenPipsEvenWhenTheLastOneIsStillClosing) {
    const auto tint = [&] {
        return boneyard->Slots().front()->GetNode()->Find("Back")->GetComponent<engine::ui::Image>()->GetColor();
    };
    // Collects the pips of the active children alone, because a strip may hold more children than
    // the draw has open ends.
    const auto openEnds = [&] {
        std::vector<std::string> shown;
        for (const auto& end : hud->Find("Boneyard/Holder/OpenEnds/Strip")->Children())
            if (end->ActiveSelf())
                shown.push_back(end->Find("Tail")->GetComponent<engine::ui::Image>()->SpriteName());
        return shown;
    };
    const glm::vec4 enabled{1, 1, 1, 1};

    (void)boneyard->OpenForDraw(std::vector<bool>(14, true), {5, 6}, true, true);
    RunFrames(60);
    EXPECT_EQ(tint(), enabled);
    EXPECT_EQ(openEnds(), (std::vector<std::string>{"zuviva/screen/pips/5", "zuviva/screen/pips/6"}));

    // The opponent's draw comes while the player's panel slides out.
    auto closing = boneyard->CloseAsync();
    RunFrames(10);
    // The tint and pips belong to the waiting open, so they may be applied only after the running
    // close has ended.
    auto opening = boneyard->OpenForDraw(std::vector<bool>(13, true), {3}, false, true);
    RunFrames(5);
    EXPECT_EQ(tint(), enabled) << "the leaving panel keeps the player's tint";
    RunFrames(120);
    ASSERT_TRUE(opening.IsDone());
    EXPECT_TRUE(boneyard->IsOpen());
    EXPECT_NE(tint(), enabled);
    EXPECT_TRUE(hud->Find("Boneyard/Holder/OpenEnds")->ActiveSelf()) << "the close must not hide the new draw's pips";
    EXPECT_EQ(openEnds(), (std::vector<std::string>{"zuviva/screen/pips/3"}));

    // A further offer to the open panel keeps what it shows.
    (void)boneyard->OpenForDraw(std::vector<bool>(12, true), {1, 2}, true, false);
    // The panel is already open for the opponent, so the player's tint and the pips 1 and 2 of
    // this call must not be taken over.
    EXPECT_NE(tint(), enabled);
    EXPECT_EQ(openEnds(), (std::vector<std::string>{"zuviva/screen/pips/3"}));
}

TEST_F(BoneyardViewTest, TheTabKeepsOutOfTheSettingsMenusWay) {
    auto settings = hud->GetComponentInChildren<InGameSettingsView>(true);
    boneyard->FollowSettingsMenu(settings);
    auto tab = hud->Find("Tab")->GetComponent<engine::RectTransform>();
    // A match that draws shows the tab.
    tab->GetNode()->SetActive(true);
    RunFrames(1);
    // Taken after a frame has run with the tab active, as the resting place that the later
    // positions are measured against.
    const float home = tab->AnchoredPosition().x;

    settings->OpenSettingsMenu();
    RunFrames(40);
    EXPECT_GT(tab->AnchoredPosition().x, home + 100) << "the tab slid out";
    settings->CloseSettingsMenu();
    RunFrames(40);
    EXPECT_NEAR(tab->AnchoredPosition().x, home, 0.5f);

    // While the panel is open the menu leaves the tab alone, but a close with the menu open keeps it hidden.
    (void)boneyard->OpenAsync(std::vector<bool>(14, true), false);
    settings->OpenSettingsMenu();
    RunFrames(40);
    // The open panel wins over the menu: opening the menu now does not move the tab.
    EXPECT_NEAR(tab->AnchoredPosition().x, home, 0.5f);
    (void)boneyard->CloseAsync();
    RunFrames(90);
    // The menu is still open when the panel closes, so the close has to look at the menu's state
    // before it brings the tab back.
    EXPECT_GT(tab->AnchoredPosition().x, home + 100);
}

} // namespace
} // namespace zuviva::testing
