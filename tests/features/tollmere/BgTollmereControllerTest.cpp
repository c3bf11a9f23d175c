#include "features/tollmere/controllers/BgTollmereController.h"

#include "comms/models/lobby/TableModel.h"
#include "economy/goods/IMSGoodsList.h"
#include "features/tollmere/comms/TollmereCommands.h"
#include "features/tollmere/controllers/QuorvaleTollmereController.h"
#include "tests/features/tollmere/TollmereFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

/// The app's controller without the app: its goods hooks, the prison's bonus and the tables it covers.
class BgTollmereControllerTest : public TollmereFixture {
protected:
    void SetUp() override {
        TollmereFixture::SetUp();
        app = engine::Object::Create<BgTollmereController>(BgTollmereController::Hooks{});
        app->UpdatePlan(std::make_shared<TollmerePlanModel>());
        app->activePlan()->progress = std::make_shared<TollmereProgressModel>();
        app->activePlan()->progress->prisonEndDate = 2'000'000'000;
    }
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
    goods.Items = {{"MR", -1, 3, 0}, {"C", -1, 500, 0}, {"MR", -1, 2, 0}};
    goods.Gems = Gems(7, 0);
    app->TryUpdateDicesAmountFromGoods(&goods);
    app->TryUpdateGemsAmountFromGoods(&goods);
    EXPECT_EQ(app->currentDicesAmount(), 5);
    EXPECT_EQ(app->gemBalance(), 7);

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
    app->OnConfigDataReceived(std::make_shared<TablePlanConfigModel>(BaseFeatureParser::ParseTablePlanConfig(
        Message("Q3{0,1,{{0,1000,{7},2,{{1,0,5}},0},{0,1000,{-1},1.5,{},0},{1001,9000,{},3,{},0}}}"), "test")));
    struct Case {
        int id;
        std::int64_t bet;
        std::optional<float> factor;
    };
    for (const auto& [id, bet, factor] :
         std::vector<Case>{{7, 500, 2.0f}, {8, 500, 1.5f}, {8, 5000, 3.0f}, {8, 10000, std::nullopt}}) {
        const auto config = app->GetTableConfig(*Table(id, bet));
        ASSERT_EQ(config.has_value(), factor.has_value()) << "table " << id << " at " << bet;
        if (config)
            EXPECT_FLOAT_EQ(config->itemsFactor, *factor) << "table " << id << " at " << bet;
    }
}

TEST_F(BgTollmereControllerTest, TheFrameworksControllerIsMadeOnceOnly) {
    QuorvaleTollmereController::Initialize({}, "http://ims", "http://rest");
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr(
                            "The Quorvale Tollmere controller has already been initialized, and cannot be "
                            "initialized again.")));
    EXPECT_EQ(BaseTollmereController::Instance(), app);
}

} // namespace
} // namespace zuviva
