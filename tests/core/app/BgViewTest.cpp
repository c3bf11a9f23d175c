/*
 * Covers the choice of a board look from an id, the coin counters that follow the displayed
 * balance, and the moving of service addresses to another host. The balance test drives a real
 * component through a headless, simulated application, while the other two call one function on
 * plain values and compare the result. The two tests of the view end with Bg::Destroy, so that no
 * shared state passes on to the next test.
 */
#include <gmock/gmock.h>

#include "app/GameComponents.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/startup/BgInitParams.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "progression/goods/UICoinsView.h"
#include "tests/support/Journey.h"

namespace zuviva {
namespace {

TEST(BgViewTest, ABoardIdOutsideTheLooksFallsBackToTheFirstBoard) {
    struct Case {
        std::optional<int> boardId;
        int resolved;
    };
    std::vector<std::string> errors;
    // The hook keeps a reference to the local vector, so it has to be replaced by an empty one
    // before the test returns.
    engine::SetLogHook([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(line);
    });
    // With 3 looks the valid ids are 1 to 3. Ids 0, 4 and 99 resolve to 1 and log an error, while
    // a missing id also resolves to 1 but logs nothing.
    for (const Case& c : {Case{std::nullopt, 1}, Case{1, 1}, Case{3, 3}, Case{0, 1}, Case{4, 1}, Case{99, 1}})
        EXPECT_EQ(BgView::ResolveBoardId(c.boardId, 3), c.resolved) << c.boardId.value_or(-1);
    engine::SetLogHook({});
    EXPECT_THAT(errors,
                testing::ElementsAre(testing::HasSubstr("Could not find board visual settings for board id 0"),
                                     testing::HasSubstr("Could not find board visual settings for board id 4"),
                                     testing::HasSubstr("Could not find board visual settings for board id 99")))
        << "only an id without a look is reported";
    Bg::Destroy();
}

TEST(BgViewTest, BalanceUpdatesReachTheEnabledCountersButNeverShowMoreThanThePlayerOwns) {
    auto app = std::make_unique<engine::Application>(engine::ApplicationOptions{
        .window = {.title = "balance", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
    RegisterGameComponents();
    {
        // The inner scope ends the journey before Bg and the application it runs on are destroyed.
        engine::Journey journey(*app, "balance", ::testing::TempDir() + "journeys/balance");
        auto& player = *Bg::M().player;
        player.SetBalance(1000);
        // A displayed balance below the 1000 owned shows which of the two the counter reads.
        player.DisplayedCoinsBalance = 400;
        auto node = engine::Node::Create("Counter");
        engine::Ref<UICoinsView> counter = node->AddComponent<UICoinsView>();
        journey.RunFrames(1);
        ASSERT_EQ(Bg::V().BalanceViews().size(), 1u);
        EXPECT_EQ(counter->Shown(), 400) << "an enabled counter shows the displayed balance";

        // 1500 is over the 1000 owned, so the displayed balance is cut to 1000 while the counter
        // keeps its 400.
        auto above = Bg::V().UpdateCoinsBalanceView(1500);
        journey.WaitUntil([&] { return above.IsDone(); }, "the update above the balance");
        EXPECT_EQ(counter->Shown(), 400) << "more than the player owns is never shown";
        EXPECT_EQ(player.DisplayedCoinsBalance, 1000)
            << "nor kept as the displayed balance, which the next counter shown would read";

        // Back to 400, so that adding 600 lands exactly on the 1000 owned and the limit plays no
        // part.
        player.DisplayedCoinsBalance = 400;
        auto up = Bg::V().AddToCoinsBalanceView(600);
        // Two frames start the count without finishing it, so the value lies strictly between 400
        // and 1000.
        journey.RunFrames(2);
        EXPECT_GT(counter->Shown(), 400);
        EXPECT_LT(counter->Shown(), 1000) << "the counter counts up rather than jumping";
        journey.WaitUntil([&] { return up.IsDone(); }, "the count");
        EXPECT_EQ(counter->Shown(), 1000);
        EXPECT_EQ(player.DisplayedCoinsBalance, 1000);

        auto gems = Bg::V().UpdateGemsBalanceView(0);
        journey.WaitUntil([&] { return gems.IsDone(); }, "the gems update");
        EXPECT_EQ(counter->Shown(), 1000) << "a coin counter lets gems pass";

        node->SetActive(false);
        EXPECT_TRUE(Bg::V().BalanceViews().empty()) << "a disabled counter leaves the list";
        node->Destroy();
        journey.RunFrames(1);
    }
    Bg::Destroy();
    app.reset();
}

TEST(BgInitParamsTest, ServicesMoveEveryAddressToTheGivenHostAndKeepTheirPaths) {
    InitParams params;
    params.urls.prod.xmlConfig = "http://127.0.0.1:9980/";
    params.urls.prod.imsApi = "http://127.0.0.1:9980/rest/";
    params.urls.qa.errorLogger = "https://old.example:1/rest/errorLog";
    params.contactUs._prod = "http://127.0.0.1:9980/support";
    params.urls.dev.CdnBase = "";
    // Scheme, host and port are replaced and the path is kept, so the https address on port 1 also
    // ends up on plain http at port 4000.
    RebaseServices(params, "http://localhost:4000");
    EXPECT_EQ(params.urls.prod.xmlConfig, "http://localhost:4000/");
    EXPECT_EQ(params.urls.prod.imsApi, "http://localhost:4000/rest/");
    EXPECT_EQ(params.urls.qa.errorLogger, "http://localhost:4000/rest/errorLog");
    EXPECT_EQ(params.contactUs._prod, "http://localhost:4000/support");
    EXPECT_EQ(params.urls.dev.CdnBase, "") << "an address left empty stays empty";
}

} // namespace
} // namespace zuviva
