#include "economy/RegisterEconomyViews.h"
#include "economy/offers/PromotionPopup.h"
#include "ims/model/IMSInteractionZone.h"
#include "tests/ui/popups/PopupFixture.h"
#include "ui/popups/base/BgPopupBase.h"

#include <gtest/gtest.h>

namespace zuviva::testing {
namespace {

class PromotionDimmerTest : public PopupTest {
protected:
    /// A promotion of no offers, made as its creation makes it and handed to the queue.
    engine::Ref<PromotionPopup> ShowPromotion() {
        RegisterEconomyViews();
        auto zone = std::make_shared<IMSInteractionZone>();
        zone->templateId = "PO";
        auto created = PromotionPopup::CreateAsync(std::move(zone));
        journey->WaitUntil([&] { return created.IsDone(); }, "the promotion to be made");
        auto popup = created.Get();
        manager->DisplayPopup(engine::Ref<engine::Component>(popup), PopupDisplayMode::ShowAndKeep);
        Settle();
        return popup;
    }
    /// The node right under this one in its layer, or none.
    static engine::Ref<engine::Node> Below(const engine::Ref<engine::Node>& node) {
        const auto index = node->SiblingIndex();
        return index == 0 ? engine::Ref<engine::Node>() : node->Parent()->Children()[index - 1];
    }
};

TEST_F(PromotionDimmerTest, APromotionOverAnotherPopupBringsItsOwnDimmerAndTakesItAlong) {
    // Alone, the shared dimmer lies right under it.
    auto alone = ShowPromotion();
    ASSERT_TRUE(alone && alone->IsDisplayed());
    EXPECT_EQ(Below(alone->GetNode()), modal);
    const auto layerSize = alone->GetNode()->Parent()->Children().size();
    alone->Close();
    Settle();

    // Over another popup, a dimmer of its own lies between them, and goes with it.
    auto node = engine::Node::Create("Under", bgPopupsLayer);
    node->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 300});
    node->AddComponent<engine::ui::Image>();
    auto under = node->AddComponent<BgPopupBase>();
    manager->DisplayPopup(under, PopupDisplayMode::ShowAndKeep);
    Settle();
    auto over = ShowPromotion();
    ASSERT_TRUE(over && over->IsDisplayed());
    auto own = Below(over->GetNode());
    ASSERT_TRUE(own);
    EXPECT_NE(own, modal);
    EXPECT_EQ(own->Name(), modal->Name());
    EXPECT_TRUE(own->ActiveSelf());
    EXPECT_EQ(Below(own), node);
    EXPECT_EQ(node->Parent()->Children().size(), layerSize + 2);
    over->Close();
    Settle();
    EXPECT_FALSE(own) << "the promotion's dimmer went with it";
    EXPECT_TRUE(under->IsDisplayed());
}

} // namespace
} // namespace zuviva::testing
