#include "economy/goods/GoodsController.h"

#include "economy/minigame/MiniGameModel.h"
#include "engine/log/Log.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

/// A lobby target that the test switches on and off.
class Target final : public IGoodsTarget {
public:
    Target(GoodsType type, bool active) : _type(type), active(active) {}
    GoodsType goodsType() const override { return _type; }
    bool isActive() const override { return active; }

private:
    GoodsType _type;

public:
    bool active;
};

class GoodsControllerTest : public testing::Test {
protected:
    void SetUp() override {
        engine::SetLogHook([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error)
                errors.emplace_back(line);
        });
    }
    void TearDown() override { engine::SetLogHook({}); }

    GoodsController controller{nullptr};
    std::vector<std::string> errors;
};

TEST_F(GoodsControllerTest, FindsTheLastActiveTargetAndKeepsEachTargetOnce) {
    auto first = std::make_shared<Target>(GoodsType::Pack, true);
    auto second = std::make_shared<Target>(GoodsType::Pack, true);
    controller.RegisterAsGoodsTarget(first);
    controller.RegisterAsGoodsTarget(second);
    controller.RegisterAsGoodsTarget(second);
    EXPECT_THAT(errors, testing::ElementsAre("goods target already in map. type: Pack"));
    EXPECT_EQ(controller.GetGoodsTarget(GoodsType::Pack), second);

    second->active = false;
    EXPECT_EQ(controller.GetGoodsTarget(GoodsType::Pack), first);
    controller.UnregisterAsGoodsTarget(first);
    EXPECT_EQ(controller.GetGoodsTarget(GoodsType::Pack), nullptr);
    EXPECT_EQ(controller.GetGoodsTarget(GoodsType::Coins), nullptr);

    controller.UnregisterAsGoodsTarget(first);
    controller.UnregisterAsGoodsTarget(std::make_shared<Target>(GoodsType::Album, true));
    EXPECT_EQ(errors.size(), 3U) << "unknown targets and types are reported, and nothing changes";
}

TEST_F(GoodsControllerTest, AddsMiniGameCurrenciesOfGrantedGoodsToThePlan) {
    const auto& miniGame = MiniGameModel::Instance();
    miniGame->Plan = MiniGameModel::PlanType::Collectibles;
    const auto before = miniGame->SecondaryItemCurrency.balance;
    auto goods = std::make_shared<IMSGoodsList>();
    goods->MiniGameCurrencies.push_back({});
    goods->MiniGameCurrencies.back().quantity = 30;
    goods->MiniGameCurrencies.push_back({});
    goods->MiniGameCurrencies.back().quantity = 12;
    controller.UpdateGoods(goods);
    controller.UpdateGoods(nullptr);
    EXPECT_EQ(miniGame->SecondaryItemCurrency.balance, before + 42);
}

TEST_F(GoodsControllerTest, ReceivedVouchersAskForTheVoucherDataOnceInTheLobby) {
    int requests = 0;
    controller.updateVouchers = [&] { ++requests; };
    controller.AddToReceivedGoodsList(GoodsType::Voucher);
    controller.AddToReceivedGoodsList(GoodsType::Album);
    controller.AddToReceivedGoodsList(GoodsType::Voucher);
    controller.UpdateReceivedGoodsInLobby();
    EXPECT_EQ(requests, 1) << "a kind is noted once";
    controller.UpdateReceivedGoodsInLobby();
    EXPECT_EQ(requests, 1) << "the refresh empties the list";
}

} // namespace
} // namespace zuviva
