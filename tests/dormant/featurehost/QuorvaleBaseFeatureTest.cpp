/*
 * Tests the services a feature host gives its features: text templates, stored values per user,
 * timer and counting texts, goods and coroutines. The host gets its user and goods through
 * `Adapters`, which notes requests and holds back the claim callback, and it writes to a settings
 * store that the tests read directly. Several effects appear only after a frame or some time, so
 * the tests run the scene forward between a call and its check.
 */
#include "dormant/featurehost/QuorvaleBaseFeature.h"

#include "economy/goods/framework/QuorvaleTestGoods.h"
#include "engine/storage/StoredSettings.h"
#include "features/framework/host/adapter/GameAdapterTypes.h"
#include "features/framework/host/support/QuorvaleLocalization.h"
#include "tests/features/framework/host/HostFixture.h"

#include <map>

namespace zuviva {
namespace {

using testing::ElementsAre;

/// The host's user and goods as a framework host would give them: the goods are claimed when the test says.
class Adapters final : public IGeneralGameAdapter, public IGoodsGameAdapter {
public:
    std::string GetLoginToken() override { return {}; }
    std::string GetCdnBasePath() override { return {}; }
    void Relogin() override {}
    void InitializePlayerAvatar(const engine::Ref<engine::Node>&) override {}
    // Reads `userId` at each call, so a test can switch users while the host lives on.
    QuorvaleFeatureUserData GetUserData() override { return {.ID = userId}; }
    void HideLobby() override {}
    void ShowLobby() override {}
    void ReportEvent(const std::string&, const EventParameters&, std::optional<int>) override {}
    int GetAppStoreID() override { return -1; }

    // Records nothing, so `locations` lists only requests that came with a container node.
    void PopulateGoods(const QuorvaleGoodsList&, GoodsCallback, const std::string& location) override {}
    void PopulateGoods(const QuorvaleGoodsList&, const engine::Ref<engine::Node>&, GoodsCallback,
                       const std::string& location) override {
        locations.push_back(location);
    }
    // Keeps the callback without running it, which leaves a delivery pending until the test calls
    // `claim`.
    void OnGoodsClaimed(const QuorvaleGoodsList&, const engine::Ref<engine::Node>&, std::function<void()> callback,
                        bool playAnimation) override {
        claim = std::move(callback);
    }

    int userId = 7;
    std::vector<std::string> locations;
    std::function<void()> claim;
};

class FrameworkHost final : public QuorvaleBaseFeature {
public:
    using QuorvaleBaseFeature::QuorvaleBaseFeature;
    std::shared_ptr<const FeatureSkin> featureSkin() const override { return {}; }
};

class QuorvaleBaseFeatureTest : public HostFixture {
protected:
    // The host is released before the base fixture is torn down.
    void TearDown() override {
        host.reset();
        HostFixture::TearDown();
    }

    // Adapters and store are declared before the host, whose constructor takes both. The store is
    // passed as a plain pointer, so it has to outlive the host.
    std::shared_ptr<Adapters> adapters = std::make_shared<Adapters>();
    engine::StoredSettings store;
    std::shared_ptr<FrameworkHost> host = std::make_shared<FrameworkHost>(
        adapters, std::weak_ptr<ISoundsGameAdapter>{}, adapters, std::weak_ptr<ICommsGameAdapter>{}, &store);
};

TEST_F(QuorvaleBaseFeatureTest, PlaceholdersTakeTheArgumentsInOrderAndTheTextEndsAfterTheLastOneFilled) {
    const std::string text = "You won {-} coins and {-} gems!";
    EXPECT_EQ(QuorvaleBaseFeature::Format(text, {"5", "2"}), "You won 5 coins and 2 gems!");
    // With one argument for two placeholders the text stops where the second one stood, and "
    // gems!" is lost. With no arguments even the leading "You won " goes.
    EXPECT_EQ(QuorvaleBaseFeature::Format(text, {"5"}), "You won 5 coins and ");
    EXPECT_EQ(QuorvaleBaseFeature::Format(text, {}), "");
    EXPECT_EQ(QuorvaleBaseFeature::Format("{-}", {"a", "b"}), "a") << "surplus arguments are ignored";

    auto label = NewText("Label", text);
    host->LocaliseText(label, "ignored", {"5", "2"});
    EXPECT_EQ(label->Value(), "You won 5 coins and 2 gems!") << "without a controller the text itself is the template";
    // The label no longer holds a placeholder. A call without arguments leaves it alone, although
    // Format with an empty list would return an empty text.
    host->LocaliseText(label, "ignored");
    EXPECT_EQ(label->Value(), "You won 5 coins and 2 gems!");
}

TEST_F(QuorvaleBaseFeatureTest, FlagsAreKeptPerUserAndOnlyAStoredOneIsTrue) {
    host->SaveKeyValue("k", true);
    // The stored key is the user's id, an underscore and the name: user 7 and "k" give "7_k", with
    // 1 for true.
    EXPECT_EQ(store.GetInt("7_k"), 1);
    EXPECT_TRUE(host->LoadKeyValue("k"));
    adapters->userId = 8;
    EXPECT_FALSE(host->LoadKeyValue("k")) << "another user of the device has a flag of their own";
    // Only 1 reads as true, so a stored 2 is still false.
    store.SetInt("8_k", 2);
    EXPECT_FALSE(host->LoadKeyValue("k"));
    host->SaveIntValue("n", 12);
    host->SaveFloatValue("f", 0.5f);
    EXPECT_EQ(host->LoadIntValue("n"), 12);
    EXPECT_FLOAT_EQ(host->LoadFloatValue("f"), 0.5f);
    EXPECT_EQ(host->LoadIntValue("absent"), 0);
}

// Days appear from 86400 seconds on: 90061 is 86400 + 3600 + 60 + 1, hence "1D 01:01:01". Below
// that the hours stay padded to two digits.
TEST_F(QuorvaleBaseFeatureTest, TimerTextsAreWrittenOnceAtTheFramesEndAndNeverBelowASecond) {
    for (const auto& [seconds, shown] : std::map<int, std::string>{
             {3599, "00:59:59"}, {86399, "23:59:59"}, {86400, "1D 00:00:00"}, {90061, "1D 01:01:01"}})
        EXPECT_EQ(QuorvaleBaseFeature::TimerText(seconds), shown);

    auto timer = NewText("Timer", "ends soon");
    // Zero seconds writes nothing, so the earlier text survives the frame.
    host->SetTimerText(timer, 0);
    RunFrames(1);
    EXPECT_EQ(timer->Value(), "ends soon");
    host->SetTimerText(timer, 61);
    // The new text is not there yet; it comes with the frame that follows.
    EXPECT_EQ(timer->Value(), "ends soon");
    RunFrames(1);
    EXPECT_EQ(timer->Value(), "00:01:01");
}

TEST_F(QuorvaleBaseFeatureTest, ACountLastsAtLeastAFifthOfASecondAndEndsOnItsTarget) {
    auto amount = NewText("Amount");
    // The requested duration is 0, yet the count is still under way after 0.1 s and done by 0.25
    // s. The start value is written at once, with the suffix.
    host->CountNumbers(amount, 0, 1234, 0, "", " coins");
    EXPECT_EQ(amount->Value(), "0 coins");
    RunFor(0.1);
    EXPECT_NE(amount->Value(), "1,234 coins");
    RunFor(0.15);
    EXPECT_EQ(amount->Value(), "1,234 coins");
}

TEST_F(QuorvaleBaseFeatureTest, GoodsGoThroughTheGoodsAdapterAndADeliveryWaitsForItsClaim) {
    auto container = engine::Node::Create("Goods", canvas);
    const auto goods = QuorvaleTestGoodsUtils::CreateGoodsFromTestGoods(QuorvaleTestGoodsExtensions::Coins(5));
    // Two enumerators differ only in case, and each must reach the adapter under its exact name. A
    // plain string is passed on unchanged.
    host->PopulateGoods(container, goods, eGoodsPrize::miniJackpot);
    host->PopulateGoods(container, goods, eGoodsPrize::minijackpot);
    host->PopulateGoods(container, goods, std::string("purchaseSuccessful"));
    EXPECT_THAT(adapters->locations, ElementsAre("miniJackpot", "minijackpot", "purchaseSuccessful"));

    auto done = Started(host->DeliverGoods(container, goods));
    // Frames must run before `claim` is called, since it stays empty until the delivery has
    // reached OnGoodsClaimed.
    RunFrames(3);
    EXPECT_FALSE(*done);
    adapters->claim();
    RunFrames(1);
    EXPECT_TRUE(*done);
}

TEST_F(QuorvaleBaseFeatureTest, RoutinesRunOnTheAssistantUntilStopped) {
    auto steps = std::make_shared<int>(0);
    host->StartCoroutine(Counting(steps));
    RunFrames(2);
    EXPECT_TRUE(engine::Scene::FindComponent<QuorvaleBaseFeatureAssistant>());
    EXPECT_EQ(engine::Scene::FindComponent<QuorvaleBaseFeatureAssistant>()->GetNode()->Name(),
              "QuorvaleBaseFeatureAssistant");
    host->StopAllCoroutines();
    // Taken after the stop, so any later step would show as a difference.
    const int stopped = *steps;
    RunFrames(2);
    EXPECT_EQ(*steps, stopped);
}

} // namespace
} // namespace zuviva
