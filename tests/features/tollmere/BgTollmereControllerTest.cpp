/*
 * Runs the app's own controller through its public calls and checks what each leaves behind in the
 * plan, the models held by Bg, the error list and the credited goods. Every test starts from a
 * controller that SetUp has given an empty plan and an unfinished prison term. The host services
 * handed to it point back into the fixture, so balance and goods credited by the controller land
 * in fields the tests read. Tests that need the full wiring or the recorded requests make a second
 * controller of their own and destroy it before they return.
 */
#include "features/tollmere/controllers/BgTollmereController.h"

#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/lobby/TableModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "dormant/featurehost/QuorvaleTollmereController.h"
#include "economy/goods/IMSGoodsList.h"
#include "economy/offers/PromotionPopup.h"
#include "engine/async/Waits.h"
#include "engine/ui/controls/Selectable.h"
#include "features/framework/views/FeatureHostViews.h"
#include "features/tollmere/comms/TollmereCommands.h"
#include "features/tollmere/models/TollmereModels.h"
#include "tests/features/framework/views/FeatureViewsFixture.h"
#include "tests/features/tollmere/TollmereFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

/// The app's controller without the app: its goods hooks, the prison's bonus and the tables it covers.
class BgTollmereControllerTest : public TollmereFixture {
protected:
    // The plan has to exist before its progress can be attached, because the progress hangs off
    // activePlan(). The prison end, read as Unix seconds, lies in 2033, so the controller counts
    // as in prison until a test frees it.
    void SetUp() override {
        TollmereFixture::SetUp();
        app = engine::Object::Create<BgTollmereController>(BgTollmereController::Hooks{.hostServices = Services()});
        app->UpdatePlan(std::make_shared<TollmerePlanModel>());
        app->activePlan()->progress = std::make_shared<TollmereProgressModel>();
        app->activePlan()->progress->prisonEndDate = 2'000'000'000;
    }
    // The controller goes before the base fixture does, since its services call into fixture
    // members. The base then still runs a frame in which the stopped countdowns are heard.
    void TearDown() override {
        app->Destroy();
        app.reset();
        TollmereFixture::TearDown();
    }

    static std::shared_ptr<TableModel> Table(int id, std::int64_t bet) {
        auto table = std::make_shared<TableModel>();
        table->id = id;
        table->bet = bet;
        return table;
    }

    std::shared_ptr<BgTollmereController> app;
};

TEST_F(BgTollmereControllerTest, BoughtRollsAndGemsJoinThePlanAndOnlyAFirstPrisonBreakFrees) {
    IMSGoodsList goods;
    // The two MR rows add up, 3 + 2 = 5, while the C row between them adds nothing to the rolls.
    // The gems come from their own list and leave the rolls alone.
    goods.Items = {{"MR", -1, 3, 0}, {"C", -1, 500, 0}, {"MR", -1, 2, 0}};
    goods.Gems = Gems(7, 0);
    app->TryUpdateDicesAmountFromGoods(&goods);
    app->TryUpdateGemsAmountFromGoods(&goods);
    EXPECT_EQ(app->currentDicesAmount(), 5);
    EXPECT_EQ(app->gemBalance(), 7);

    // Only the first item decides. Here PB stands second, so the call answers false and the prison
    // term stays; the next list has it first and ends the term.
    IMSGoodsList later;
    later.Items = {{"C", -1, 1, 0}, {"PB", -1, 1, 0}};
    EXPECT_FALSE(app->TryGetOutOfTollmereJail(later));
    EXPECT_TRUE(app->isInPrison());
    IMSGoodsList first;
    first.Items = {{"PB", -1, 1, 0}};
    EXPECT_TRUE(app->TryGetOutOfTollmereJail(first));
    EXPECT_FALSE(app->isInPrison());
}

TEST_F(BgTollmereControllerTest, ATableTakesTheFirstConfigurationThatListsItWithinItsBets) {
    EXPECT_FALSE(app->GetTableConfig(*Table(1, 100))) << "no configurations yet";
    // Three rows are tried in order: table 7 for bets of 0 to 1000 at factor 2, table -1 for the
    // same bets at 1.5, and an empty table list for 1001 to 9000 at 3. The cases show that both -1
    // and an empty list admit a table that is not named.
    app->OnConfigDataReceived(std::make_shared<TablePlanConfigModel>(BaseFeatureParser::ParseTablePlanConfig(
        Message("Q3{0,1,{{0,1000,{7},2,{{1,0,5}},0},{0,1000,{-1},1.5,{},0},{1001,9000,{},3,{},0}}}"), "test")));
    struct Case {
        int id;
        std::int64_t bet;
        std::optional<float> factor;
    };
    // Table 7 at 500 fits the first two rows and takes the first, 2. Table 8 at 500 is passed over
    // by the first row and gets 1.5; at 5000 only the third row's range fits, giving 3; 10000 lies
    // above every range, so there is no configuration at all.
    for (const auto& [id, bet, factor] :
         std::vector<Case>{{7, 500, 2.0f}, {8, 500, 1.5f}, {8, 5000, 3.0f}, {8, 10000, std::nullopt}}) {
        const auto config = app->GetTableConfig(*Table(id, bet));
        ASSERT_EQ(config.has_value(), factor.has_value()) << "table " << id << " at " << bet;
        if (config)
            EXPECT_FLOAT_EQ(config->itemsFactor, *factor) << "table " << id << " at " << bet;
    }
}

TEST_F(BgTollmereControllerTest, OnlyATableWhoseConfigurationHasAGameEventFillsTheBarAndANineItemAwardMarksNothing) {
    // A fresh controller, whose requests are noted, hears an award without its marks: it asks for what it lacks.
    std::vector<std::string> sent;
    const auto send = [&sent](const MMessage& message) {
        sent.push_back(message.Code());
        return true;
    };
    auto fresh = engine::Object::Create<BgTollmereController>(
        BgTollmereController::Hooks{.send = send, .hostServices = Services()});
    fresh->Initialize();
    // Each award replaces the marks through the controller's own wiring.
    fresh->OnAwardDataReceived(TollmereParser::ParseAwardItemsCommand(Message("Q2{1,0,1,0,20,0,0,g,0,{12,7}}")));
    // These marks come from the tenth item, {12,7}. Their order carries no meaning, hence the
    // unordered match.
    EXPECT_THAT(Bg::M().Get<ZuvivaTollmereModel>()->TollmereMarkedTiles, ::testing::UnorderedElementsAre("12", "7"));
    // This award stops at nine items, so the marks of the award before it must be cleared, not
    // kept.
    fresh->OnAwardDataReceived(TollmereParser::ParseAwardItemsCommand(Message("Q2{1,0,-1,2,20,7,0,g,3}")));
    EXPECT_THAT(Bg::M().Get<ZuvivaTollmereModel>()->TollmereMarkedTiles, ::testing::IsEmpty());
    // Neither a configuration nor a plan has been delivered up to here, and the pair Q3, Q1
    // appears twice, in that order.
    EXPECT_THAT(sent, ::testing::ElementsAre("Q3", "Q1", "Q3", "Q1"));

    // Table 7's row carries the event {1,0,5}, whose last number is the item value expected below.
    // Table 8 has a row with no event and table 9 has no row, which are two separate failures with
    // their own messages.
    fresh->OnConfigDataReceived(std::make_shared<TablePlanConfigModel>(BaseFeatureParser::ParseTablePlanConfig(
        Message("Q3{0,1,{{0,1000,{7},2,{{1,0,5}},0},{0,1000,{8},1.5,{},0}}}"), "test")));
    // The bar is set for the table selected in the lobby, which is known there by id only, so all
    // three tables must be in a room first.
    auto room = std::make_shared<RoomModel>();
    room->tables = {Table(7, 500), Table(8, 500), Table(9, 500)};
    Bg::M().lobby->SetRooms(std::vector<RoomPtr>{room});
    struct Case {
        int table;
        bool supported;
        std::string error;
    };
    // Table 7 comes first on purpose of the check: it turns the support flag on, so the next case
    // shows that the flag is turned off again and not just left at its default.
    for (const auto& [table, supported, error] :
         std::vector<Case>{{7, true, ""},
                           {8, false, "could not tollmere in game item value for table Id: 8"},
                           {9, false, "could not get tollmere table config for table id: 9"}}) {
        // Cleared for each case, so that a message from the table before cannot satisfy this one.
        errors.clear();
        Bg::M().lobby->SelectedTableId = table;
        fresh->SetInGameProgressBarState();
        EXPECT_EQ(Bg::M().Get<ZuvivaTollmereModel>()->TableSupportsTollmere, supported) << "table " << table;
        if (supported)
            EXPECT_EQ(Bg::M().Get<ZuvivaTollmereModel>()->InGameItemValue, 5);
        else
            EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr(error))) << "table " << table;
    }
    // The controller is destroyed while the models it writes to still exist; Bg goes after it.
    fresh->Destroy();
    Bg::Destroy();
}

TEST_F(BgTollmereControllerTest, TheFrameworksControllerIsMadeOnceOnly) {
    // SetUp has already made a controller, so this call must log its complaint and leave
    // Instance() answering with that same one.
    QuorvaleTollmereController::Initialize({}, "http://ims", "http://rest");
    EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr(
                            "The Quorvale Tollmere controller has already been initialized, and cannot be "
                            "initialized again.")));
    EXPECT_EQ(BaseTollmereController::Instance(), app);
}

TEST_F(BgTollmereControllerTest, APurchaseInTheLoungeReplacesItsOfferWithTheSuccessViewAndItsGoods) {
    engine::RegisterComponent<FeaturePurchaseSuccessfullView>("FeaturePurchaseSuccessfullView");
    auto lounge = engine::Node::Create("Lounge", canvas);
    auto offer = engine::Node::Create("Offer", lounge);
    offer->AddComponent<PromotionPopup>();
    auto success = engine::Node::Create("Success", lounge);
    auto container = engine::Node::Create("Container", success);
    // Starts hidden, so that finding it active at the end proves the purchase opened it.
    container->SetActive(false);
    auto goodsRoot = engine::Node::Create("Goods", container);
    auto accept = engine::Node::Create("Accept", container)->AddComponent<engine::ui::Button>();
    auto view = success->AddComponent<FeaturePurchaseSuccessfullView>();
    // The view is put together by hand here, so the fields it works with are bound one by one.
    // They must be set before the purchase makes the view show itself.
    BindField(*view.Lock(), "_container", "#X", container);
    BindField(*view.Lock(), "_goodsContainer", "#X", goodsRoot);
    BindField(*view.Lock(), "_accept", "#X", accept->GetNode());
    app->AdoptPopup(lounge);

    IMSGoodsList goods;
    goods.Coins = {Coins(2500, 0)};
    app->OnPurchaseSuccessful(goods);
    // The offer is looked at after a frame has passed. Its reference turns false once the node is
    // destroyed, which is what the check relies on.
    RunFrames(1);
    EXPECT_FALSE(offer) << "the offer the purchase came from is gone";
    EXPECT_TRUE(container->ActiveSelf());
    EXPECT_EQ(goodsRoot->ChildCount(), 1U) << "the goods are shown";
}

TEST_F(BgTollmereControllerTest, TheIconLoadsOnlyForAPlanThatNamesASafePath) {
    int calls = 0;
    const auto count = [&calls](std::shared_ptr<const engine::Sprite>) { ++calls; };
    // Three attempts, none of which may reach the callback: a plan without paths, a plan with an
    // empty icon path, and a path that climbs out of its folder with "..". Only the last is
    // checked for a logged error.
    app->LoadTollmereIcon(count);
    app->activePlan()->assetPaths = AssetsPaths{.loungePath = "lounge.bundle", .iconImagePath = ""};
    app->LoadTollmereIcon(count);
    app->activePlan()->assetPaths->iconImagePath = "../../etc/icon.png";
    app->LoadTollmereIcon(count);
    RunFrames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr("unsafe bundle path: ../../etc/icon.png")));
}

/// A gumball machine whose prize takes as long as its lounge stays.
class EndlessGacha final : public engine::Component, public IGacha {
public:
    void Init(std::shared_ptr<IBaseFeature>, std::vector<ChestGoods>, std::function<void()>, std::function<void()>,
              bool, bool) override {}
    // Waits frame by frame until the test sets `ends`. The wait is tied to the component's destroy
    // token, so destroying the lounge breaks it off even though `ends` is still false.
    engine::Task<> OpenPrize(int, GoodsListPtr) override {
        while (!ends)
            co_await engine::NextFrame(DestroyToken());
    }
    void Close() override {}
    bool ends = false;
};

TEST_F(BgTollmereControllerTest, AGumballPrizeIsCreditedOnceWhetherItsMachineFinishesOrItsLoungeGoes) {
    auto goods = std::make_shared<QuorvaleGoodsList>(GoodsGeneration::Current);
    goods->Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Coins, 1500, -1));
    // Both ways out run through the same checks, and the records are emptied at the start of each
    // pass so the second does not count the first one's coins.
    for (const bool loungeGoes : {false, true}) {
        SCOPED_TRACE(loungeGoes ? "the lounge goes" : "the machine finishes");
        credited.clear();
        balance = 0;
        auto lounge = engine::Node::Create("Lounge", canvas);
        auto gacha = engine::Node::Create("Gacha", lounge)->AddComponent<EndlessGacha>();
        app->AdoptPopup(lounge);
        auto prize = app->OpenGachaPrize(3, goods);
        RunFrames(2);
        EXPECT_TRUE(credited.empty()) << "nothing is credited while the capsule is on its way";
        if (loungeGoes)
            lounge->Destroy();
        else
            gacha->ends = true;
        RunFrames(2);
        // The balance and the goods list are fed by two different hooks. A prize credited both at
        // the finish and at the destruction would show as 3000 and as two entries.
        EXPECT_EQ(balance, 1500);
        EXPECT_EQ(credited.size(), 1U);
        // In the second pass the lounge is already gone and Lock() gives nothing; in the first it
        // must be removed here, before the next pass builds another.
        if (auto live = lounge.Lock())
            live->Destroy();
        RunFrames(1);
    }
}

} // namespace
} // namespace zuviva
