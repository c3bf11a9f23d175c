/*
 * Plays the gacha screen in a test lounge: the handle below and at a full bar, the fall and
 * opening of a prize, the legend's rows and the balls in the glass. Open starts the screen with
 * callbacks that count handle clicks and endings. The tests then press the handle, hand over a
 * prize themselves and follow the screen by animator states and sprite names.
 */
#include "features/tollmere/lounge/gacha/TollmereGachaViews.h"

#include "economy/goods/framework/QuorvaleTestGoods.h"
#include "engine/anim/animator/Animator.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "tests/features/tollmere/lounge/LoungeFixture.h"

#include <gmock/gmock.h>

#include <map>

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The common start of the ball sprites' names; a look's number from 1 to 4 follows after "top_" or
// "icon_".
constexpr const char* BALLS = "features/tollmere/lounge/gacha/ball/";

class TollmereGachaViewsTest : public LoungeFixture {
protected:
    void SetUp() override {
        LoungeFixture::SetUp();
        Make("features/tollmere/lounge/gacha/gacha_machine")->SetName("Gacha");
        gacha = lounge->Find("Gacha")->GetComponent<GachaView>();
    }
    // Rarities run from 1 to `rows` without a gap, each with 500 coins times its rarity, so rarity
    // 3 has 1500.
    static std::vector<ChestGoods> Legend(int rows) {
        std::vector<ChestGoods> legend;
        for (int rarity = 1; rarity <= rows; ++rarity)
            legend.push_back({rarity, Coins(500 * rarity)});
        return legend;
    }
    static GoodsListPtr Coins(int amount) {
        return std::make_shared<QuorvaleGoodsList>(
            QuorvaleTestGoodsUtils::CreateGoodsFromTestGoodsList({QuorvaleTestGoodsExtensions::Coins(amount)}));
    }
    // May be called more than once in a test, to check that a reopened screen drops what the last
    // one showed. The click and end counts are not reset by it.
    void Open(bool full, int legendRows = 4, bool ftue = false) {
        gacha->Init(host, Legend(legendRows), [this] { ++clicks; }, [this] { ++ends; }, full, ftue);
        RunFrames(1);
    }
    std::string Sprite(std::string_view path) {
        auto node = lounge->Find(path);
        // A missing node or image gives a text with the path instead of a null access, so a failed
        // comparison says which part was not found.
        auto image = node ? node->GetComponent<engine::ui::Image>() : engine::Ref<engine::ui::Image>();
        return image ? image->SpriteName() : "<no image at " + std::string(path) + ">";
    }
    engine::Ref<engine::ui::Button> Handle() {
        return lounge->Find("Gacha/Screen/Machine/Handle")->GetComponent<engine::ui::Button>();
    }
    std::string MachineState() {
        return std::string(lounge->Find("Gacha/Screen/Machine")->GetComponent<engine::Animator>()->CurrentState());
    }

    engine::Ref<GachaView> gacha;
    int clicks = 0;
    int ends = 0;
};

TEST_F(TollmereGachaViewsTest, BelowAFullBarTheHandleOnlyShakes) {
    Open(false);
    EXPECT_TRUE(ActiveAt("Gacha/Screen"));
    EXPECT_TRUE(ActiveAt("Gacha/Screen/Info"));
    Handle()->Press();
    RunFrames(1);
    EXPECT_EQ(MachineState(), "decline_gumball");
    // The press is answered by the machine's refusal animation alone. The click callback stays
    // silent and the handle stays usable, as there is no answer to wait for.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Handle()->IsInteractable());
}

TEST_F(TollmereGachaViewsTest, AtAFullBarTheHandleAsksOnceAndFreesTheControlsWithoutAnAnswer) {
    Open(true, 4, true);
    EXPECT_FALSE(ActiveAt("Gacha/Screen/Info"));
    EXPECT_TRUE(ActiveAt("Gacha/Screen/Machine/Hand"));
    Handle()->Press();
    EXPECT_FALSE(ActiveAt("Gacha/Screen/Machine/Hand"));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Handle()->IsInteractable());
    // No prize is handed over here. The checks at 1.9 and 2.1 seconds enclose the moment when the
    // screen stops waiting and opens the handle again.
    RunFor(1.9);
    EXPECT_FALSE(Handle()->IsInteractable());
    RunFor(0.2);
    EXPECT_TRUE(Handle()->IsInteractable());
}

TEST_F(TollmereGachaViewsTest, ThePrizeFallsInTheLookOfItsRarityBreaksAndIsDelivered) {
    Open(true);
    Handle()->Press();
    // The test gives the answer itself, and keeps the task to check at the end that the whole
    // sequence ran through.
    auto prize = gacha->OpenPrize(3, Coins(1500));
    RunFrames(2);
    EXPECT_EQ(Sprite("Gacha/Screen/Machine/Capsule/Ball/Top"), std::string(BALLS) + "top_3");
    EXPECT_EQ(MachineState(), "falling_ball");
    // The waits follow the sequence: the ball breaks by about 1.6 seconds, the goods are there 0.6
    // later, and after 3 more the screen has closed and reported its end once.
    RunFor(1.6);
    EXPECT_EQ(MachineState(), "breaking_ball");
    RunFor(0.6);
    EXPECT_EQ(lounge->Find("Gacha/Screen/Prize/Goods")->ChildCount(), 1U);
    RunFor(3);
    EXPECT_TRUE(prize.IsSucceeded());
    EXPECT_FALSE(ActiveAt("Gacha/Screen"));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Handle()->IsInteractable());
    // Opened again, the screen starts without the last prize.
    Open(true);
    EXPECT_EQ(lounge->Find("Gacha/Screen/Prize/Goods")->ChildCount(), 0U);
}

TEST_F(TollmereGachaViewsTest, ARarityOutsideTheLegendTakesTheFirstLook) {
    Open(true);
    // The result is a place in the legend counted from 0, so rarity 4 of four rows is at 3. Rarity
    // 9 is not in the legend and falls back to 0, the first look.
    EXPECT_EQ(gacha->GetChestRarityIndex(4), 3);
    EXPECT_EQ(gacha->GetChestRarityIndex(9), 0);
}

TEST_F(TollmereGachaViewsTest, TheLegendHasARowPerEntryAndARowPastTheIconsKeepsTheTemplatesBall) {
    Open(true, 5);
    auto rows = lounge->Find("Gacha/Screen/Legend/Rows");
    std::vector<std::string> icons;
    for (int row = 0; row < 5; ++row)
        icons.push_back(Sprite("Gacha/Screen/Legend/Rows/Row" + std::to_string(row) + "/Ball"));
    const std::string icon = std::string(BALLS) + "icon_";
    // There are icons for four looks only. The fifth row keeps the ball it was copied with from
    // the template, which is icon_1.
    EXPECT_THAT(icons, ElementsAre(icon + "1", icon + "2", icon + "3", icon + "4", icon + "1"));
    EXPECT_EQ(rows->ChildCount(), 6U) << "five rows beside the hidden template";
    // Opened again with fewer entries, the rows are built afresh.
    Open(true, 2);
    // Two new rows and the template make 3. Rows left over from the first opening would raise the
    // count.
    EXPECT_EQ(rows->ChildCount(), 3U);
    EXPECT_THAT(ViewErrors(), IsEmpty());
}

TEST_F(TollmereGachaViewsTest, TheGlassHoldsSixFourThreeAndTwoBallsOfTheFourLooks) {
    Open(true);
    std::map<std::string, int> looks;
    for (int ball = 0; ball < 15; ++ball)
        ++looks[Sprite("Gacha/Screen/Machine/Glass/Ball" + std::to_string(ball) + "/Top")];
    const std::string top = std::string(BALLS) + "top_";
    // The counts add up to the 15 balls, 6 + 4 + 3 + 2. A ball without an image would add a key of
    // its own to the map and break the match.
    EXPECT_EQ(looks, (std::map<std::string, int>{{top + "1", 6}, {top + "2", 4}, {top + "3", 3}, {top + "4", 2}}));
}

} // namespace
} // namespace zuviva
