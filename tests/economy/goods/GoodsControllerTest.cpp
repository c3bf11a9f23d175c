/*
 * Checks how a goods controller routes goods to keepers registered per kind, to subscribers of its
 * update event and to a list of received kinds that is worked off in the lobby. The keepers here
 * are callbacks that write to a vector or a counter, so the order and the number of calls are what
 * the tests compare. The last test needs a running application instead, because the packs header
 * it watches slides over time.
 */
#include "economy/goods/GoodsController.h"

#include "app/GameComponents.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "economy/goods/views/MiniHeaderViews.h"
#include "engine/app/Application.h"
#include "engine/scene/Node.h"
#include "features/albums/packs/PacksHeader.h"
#include "tests/support/Journey.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class GoodsControllerTest : public testing::Test {
protected:
    // A null constructor argument is enough here, as the tests observe the controller through
    // keepers and the event.
    GoodsController controller{nullptr};
};

TEST_F(GoodsControllerTest, EveryGoodsUpdateReachesTheFeaturesAfterTheKeepersOfTheKindsItHolds) {
    std::vector<std::string> heard;
    controller.SetGoodsKeeper(GoodsType::Pack, {.received = [&](const IMSGoodsList&) { heard.push_back("packs"); }});
    controller.SetGoodsKeeper(GoodsType::Booster,
                              {.received = [&](const IMSGoodsList&) { heard.push_back("boosters"); }});
    const auto token = std::make_shared<int>();
    controller.onGoodsUpdated.Subscribe(token, [&](const IMSGoodsList& goods) {
        heard.push_back(goods.MiniGameCurrencies.empty() ? "plain" : "currencies");
    });
    auto goods = std::make_shared<IMSGoodsList>();
    controller.UpdateGoods(goods);
    // The same list object is filled and sent again. The pack calls its keeper first, then the
    // currency makes the subscriber write "currencies" where the empty list gave "plain".
    goods->MiniGameCurrencies.push_back({});
    goods->Packs.push_back({});
    controller.UpdateGoods(goods);
    controller.UpdateGoods(nullptr);
    auto boosters = std::make_shared<IMSGoodsList>();
    boosters->Boosters.push_back({});
    // Three lists give five entries: "plain" for the empty one, "packs" and "currencies" for the
    // second, "boosters" and "plain" for this one. The booster keeper stays silent on the second
    // list, which holds no booster.
    controller.UpdateGoods(boosters);
    EXPECT_THAT(heard, testing::ElementsAre("plain", "packs", "currencies", "boosters", "plain"))
        << "no update, no event";
}

// A bonus's goods go first to the keepers of the kinds they hold that take bonuses; a keeper that declines leaves
// them to the bonus, and a goods update never reaches a keeper's bonus.
TEST_F(GoodsControllerTest, ABonusIsTakenByTheKeeperOfAKindItHoldsWhenThatKeeperTakesIt) {
    std::vector<std::string> offered;
    // Captured by reference, so the same keeper can accept the first offer and decline the second
    // without being registered again.
    bool takes = true;
    controller.SetGoodsKeeper(GoodsType::Item, {.bonus = [&](const IMSGoodsList&) {
                                  offered.push_back("items");
                                  return takes;
                              }});
    controller.SetGoodsKeeper(GoodsType::Pack, {.received = [&](const IMSGoodsList&) { offered.push_back("packs"); }});
    IMSGoodsList coins;
    coins.Coins = {zuviva::Coins(100, 0)};
    EXPECT_FALSE(controller.TakeBonusGoods(coins)) << "no keeper of coins";
    IMSGoodsList item;
    item.Items = {{"PB", -1, 1, 0}};
    // The pack's keeper has no bonus callback, so the offer passes it by and the item's keeper
    // alone decides the result.
    item.Packs.push_back({});
    EXPECT_TRUE(controller.TakeBonusGoods(item));
    takes = false;
    EXPECT_FALSE(controller.TakeBonusGoods(item));
    controller.UpdateGoods(std::make_shared<IMSGoodsList>(item));
    EXPECT_THAT(offered, testing::ElementsAre("items", "items", "packs"))
        << "a keeper without a bonus's hand is not offered one, and an update reaches only the keepers' intake";
}

TEST_F(GoodsControllerTest, ReceivedVouchersAskForTheVoucherDataOnceInTheLobby) {
    int requests = 0;
    controller.SetGoodsKeeper(GoodsType::Voucher, {.refresh = [&] { ++requests; }});
    controller.AddToReceivedGoodsList(GoodsType::Voucher);
    // Album stands between the two vouchers, so the second voucher is recognised as a duplicate
    // even when it does not directly follow the first. No keeper is set for Album, and the refresh
    // copes with that.
    controller.AddToReceivedGoodsList(GoodsType::Album);
    controller.AddToReceivedGoodsList(GoodsType::Voucher);
    controller.UpdateReceivedGoodsInLobby();
    EXPECT_EQ(requests, 1) << "a kind is noted once";
    controller.UpdateReceivedGoodsInLobby();
    EXPECT_EQ(requests, 1) << "the refresh empties the list";
}

TEST(PackFlightsTest, FlightsInQuickSuccessionShareOnePacksHeaderThatSlidesInAndOut) {
    engine::Application app(engine::ApplicationOptions{
        .window = {.title = "packs", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
    RegisterGameComponents();
    Bg::Destroy();
    {
        engine::Journey journey(app, "pack_flights", ::testing::TempDir() + "journeys/packs");
        auto layer = engine::Node::Create("Popups");
        GoodsController controller{nullptr};
        // The callback supplies the layer the header is created under, which lets the test count
        // the headers there.
        controller.cometEffects = std::make_shared<BgCometEffectsController>([layer] { return layer; });
        const auto header = OpenPacksHeaderForFlight(controller.cometEffects);
        ASSERT_TRUE(header);
        journey.Wait(engine::Seconds(0.3));
        // The requests come at about 0, 0.3 and 0.6 seconds. Each gets the same header, so flights
        // close together do not stack several on the layer.
        EXPECT_EQ(OpenPacksHeaderForFlight(controller.cometEffects), header);
        journey.Wait(engine::Seconds(0.3));
        EXPECT_EQ(OpenPacksHeaderForFlight(controller.cometEffects), header);
        EXPECT_EQ(layer->GetComponentsInChildren<PacksMiniHeaderView>(true).size(), 1U);

        auto slider = header->GetNode()->Find("Slider");
        EXPECT_FALSE(slider->ActiveSelf()) << "the packs land during the first wait";
        // The handle is tested before it is used, since the node behind it can be destroyed while
        // the wait runs.
        journey.WaitUntil([&slider] { return slider && slider->ActiveSelf(); }, "the header to slide in");
        // The handle turns false once the header is destroyed, so it serves as the signal that the
        // slide out has ended.
        journey.WaitUntil([&header] { return !header; }, "the header to go", engine::Seconds(10));
        EXPECT_FALSE(OpenPacksHeader(controller.cometEffects)) << "the next flight makes a new one";
        layer->DestroyImmediately();
    }
    Bg::Destroy();
}

} // namespace
} // namespace zuviva
