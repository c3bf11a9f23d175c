/*
 * Checks the mini-game model's own rules without a controller: revive prices, stages, cool-down,
 * badge, gem balances and prize lists. Most tests change a model private to the test and collect
 * the events it raises, then compare them in order. The gem view and the held-gems keeper are
 * shared by the whole process, so whoever sets them must put them back.
 */
#include "features/minigames/models/MiniGameModel.h"

#include "economy/goods/IMSGoodsList.h"
#include "economy/goods/framework/QuorvaleGoodsParamsParser.h"
#include "features/minigames/InstallMiniGames.h"
#include "progression/goods/HeldGems.h"
#include "tests/comms/models/ModelsFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using ::testing::ElementsAre;

class MiniGameModelTest : public ModelsFixture {
protected:
    void TearDown() override {
        // The view is static and the tests install lambdas that refer to their local vectors. Left
        // in place, it would write to a destroyed vector in a later test.
        MiniGameModel::SetGemsBalanceView({});
        ModelsFixture::TearDown();
    }
    // Wraps the goods in a made-up message so that the real parser reads them. An entry is kind,
    // quantity and, where it has one, id: {BF,2,41} is two of id 41.
    static QuorvaleGoodsList Goods(std::string_view text) {
        const auto message = Message(std::string("ZZ{") + std::string(text) + "}");
        return QuorvaleGoodsParamsParser::ParseGoodsList(Block(message), GoodsGeneration::Older);
    }
    MiniGameModel model;
};

// The price sits at index size - left, the number of revives used. With three prices, 3 left gives
// index 0 and 10, and 2 left gives index 1 and 20. None left gives index 3, past the end, and 5
// left of 2 gives -3; both return -1, as does an empty list.
TEST_F(MiniGameModelTest, PricesTheNextReviveByTheRevivesUsed) {
    struct Case {
        std::vector<int> costs;
        int left;
        int expected;
    };
    for (const auto& [costs, left, expected] : std::vector<Case>{
             {{10, 20, 40}, 3, 10},
             {{10, 20, 40}, 2, 20},
             {{10, 20, 40}, 0, -1},
             {{}, 1, -1},
             {{10, 20}, 5, -1},
         }) {
        model.ReviveCostList = costs;
        model.RevivesLeft = left;
        EXPECT_EQ(model.GetRevivalCost(), expected) << left;
    }
}

TEST_F(MiniGameModelTest, MovesTheHighestStageOnlyForward) {
    std::vector<int> raised;
    model.onCurrentStageChanged.Subscribe(owner, [&](int stage) { raised.push_back(stage); });
    model.StagesAmount = 3;
    // Stages count from 0, so stage 2 of 3 is the last. Stepping back to 1 lowers the current
    // stage and raises the event again, but the highest stage reached stays at 2.
    model.AddToCurrentStage(2);
    EXPECT_EQ(model.MaxStageReached, 2);
    EXPECT_TRUE(model.IsLastStage());
    model.AddToCurrentStage(-1);
    EXPECT_EQ(model.CurrentStage, 1);
    EXPECT_EQ(model.MaxStageReached, 2);
    EXPECT_THAT(raised, ElementsAre(2, 1));
}

TEST_F(MiniGameModelTest, CoolsDownUntilTheSecondItEnds) {
    int changes = 0;
    model.onCoolDownEndChange.Subscribe(owner, [&] { ++changes; });
    const auto now = MiniGameModel::UnixTimestamp();
    // Setting the same end twice raises one event, as only a changed value is reported. The end
    // second itself is already outside the cool-down: an end of now + 1 holds until the clock has
    // moved one second, then equals the current time and stops counting.
    model.SetCooldownEndDate(now);
    model.SetCooldownEndDate(now);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(model.IsInCoolDown());
    model.SetCooldownEndDate(now + 1);
    EXPECT_TRUE(model.IsInCoolDown());
    clock->Advance(engine::Seconds(1));
    EXPECT_FALSE(model.IsInCoolDown());
}

// The badge needs tickets as well as a fee they cover: 0 against 0 shows nothing, 3 against 3
// shows 1, and 3 against 4 shows nothing.
TEST_F(MiniGameModelTest, ShowsTheTicketBadgeWhenAnEntryCanBePaid) {
    EXPECT_EQ(model.indicatorCount(), 0);
    model.MainCurrency.balance = 3;
    model.MainCurrency.entryFeeThreshold = 3;
    EXPECT_EQ(model.indicatorCount(), 1);
    EXPECT_TRUE(model.MainCurrency.isSufficientBalance());
    model.MainCurrency.entryFeeThreshold = 4;
    EXPECT_EQ(model.indicatorCount(), 0);

    int raised = 0;
    model.onCurrencyAmountChanged().Subscribe(owner, [&] { ++raised; });
    model.UpdateMainCurrencyBalance(7);
    EXPECT_EQ(model.currencyAmount(), 7);
    EXPECT_EQ(raised, 1);
}

TEST_F(MiniGameModelTest, ReportsEveryGemBalanceAndShowsItWhenAsked) {
    std::vector<std::pair<std::int64_t, std::int64_t>> changes;
    std::vector<std::int64_t> shown;
    model.onItemCurrencyBalanceChanged.Subscribe(
        owner, [&](std::int64_t before, std::int64_t after) { changes.emplace_back(before, after); });
    MiniGameModel::SetGemsBalanceView([&](std::int64_t balance) { shown.push_back(balance); });

    // The change event is raised on every update, even from 30 to 30, with the balance before and
    // after. The view is called only when the flag is true, and AddToItemCurrency leaves it out by
    // default, so only the first 30 is shown.
    model.UpdateItemCurrencyBalance(30, true);
    model.UpdateItemCurrencyBalance(30, false);
    model.AddToItemCurrency(5);
    EXPECT_THAT(changes,
                ElementsAre(std::pair<std::int64_t, std::int64_t>{0, 30}, std::pair<std::int64_t, std::int64_t>{30, 30},
                            std::pair<std::int64_t, std::int64_t>{30, 35}));
    EXPECT_THAT(shown, ElementsAre(30));
}

// The gems that the areas hold and give are the process's plan's, once the mini-games have registered: a gift shows
// on the counters only when asked.
TEST_F(MiniGameModelTest, TheHeldGemsAreThePlansGems) {
    // Registering replaces the keeper for the whole process, so the former one is kept here and
    // put back at the end.
    const auto former = HeldGems::Keeper();
    RegisterMiniGames();
    auto& plan = *MiniGameModel::Instance();
    std::vector<std::int64_t> shown;
    MiniGameModel::SetGemsBalanceView([&](std::int64_t balance) { shown.push_back(balance); });
    // The plan is shared by the process and may already hold gems, so the test measures from this
    // balance and restores it afterwards.
    const auto before = plan.SecondaryItemCurrency.balance;
    // The 7 gems are added silently and the 3 ask to be shown, so the view is called once, with
    // the full balance and not the gift.
    HeldGems::Add(7);
    HeldGems::Add(3, true);
    EXPECT_EQ(plan.SecondaryItemCurrency.balance, before + 10);
    EXPECT_EQ(HeldGems::Balance(), before + 10);
    EXPECT_THAT(shown, ElementsAre(before + 10));
    plan.UpdateItemCurrencyBalance(before, false);
    HeldGems::Keeper() = former;
}

// The id of a BF good decides what the placeholder is: 40 is a failure, 41 skips a level, 42
// collects all. Only the first good of a list is looked at, so {C,5},{BF,1,40} is no placeholder,
// and an empty list answers false to every question.
TEST_F(MiniGameModelTest, KeepsPrizeListsAndTellsPlaceholdersApart) {
    int goodsChanged = 0;
    model.onGoodsChanged.Subscribe(owner, [&] { ++goodsChanged; });
    model.SetGoods(Goods("{{BF,2,41},{C,500}}"), {Goods("{{BF,1,40}}"), Goods("{{BF,1,42}}"), Goods("{{C,5}}")});
    EXPECT_EQ(goodsChanged, 1);
    EXPECT_TRUE(MiniGameGoodsUtilities::IsSkipLevelItem(model.NextStageWonGoods));
    EXPECT_EQ(model.NextStageWonGoods.Goods.front()->Quantity, 2);

    struct Case {
        // A reference, so the lists must be named locals or model members; a temporary would be
        // gone before the loop body ran.
        const QuorvaleGoodsList& goods;
        bool fake, fail, skip, all;
    };
    const QuorvaleGoodsList empty(GoodsGeneration::Older);
    const auto later = Goods("{{C,5},{BF,1,40}}");
    for (const auto& [goods, fake, fail, skip, all] : std::vector<Case>{
             {model.NextStageOtherGoods[0], true, true, false, false},
             {model.NextStageOtherGoods[1], true, false, false, true},
             {model.NextStageOtherGoods[2], false, false, false, false},
             {later, false, false, false, false},
             {empty, false, false, false, false},
         }) {
        EXPECT_EQ(MiniGameGoodsUtilities::IsFakeItem(goods), fake);
        EXPECT_EQ(MiniGameGoodsUtilities::IsFakeFailItem(goods), fail);
        EXPECT_EQ(MiniGameGoodsUtilities::IsSkipLevelItem(goods), skip);
        EXPECT_EQ(MiniGameGoodsUtilities::IsCollectAllItem(goods), all);
    }

    std::vector<std::size_t> tiers;
    model.onTierGoodsChanged.Subscribe(owner,
                                       [&](const QuorvaleGoodsList& goods) { tiers.push_back(goods.Goods.size()); });
    // The event carries the new list. GemsValue counts only the gem entry: 3, not the 100 coins or
    // the ticket.
    model.UpdateTierGoods(Goods("{{C,100},{G,3},{T,1}}"));
    EXPECT_THAT(tiers, ElementsAre(3u));
    EXPECT_EQ(model.TierGoods.ToIMSGoodsList().GemsValue(), 3);
}

TEST_F(MiniGameModelTest, StartsEmptyAndStaysOneForTheProcess) {
    EXPECT_EQ(&MiniGameModel::Instance(), &MiniGameModel::Instance());
    EXPECT_EQ(model.TierGoods.Generation(), GoodsGeneration::Older);
    EXPECT_FALSE(model.ActivePlan);
    EXPECT_TRUE(model.State.empty());
    // A new model counts as active even though its ActivePlan flag is false, so the two must not
    // be used for each other.
    EXPECT_TRUE(model.CheckIfActive());
    model.PlanId = 17;
    EXPECT_EQ(model.AssetIndex(), "17");
    std::vector<std::string> states;
    model.onStateChanged.Subscribe(owner, [&](const std::string& state) { states.push_back(state); });
    // The state event passes the new state as text, and the constant's text is the single letter
    // the replies use.
    model.SetState(std::string(MiniGameModel::MINIGAME_STATE_DISQUALIFIED));
    EXPECT_THAT(states, ElementsAre("D"));
    EXPECT_EQ(static_cast<int>(MiniGameModel::UserAction::PAY_WITH_GEMS), 71);
}

} // namespace
} // namespace zuviva
