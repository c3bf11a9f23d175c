#include "slots/SlotsAPIManager.h"

#include "engine/scene/Node.h"
#include "sandbox/Fault.h"
#include "sandbox/slots/SlotService.h"
#include "tests/slots/SlotsFixture.h"

namespace zuviva::slots {
namespace {

using testing::ElementsAre;

/// A slot game that only keeps what its service told it.
class FakeSlotGame : public engine::Component, public SlotServiceListener {
public:
    GameEnum SlotGame() const override { return game; }
    void OnSlotGameInit(const InitThreeReelsSlotClass& reply) override { inits.push_back(reply.initThreeReelsSlot); }
    void OnSlotSpin(const SpinThreeReelsSlotClass& reply) override { spins.push_back(reply.spinThreeReelsSlot); }
    void OnInitFailed(int reason) override { initFailures.push_back(reason); }
    void OnSlotSpinFailed(int reason) override { spinFailures.push_back(reason); }

    GameEnum game = GameEnum::Slots_3;
    std::vector<InitThreeReelsSlot> inits;
    std::vector<SpinThreeReelsSlot> spins;
    std::vector<int> initFailures;
    std::vector<int> spinFailures;
};

class SlotsAPIManagerTest : public SlotsFixture {
protected:
    void SetUp() override {
        SlotsFixture::SetUp();
        engine::Scene::CreateEmpty("Slots");
        auto node = engine::Node::Create("Game");
        game = node->AddComponent<FakeSlotGame>();
        api = node->AddComponent<SlotsAPIManager>();
    }

    std::size_t Answers() const {
        return game->inits.size() + game->spins.size() + game->initFailures.size() + game->spinFailures.size();
    }
    /// Sends the initialise request and waits for its answer.
    void Init(GameEnum machine, std::string token = "slot-token") {
        game->game = machine;
        const auto before = Answers();
        api->InitSlots3(std::move(token));
        ASSERT_TRUE(RunUntil([&] { return Answers() > before; }));
    }
    void Spin(int bet) {
        const auto before = Answers();
        (void)api->PostSlotSpin(bet);
        // Long enough for a request to run out of time.
        ASSERT_TRUE(RunUntil([&] { return Answers() > before; }, 60 * 30));
    }
    sandbox::Account& Account() { return *server->FindAccount(account); }

    engine::Ref<FakeSlotGame> game;
    engine::Ref<SlotsAPIManager> api;
};

TEST_F(SlotsAPIManagerTest, EachMachineOpensWithTheAccountsCoinsAndItsOwnBets) {
    Init(GameEnum::Slots_3);
    ASSERT_EQ(game->inits.size(), 1U);
    EXPECT_EQ(game->inits[0].cBe, 5000);
    EXPECT_THAT(game->inits[0].bLt, ElementsAre(100, 200, 400, 800, 1600));
    // The largest bet within a tenth of the balance.
    EXPECT_EQ(game->inits[0].iTIx, 2);

    // The five-reel machine's reply comes under its own key, which the manager hands on in the three-reel place.
    Init(GameEnum::Slots_5);
    ASSERT_EQ(game->inits.size(), 2U);
    EXPECT_THAT(game->inits[1].bLt, ElementsAre(100, 200, 400, 800, 1600, 3200));
    EXPECT_TRUE(game->initFailures.empty());
}

TEST_F(SlotsAPIManagerTest, ASpinPaysWhatItLandsOnWithTheAccountsOwnCoins) {
    Init(GameEnum::Slots_3);
    // Reel 1 between a bell and a plum, reels 2 and 3 likewise: the upper row pays three bells.
    server->Get<sandbox::SlotService>().QueueSpin(account, {"Be", "Z", "Pl", "Be", "Z", "Ch", "Be", "Z", "Le"});
    Spin(200);
    ASSERT_EQ(game->spins.size(), 1U);
    const auto& spin = game->spins[0];
    EXPECT_THAT(spin.sRt, ElementsAre("Be", "Z", "Pl", "Be", "Z", "Ch", "Be", "Z", "Le"));
    EXPECT_THAT(spin.lPts, ElementsAre(0, 600, 0, 0, 0));
    EXPECT_EQ(spin.tPt, 600);
    EXPECT_EQ(spin.cBe, 5000 - 200 + 600);
    EXPECT_EQ(Account().balance, spin.cBe);
}

TEST_F(SlotsAPIManagerTest, ThreeFreeSpinSymbolsChainFreeSpinsThatCostNothing) {
    Init(GameEnum::Slots_5);
    // Free-spin symbols on reels 1, 3 and 5, and kings along the middle line of the first three reels.
    server->Get<sandbox::SlotService>().QueueSpin(
        account, {"Fr", "Ki", "Te", "Ja", "Ki", "Qu", "Fr", "Ki", "Ac", "Te", "Do", "Cr", "Qu", "Ja", "Fr"});
    Spin(400);
    ASSERT_EQ(game->spins.size(), 1U);
    EXPECT_EQ(game->spins[0].fSLt, 8);
    EXPECT_EQ(game->spins[0].fSWn, 8);
    EXPECT_EQ(game->spins[0].lPts[0], 400 * 10 / 20);
    const auto afterTrigger = game->spins[0].cBe;

    // A free spin pays at the bet that won it, whatever the request says, and takes nothing.
    server->Get<sandbox::SlotService>().QueueSpin(
        account, {"Cr", "Te", "Ja", "Cr", "Qu", "Ki", "Cr", "Ac", "Te", "Do", "Qu", "Ja", "Te", "Ki", "Qu"});
    Spin(100);
    ASSERT_EQ(game->spins.size(), 2U);
    EXPECT_EQ(game->spins[1].fSLt, 7);
    EXPECT_EQ(game->spins[1].fSWn, 8);
    EXPECT_EQ(game->spins[1].tPt, 400 * 30 / 20);
    EXPECT_EQ(game->spins[1].cBe, afterTrigger + 400 * 30 / 20);
}

TEST_F(SlotsAPIManagerTest, TheServicesErrorNumbersReachTheGameAsTheirReasons) {
    // A token of no account, for the initialise and the spin alike.
    Init(GameEnum::Slots_3, "nobody");
    Spin(100);
    Init(GameEnum::Slots_3);
    // A bet that is not one of the machine's.
    Spin(250);
    // A bet above the coins.
    Account().balance = 150;
    Spin(200);
    EXPECT_THAT(game->initFailures, ElementsAre(AuthenticationFailed));
    EXPECT_THAT(game->spinFailures, ElementsAre(AuthenticationFailed, CommandValidationError, InsufficientFunds));
    EXPECT_EQ(Account().balance, 150);
    EXPECT_EQ(SlotErrorText(InsufficientFunds), "Insufficient Funds");
    EXPECT_EQ(SlotErrorText(AuthenticationFailed), "Authentication Failed");
}

TEST_F(SlotsAPIManagerTest, ARefusedCutOrLateReplyIsANetworkFailure) {
    Init(GameEnum::Slots_3);
    const sandbox::Fault faults[] = {
        {.kind = sandbox::Fault::Kind::Refuse, .times = 1},
        {.kind = sandbox::Fault::Kind::Cut, .times = 1},
        // Past the request's own time-out.
        {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::seconds{40}, .times = 1},
    };
    for (const auto& fault : faults) {
        server->SetFault("spinThreeReelsSlot", fault);
        Spin(100);
    }
    EXPECT_THAT(game->spinFailures, ElementsAre(NetworkFailure, NetworkFailure, NetworkFailure));
    EXPECT_EQ(SlotErrorText(NetworkFailure), "Please check your Internet Connection");
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("spin reply cannot be read")));
}

TEST_F(SlotsAPIManagerTest, NothingIsSentWithoutAnAddressAndOneInitialiseRunsAtATime) {
    APIDomains::MainWebDomain.clear();
    Init(GameEnum::Slots_3);
    EXPECT_THAT(game->initFailures, ElementsAre(NetworkFailure));
    EXPECT_EQ(engine::Service<engine::HttpClient>().PendingCount(), 0U);
    EXPECT_THAT(errors, ElementsAre(testing::HasSubstr("no address")));

    APIDomains::MainWebDomain = base;
    api->InitSlots3("slot-token");
    EXPECT_TRUE(api->IsInitialising());
    (void)api->PostSlotInit();
    ASSERT_TRUE(RunUntil([&] { return !game->inits.empty(); }));
    RunFrames(30);
    EXPECT_EQ(game->inits.size(), 1U);
}

} // namespace
} // namespace zuviva::slots
