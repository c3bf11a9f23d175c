/*
 * Opens the info button's bubbles and the goods tooltip from their templates and reads back which
 * nodes are active and where they stand. Each test instantiates a fresh template under the
 * fixture's root, finds the component on that node and calls it directly. The checks look at the
 * scene nodes as well as at the component's own answers, so the two cannot drift apart.
 */
#include "tests/dormant/popups/LegacyFixture.h"

#include "engine/scene/RectTransform.h"
#include "ui/tooltips/InfoBubbles.h"

namespace zuviva::legacy::testing {
namespace {

using Bubbles = LegacyTest;

TEST_F(Bubbles, ButtonOpensTheBubbleThatPointsToTheMiddleAndASecondPressHidesIt) {
    // Each position lies in another quadrant, and the expected placement names the way back to the
    // middle: (-400, -200) is left and below, hence RightUp.
    const struct {
        glm::vec2 at;
        InfoBubbleContainer::Placement placement;
    } cases[] = {{{-400, -200}, InfoBubbleContainer::Placement::RightUp},
                 {{400, 200}, InfoBubbleContainer::Placement::LeftDown},
                 {{-400, 200}, InfoBubbleContainer::Placement::RightDown},
                 {{400, -200}, InfoBubbleContainer::Placement::LeftUp}};
    for (const auto& c : cases) {
        auto node = app->Library().Instantiate("ui/legacy/info_button", root);
        // The position has to be set before the press, because the placement follows from where
        // the button stands.
        node->GetComponent<engine::RectTransform>()->SetAnchoredPosition(c.at);
        journey->RunFrames(1);
        auto info = node->GetComponent<InfoBubbleContainer>();
        info->Button_clicked();
        // The enumerator's value is also the bubble's index in InfoBubbles(), so reordering one
        // without the other breaks this lookup.
        const auto index = static_cast<std::size_t>(c.placement);
        EXPECT_TRUE(info->InfoBubbles()[index]->GetNode()->ActiveSelf()) << index;
        EXPECT_EQ(info->LastPlacement(), c.placement);
        EXPECT_TRUE(node->FindDescendant("BlackingOut")->ActiveSelf());
        info->Button_clicked();
        EXPECT_FALSE(info->InfoBubbles()[index]->GetNode()->ActiveSelf());
        EXPECT_FALSE(node->FindDescendant("BlackingOut")->ActiveSelf());
        EXPECT_FALSE(info->IsActive());
        // Removes the button before the next case, so one case's bubble cannot be found in
        // another.
        node->DestroyAndDetach();
    }
}

TEST_F(Bubbles, PlacementNoneHidesEverything) {
    auto node = app->Library().Instantiate("ui/legacy/info_button", root);
    auto info = node->GetComponent<InfoBubbleContainer>();
    info->SetPlacement(InfoBubbleContainer::Placement::LeftUp);
    EXPECT_TRUE(info->IsActive());
    info->SetPlacement(InfoBubbleContainer::Placement::None);
    EXPECT_FALSE(info->IsActive());
    // Goes through every bubble, not only the LeftUp one that was open.
    for (const auto& bubble : info->InfoBubbles())
        EXPECT_FALSE(bubble->GetNode()->ActiveSelf());
    EXPECT_FALSE(node->FindDescendant("BlackingOut")->ActiveSelf());
}

TEST_F(Bubbles, TooltipStandsBesideTheGridWithItsHeadTowardsIt) {
    auto node = app->Library().Instantiate("ui/legacy/tooltip", root);
    auto tooltip = node->GetComponent<ToolTipView>();
    // Two coins, five items and no vouchers: an empty list must still write its line, with a count
    // of 0.
    IMSGoodsList goods;
    goods.Coins = {Coins(100, 0), Coins(200, 1)};
    goods.InventoryItems = {"a", "b", "c", "d", "e"};
    tooltip->Init({200, 80}, ToolTipPosition::Left, goods);
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_FLOAT_EQ(node->LocalPosition().x, -320);
    EXPECT_FLOAT_EQ(tooltip->Head()->LocalPosition().x, 70);
    EXPECT_NEAR(tooltip->Head()->LocalEulerAngles().z, -90, 0.01);
    EXPECT_TRUE(tooltip->Texts()[0]->Value().ends_with("\nCoins has 2 items"));
    EXPECT_TRUE(tooltip->Texts()[1]->Value().ends_with("\nVouchers has 0 items"));
    EXPECT_EQ(tooltip->Texts()[2]->Value(), "This is an item of type Items\nItems has 5 items");
    // Moves the tooltip that is already showing; there is no hide in between.
    tooltip->Init({200, 80}, ToolTipPosition::Up, goods);
    EXPECT_FLOAT_EQ(node->LocalPosition().y, 320);
    tooltip->HideToolTip();
    EXPECT_FALSE(node->ActiveSelf());
}

} // namespace
} // namespace zuviva::legacy::testing
