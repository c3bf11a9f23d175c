/*
 * Checks the lounge's prize views side by side: the row of four tier slots, the plan's prize and
 * the two screens that collect a tier or a plan. Each test gives a plan, makes the views and binds
 * them, then raises controller events or presses a button. A later plan reaches the row through
 * the plan-changed event or another bind. Slot states, node order, animator states and sent
 * messages show the outcome.
 */
#include "features/tollmere/lounge/prizes/TollmerePrizeViews.h"

#include "engine/anim/animator/Animator.h"
#include "engine/ui/controls/Selectable.h"
#include "tests/features/tollmere/lounge/LoungeFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::MatchesRegex;

using Tier = TollmereTierGroupView::eTierState;
using Slot = TollmereTierView::State;

class TollmerePrizeViewsTest : public LoungeFixture {
protected:
    // The names set here are the roots of the paths used in the tests. A plan is given before this
    // is called.
    void MakeAll() {
        Make("features/tollmere/lounge/prizes/tier_row")->SetName("TierRow");
        Make("features/tollmere/lounge/prizes/plan_prize")->SetName("PlanPrize");
        Make("features/tollmere/lounge/prizes/tier_collection")->SetName("TierCollection");
        Make("features/tollmere/lounge/prizes/plan_collection")->SetName("PlanCollection");
    }
    // Slots are found by name anywhere below the lounge, because the current one is moved out of
    // the row and into the prize. The result runs from First to Last wherever the slots stand.
    std::vector<Slot> SlotStates() {
        std::vector<Slot> states;
        for (const char* name : {"First", "Second", "Third", "Last"})
            states.push_back(lounge->FindDescendant(name)->GetComponent<TollmereTierView>()->state());
        return states;
    }
    /// The slots in row order, and which one heads the prize row.
    std::vector<std::string> RowOrder() {
        std::vector<std::string> order;
        for (const auto& child : lounge->Find("TierRow/Row")->Children())
            order.push_back(child->Name() == "Prize" ? "Prize(" + child->Child(0)->Name() + ")" : child->Name());
        return order;
    }
    std::string State(std::string_view path) {
        auto anim = lounge->Find(path)->GetComponent<engine::Animator>();
        // A node without an animator yields a text that matches no state, so the comparison fails
        // with a readable message.
        return anim ? std::string(anim->CurrentState()) : "<no animator>";
    }
};

TEST_F(TollmerePrizeViewsTest, WhereTheCurrentTierSitsInTheRow) {
    struct Case {
        int tiers;
        std::vector<Tier> row;
    };
    // The last tier is final, the one before it third, and those between the first and that one
    // second. Of six tiers, 2 to 4 are second and 5 is third; of three, the only middle tier is
    // third; of two, there is no middle.
    for (const auto& [tiers, row] :
         std::vector<Case>{{2, {Tier::first, Tier::final}},
                           {3, {Tier::first, Tier::third, Tier::final}},
                           {6, {Tier::first, Tier::second, Tier::second, Tier::second, Tier::third, Tier::final}}}) {
        std::vector<Tier> found;
        for (int tier = 1; tier <= tiers; ++tier)
            found.push_back(TollmereTierGroupView::GetTierState(tier, tiers));
        EXPECT_EQ(found, row) << tiers << " tiers";
    }
    EXPECT_EQ(TollmereTierGroupView::GetTierState(9, 6), Tier::final) << "a tier past the end";
}

TEST_F(TollmerePrizeViewsTest, ARowShowsFourBossesWithTheCurrentOneAtTheHeadOfItsPrize) {
    GivePlan({.tier = 1, .tiers = 4});
    MakeAll();
    Bind();
    EXPECT_THAT(SlotStates(), ElementsAre(Slot::Current, Slot::Unreached, Slot::Unreached, Slot::Unreached));
    EXPECT_THAT(RowOrder(), ElementsAre("Prize(First)", "Second", "Third", "Last"));
    // The lounge loads its skin before the row; here there is none, so each slot's icon lookup says so.
    const auto noIcon = [](int tier) {
        return fmt::format("Tollmere: GetBossIcon failed getting bossIcon_{}: the skin is not loaded", tier);
    };
    // The exact list also shows that the icons are asked for once per slot, in row order, from
    // tier 1.
    EXPECT_THAT(ViewErrors(), ElementsAre(noIcon(1), noIcon(2), noIcon(3), noIcon(4)));

    // A plan of six at tier 4: tiers 3 to 6 with tier 4 second, the states from tier 3's place, and tier 3's
    // slot turning done as tier 4's lights up.
    GivePlan({.tier = 4, .tiers = 6});
    controller->onPlanChanged.Raise();
    EXPECT_THAT(SlotStates(), ElementsAre(Slot::Completed, Slot::Current, Slot::Unreached, Slot::Unreached));
    EXPECT_THAT(RowOrder(), ElementsAre("First", "Prize(Second)", "Third", "Last"));
    // Two frames bring the animators into their transitions; the second run below lets tier 4's
    // transition pass on into its resting state.
    RunFrames(2);
    EXPECT_EQ(State("TierRow/Row/First"), "transitionCompleted");
    EXPECT_EQ(State("TierRow/Row/Prize/Second"), "transitionCurrent");
    RunFor(1);
    EXPECT_EQ(State("TierRow/Row/Prize/Second"), "current");

    GivePlan({.tier = 6, .tiers = 6});
    controller->onPlanChanged.Raise();
    RunFor(1);
    // At tier 6 of six the row still holds tiers 3 to 6, as a later start would leave slots empty.
    // The same nodes stay in place and the current tier moves from the second slot to the last.
    EXPECT_THAT(SlotStates(), ElementsAre(Slot::Completed, Slot::Completed, Slot::Completed, Slot::Current));
    EXPECT_THAT(RowOrder(), ElementsAre("First", "Second", "Third", "Prize(Last)"));
    // The pattern accepts missing icons for tiers 1 to 6, so an error of another kind from the
    // views fails here.
    EXPECT_THAT(ViewErrors(),
                Each(MatchesRegex("Tollmere: GetBossIcon failed getting bossIcon_[1-6]: the skin is not loaded")));
}

TEST_F(TollmerePrizeViewsTest, ABeatenBossOpensTheTierScreenWhoseCollectSendsOnce) {
    GivePlan({});
    MakeAll();
    Bind();
    EXPECT_FALSE(ActiveAt("TierCollection/Screen"));
    // The flag tells whether the boss still stands: true leaves the screen shut, false opens it.
    controller->onBossHealthChanged.Raise(true);
    EXPECT_FALSE(ActiveAt("TierCollection/Screen"));
    controller->onBossHealthChanged.Raise(false);
    EXPECT_TRUE(ActiveAt("TierCollection/Screen"));

    auto collect = lounge->Find("TierCollection/Screen/Box/Collect")->GetComponent<engine::ui::Button>();
    collect->Press();
    EXPECT_THAT(comms.sent, ElementsAre("Q6 tier"));
    // The press itself switches the button off, which keeps a second press from sending the
    // collect again.
    EXPECT_FALSE(collect->IsInteractable());
}

TEST_F(TollmerePrizeViewsTest, AWaitingTierComesBeforeTheWaitingPlan) {
    GivePlan({.tierState = "C", .planState = "C"});
    MakeAll();
    Bind();
    // With both waiting, the tier's screen opens and the plan's is held back, so the two never lie
    // over each other here.
    EXPECT_TRUE(ActiveAt("TierCollection/Screen"));
    EXPECT_FALSE(ActiveAt("PlanCollection/Screen"));

    GivePlan({.tierState = "I", .planState = "C"});
    // The tier screen from the first bind is put away by hand, in place of a collection that would
    // have closed it.
    lounge->Find("TierCollection/Screen")->SetActive(false);
    Bind();
    EXPECT_TRUE(ActiveAt("PlanCollection/Screen"));
    lounge->Find("PlanCollection/Screen/Box/Collect")->GetComponent<engine::ui::Button>()->Press();
    // Tier and plan share the message Q6 and differ in the word after it.
    EXPECT_THAT(comms.sent, ElementsAre("Q6 plan"));
}

TEST_F(TollmerePrizeViewsTest, CollectingDeliversTheGoodsAndClosesAfterTheCloseState) {
    GivePlan({.tierState = "C"});
    MakeAll();
    Bind();
    auto collector = lounge->Find("TierCollection")->GetComponent<TollmereTierCollectionView>();
    // The routine is started directly, without the button. It is still running after 0.3 seconds
    // and has to be over by 2.3.
    auto collection = collector->CollectionRoutine();
    RunFor(0.3);
    EXPECT_FALSE(collection.IsDone());
    RunFor(2);
    EXPECT_TRUE(collection.IsSucceeded());
    EXPECT_FALSE(ActiveAt("TierCollection/Screen"));
}

TEST_F(TollmerePrizeViewsTest, ThePlanPrizeIsLitOnlyWhileThePlanRuns) {
    // Of these four plan states only "I" lights the prize.
    for (const auto& [state, shown] : std::vector<std::pair<std::string, std::string>>{
             {"I", "active"}, {"C", "inactive"}, {"A", "inactive"}, {"L", "inactive"}}) {
        GivePlan({.planState = state});
        // The views are made on the first pass alone; later passes bind the same nodes again, so
        // the prize must also go from lit to unlit.
        if (!lounge->Find("PlanPrize"))
            MakeAll();
        Bind();
        RunFrames(1);
        EXPECT_EQ(State("PlanPrize/Body"), shown) << state;
    }
    controller->onPlanCompleted.Raise();
    RunFrames(1);
    // The last pass left the prize inactive, yet the completion event still plays its transition,
    // which is read one frame after the event.
    EXPECT_EQ(State("PlanPrize/Body"), "transition inactive");
}

} // namespace
} // namespace zuviva
