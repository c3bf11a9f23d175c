/*
 * Drives a coin and gem counter through a headless, simulated application and reads the text it
 * shows while a balance update counts up. The fixture registers the components and an in-memory
 * template source, resets the global Bg state and sets the balances before it instantiates the
 * counter, so the counter starts from known numbers. The test starts overlapping updates through
 * the Bg view and compares the shown amount between frames.
 */
#include "economy/goods/views/CurrencyView.h"

#include "app/GameComponents.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/app/Application.h"
#include "engine/content/ContentSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "tests/support/Journey.h"

#include <gmock/gmock.h>

#include <map>

namespace zuviva {
namespace {

/// A counter of coins and gems, as a reward popup's header draws it.
class TestContent final : public engine::ContentSource {
public:
    std::optional<std::string> Read(std::string_view path) const override {
        // Any path other than the one List names yields nullopt, so this source answers for a
        // single template.
        return path == "test/currency/counter.xml" ? std::optional<std::string>(R"(
<Node name="Counter" size="400 60">
  <CurrencyView _coinsText="#Coins" _coinsImage="#Coins" _gemsText="#Gems" _gemsImage="#Gems" _tweenDuration="0.8"/>
  <Node name="Coins" size="200 60"><Text style="amount"/></Node>
  <Node name="Gems" size="200 60"><Text style="amount"/></Node>
</Node>)")
                                                   : std::nullopt;
    }
    std::vector<std::string> List() const override { return {"test/currency/counter.xml"}; }
    std::string Label() const override { return "currency test content"; }
};

class CurrencyViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "currency", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        RegisterGameComponents();
        app->Library().AddSource(std::make_shared<TestContent>());
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/currency/" + test->name());
        Bg::Destroy();
        Bg::M().player->SetBalance(5'000);
        // The displayed balance differs from the stored 5,000, so the opening text tells which of
        // the two the counter reads.
        Bg::M().player->DisplayedCoinsBalance = 1'000;
        counter = app->Library().Instantiate("test/currency/counter");
    }
    // The counter goes first and one more frame runs while the application still exists. The
    // journey was built on the application, so it is released before it.
    void TearDown() override {
        counter->Destroy();
        journey->RunFrames(1);
        journey.reset();
        app.reset();
        Bg::Destroy();
    }
    std::string Coins() const { return counter->Find("Coins")->GetComponent<engine::ui::Text>()->Value(); }
    // Removes the thousands separators before parsing. With them left in, stoll would stop at the
    // comma and read "1,000" as 1.
    std::int64_t CoinsShown() const {
        std::string digits = Coins();
        std::erase(digits, ',');
        return std::stoll(digits);
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    engine::Ref<engine::Node> counter;
};

TEST_F(CurrencyViewTest, CountsUpAsTheDisplayedBalanceMovesAndAnOverlappingUpdateGoesOnFromTheScreen) {
    journey->RunFrames(1);
    EXPECT_EQ(Coins(), "1,000") << "a counter starts at the displayed balance";

    std::ignore = Bg::V().UpdateCoinsBalanceView(3'000);
    // Half of the template's 0.8 second tween, so the count from 1,000 to 3,000 is under way. The
    // strict bounds below leave the shape of the tween open.
    journey->Wait(engine::Seconds(0.4));
    const std::int64_t midway = CoinsShown();
    EXPECT_GT(midway, 1'000);
    EXPECT_LT(midway, 3'000);
    // A second coin lands while the counter still counts: it never jumps back to the stored value.
    auto second = Bg::V().UpdateCoinsBalanceView(5'000);
    journey->RunFrames(1);
    // A restart from the stored or the earlier displayed balance could show less than midway, so
    // the first frame after the second update is the one to compare.
    EXPECT_GE(CoinsShown(), midway);
    journey->WaitUntil([&] { return second.IsDone(); }, "the second count");
    EXPECT_EQ(Coins(), "5,000");
    EXPECT_EQ(Bg::M().player->DisplayedCoinsBalance, 5'000);
}

} // namespace
} // namespace zuviva
