/*
 * Runs the bonus flows end to end: the controller writes real messages to a sandbox server over a
 * socket, and the answers are read back and executed by the same commands the app uses. The
 * controller and the commands share one bonus model, player model and profile, so a claim sent by
 * one is finished by the other. Recorders stand in for the lobby, the popups and the goods
 * receivers. Answers do not arrive by themselves: a test calls Receive once for each message it
 * expects, in the order the server sends them. The account on the server is then compared with
 * what the app holds.
 */
#include "economy/bonus/BonusController.h"

#include "comms/codec/BgMessages.h"
#include "comms/codec/Encoder.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/player/PlayerModel.h"
#include "economy/bonus/BonusCommands.h"
#include "economy/goods/GoodsController.h"
#include "engine/storage/DataFolder.h"
#include "features/minigames/models/MiniGameModel.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"
#include "sandbox/quest/QuestService.h"
#include "tests/engine/async/AsyncFixture.h"
#include "tests/sandbox/SandboxClient.h"

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// What the bonus flows asked of the lobby and the popups.
class RecordingBonusScreens final : public BonusScreens {
public:
    // Fixed, so flows that need the lobby run without one.
    bool IsLobbyDisplayed() const override { return true; }
    void SetLobbyInputLock(bool locked) override { lobbyLocked = locked; }
    void ShowAwardReady() override { ++readyShown; }
    // Keeps the callback, so a test decides when the wheel popup closes.
    void ShowMegaBonusPopup(std::function<void()> closed) override {
        megaOpen = true;
        closeMega = std::move(closed);
    }
    bool IsMegaBonusPopupActive() const override { return megaOpen; }
    void SpinMegaBonus(std::int64_t coins) override { megaSpins.push_back(coins); }
    void FreeMegaBonusPopup() override { ++megaFreed; }
    void ShowBonusErrorPopup(const std::string& title, const std::string& description) override {
        shown.push_back(title + " / " + description);
    }
    // The hook gets the balance before the award while the popup is being shown, and the model is
    // stored after it. The model must not be null, since its status goes into the log.
    void ShowClaimRewardPopup(std::shared_ptr<BonusCodeModel> model, std::int64_t balanceBefore) override {
        shown.push_back("claim reward " + model->status);
        if (onClaimReward)
            onClaimReward(balanceBefore);
        claimReward = std::move(model);
    }
    bool IsClaimRewardPopupActive() const override { return claimReward != nullptr; }
    // Leaves an entry in the log, unlike CloseActivePopup, so a test can tell that the waiting
    // popup was closed through this call.
    void CloseClaimRewardPopup() override {
        shown.push_back("claim reward closed");
        claimReward.reset();
    }
    void CloseActivePopup() override { claimReward.reset(); }
    void TriggerImsEvent(const std::string& id) override { imsEvents.push_back(id); }
    void SendLocalNotification(int id, const std::string&, const std::string&) override { notifications.push_back(id); }

    bool lobbyLocked = false;
    bool megaOpen = false;
    std::function<void()> closeMega;
    int readyShown = 0;
    int megaFreed = 0;
    std::vector<std::int64_t> megaSpins;
    // Popups in the order they were shown or closed, one text for each.
    std::vector<std::string> shown;
    std::shared_ptr<BonusCodeModel> claimReward;
    // Optional; left empty, the balance before the award goes unrecorded.
    std::function<void(std::int64_t)> onClaimReward;
    std::vector<std::string> imsEvents;
    std::vector<int> notifications;
};

/// Receives the goods claims of a feature.
class RecordingReceiver final : public IGoodsReceiver {
public:
    void OnGoodsReceived(AwardType type, const ClaimGoodsCommandData& data) override {
        received.push_back({type, data.ID1, data.ID2});
    }
    // A refusal keeps the status in place of the first id, so a test can see both why it failed
    // and which claim it answers.
    void OnGoodsClaimFailed(AwardType type, const ClaimGoodsCommandData& refusal) override {
        failed.push_back({type, refusal.Status, refusal.ID2});
    }

    // The feature and the two ids of each claim that was granted.
    std::vector<std::tuple<AwardType, int, int>> received;
    /// The feature, the status and the second id that each refusal names.
    std::vector<std::tuple<AwardType, int, int>> failed;
};

/// The bonus controller and its commands, talking to the sandbox over a plain socket.
class BonusControllerTest : public engine::AsyncFixture {
protected:
    // The order follows the dependencies: the client needs the port of a started server, the goods
    // controller needs the profile, and the commands need the controller.
    void SetUp() override {
        AsyncFixture::SetUp();
        sandbox::Settings settings;
        // A fresh folder for each test, so no account or claim carries over from another.
        settings.dataFolder = _folder.Path();
        server = std::make_unique<sandbox::Sandbox>(settings);
        server->Start();
        client = std::make_unique<sandbox::testing_support::Client>(server->SocketPort());
        player = std::make_shared<PlayerModel>();
        player->userLoggedIn = true;
        profile = std::make_shared<ZuvivaPlayerProfileController>(player, ZuvivaPlayerProfileController::Hooks{});
        goods = std::make_shared<GoodsController>(profile);
        goods->AddControllerToGoodsReceiversList(receiver);
        screens = engine::Object::Create<RecordingBonusScreens>();
        commander = std::make_unique<BgCommander>();
        // The hooks turn outgoing messages into socket frames and pass gems and goods to the
        // models that hold them, so a claim takes the real route.
        controller = engine::Object::Create<BonusController>(BonusController::Setup{
            .model = model,
            .player = player,
            .profile = profile,
            .screens = screens,
            .send = [this](MMessage message) { client->Write(sandbox::Frame(Encoder().Encode(message))); },
            .addGems = [](int gems) { MiniGameModel::Instance()->AddToItemCurrency(gems); },
            .keepGoods = [this](const IMSGoodsList& offered) { return goods->TakeBonusGoods(offered); }});
        // Handlers get the very objects the controller was given; separate copies would leave the
        // two with different stages and balances.
        RegisterBonusCommands(*commander, {.model = model,
                                           .controller = controller,
                                           .player = player,
                                           .profile = profile,
                                           .goods = goods,
                                           .hooks = {.isLobbyDisplayed = [] { return true; }}});
    }
    void TearDown() override {
        // The controller goes first, while the screens and the client its hooks use still exist;
        // the server stops after its client has gone.
        controller->DestroyImmediately();
        screens->DestroyImmediately();
        controller.reset();
        screens.reset();
        commander.reset();
        client.reset();
        server->Stop();
        AsyncFixture::TearDown();
    }

    /// Logs in, and hands the bonus data that follows to the app.
    void LogIn(std::string_view bonusCode = "") {
        // Set before the login is written, so that messages these tests do not look at cannot come
        // between the bonus messages.
        client->ignored = {"A1", "A6", "D1", "D6", "Q2"};
        client->Write(sandbox::Frame(sandbox::testing_support::LoginText("bonus-device", "", bonusCode)));
        // The first field of the first answer is the account id, which later calls to the server
        // need.
        accountId = sandbox::Decode(client->ReadFrame(*server))[0].Number();
        // The login answer is read here and not executed by the app, so the balance is copied over
        // by hand.
        player->SetBalance(server->FindAccount(accountId)->balance);
        Receive("B1");
    }

    /// Hands the sandbox's next message to the app, which must be of that code.
    void Receive(std::string_view code) {
        // Takes one frame, executes it and runs one frame of the app so that work put off by the
        // command gets done. A failed assertion leaves this helper but not the test that called
        // it.
        const auto text = client->ReadFrame(*server);
        auto message = BgMessages::FromString(text);
        ASSERT_TRUE(message) << text;
        ASSERT_EQ(message->Code(), code) << text;
        commander->ExecuteCommand(*message);
        RunFrames(1);
    }

    // Valid after LogIn has set the account id, since the pointer is followed without a check.
    sandbox::Account& Account() { return *server->FindAccount(accountId); }

    std::unique_ptr<sandbox::Sandbox> server;
    std::unique_ptr<sandbox::testing_support::Client> client;
    std::int64_t accountId = 0;
    std::shared_ptr<BonusModel> model = std::make_shared<BonusModel>();
    std::shared_ptr<PlayerModel> player;
    std::shared_ptr<ZuvivaPlayerProfileController> profile;
    std::shared_ptr<GoodsController> goods;
    // Made with the fixture, so it exists before SetUp registers it with the goods controller.
    std::shared_ptr<RecordingReceiver> receiver = std::make_shared<RecordingReceiver>();
    std::shared_ptr<RecordingBonusScreens> screens;
    std::unique_ptr<BgCommander> commander;
    std::shared_ptr<BonusController> controller;

private:
    engine::TemporaryFolder _folder;
};

TEST_F(BonusControllerTest, AnHourlyClaimAwardsTheStageAndStartsTheNextCountdown) {
    EXPECT_FALSE(controller->IsBonusReady()) << "nothing to claim before the bonus data";
    LogIn();
    EXPECT_FALSE(controller->IsBonusReady()) << "the first countdown runs";
    // Changes the server's side; the app learns of it from the bonus data pushed next.
    ASSERT_TRUE(server->MakeHourlyBonusReady(accountId));
    ASSERT_TRUE(server->PushBonusData(accountId));
    Receive("B1");
    EXPECT_TRUE(controller->IsBonusReady());
    EXPECT_EQ(screens->readyShown, 1);
    EXPECT_THAT(screens->notifications, ElementsAre(BonusController::HOURLY_BONUS_READY_NOTIFICATION_ID));
    const int stage = model->hourlyBonusStage;
    // The last stage would open the mega wheel and take another path.
    ASSERT_FALSE(controller->IsAtFinalHourlyBonusStage());

    const auto before = Account().balance;
    controller->OnBonusClaim();
    RunFrames(1);
    // The lobby takes no taps from the claim until its answer, so a second claim cannot be tapped
    // meanwhile.
    EXPECT_TRUE(screens->lobbyLocked);
    // B3 answers the claim and B2 brings the award, and both are needed before stage and balance
    // are compared.
    Receive("B3");
    Receive("B2");
    EXPECT_GT(Account().balance, before);
    EXPECT_EQ(player->balance(), Account().balance);
    EXPECT_EQ(model->hourlyBonusStage, stage + 1);
    EXPECT_FALSE(screens->lobbyLocked);
    EXPECT_THAT(screens->imsEvents, ElementsAre("24"));
    EXPECT_FALSE(controller->IsBonusReady()) << "the interval runs again";

    // Claimed again too soon: the server refuses, and the lobby takes taps.
    controller->OnBonusClaim();
    RunFrames(1);
    // A refusal is a B3 with no award after it, so this message has to free the lobby by itself.
    Receive("B3");
    EXPECT_FALSE(screens->lobbyLocked);
    EXPECT_EQ(player->balance(), Account().balance);
    EXPECT_FALSE(controller->IsBonusReady());
}

TEST_F(BonusControllerTest, AValidBonusCodeIsShownClaimedAndItsCoinsAnimatedOnce) {
    LogIn("GIFT-7");
    ASSERT_TRUE(model->bonusCodeData);
    // The code sent with the login was accepted: the number is the status, and 0 is a valid offer.
    EXPECT_THAT(screens->shown, ElementsAre("claim reward 0"));
    ASSERT_TRUE(screens->claimReward->goods);
    EXPECT_EQ(screens->claimReward->goods->CoinsValue(), server->GetSettings().bonusCodeCoins);

    const auto before = Account().balance;
    // The player model holds no code, as after a restart: the offer that login brought names it.
    ASSERT_TRUE(player->bonusCode.empty());
    controller->CheckIfUserIsLoggedInAndSendClaimCommand();
    // The claim takes the code from the offer and does not write it into the player model.
    EXPECT_TRUE(player->bonusCode.empty());
    Receive("B3");
    Receive("B2");
    RunFrames(2);
    // The server adds the coins once, and the app must end on that same balance.
    EXPECT_EQ(Account().balance, before + server->GetSettings().bonusCodeCoins);
    EXPECT_EQ(player->balance(), Account().balance);
    EXPECT_THAT(screens->shown, ElementsAre("claim reward 0", "claim reward closed"));
}

TEST_F(BonusControllerTest, ACodeAwardThatRaisesNoBalanceClosesTheWaitingPopupAndChangesNothing) {
    LogIn("GIFT-7");
    ASSERT_TRUE(screens->claimReward);
    const auto balance = player->balance();
    // The fields are the award's type, its amount, two empty texts and the new balance. An amount
    // of 0 with the present balance gives nothing to animate.
    ASSERT_TRUE(server->Push(accountId, sandbox::Message{"B2", {4, 0, "", "", balance}}));
    Receive("B2");
    EXPECT_THAT(screens->shown, ElementsAre("claim reward 0", "claim reward closed"));
    EXPECT_EQ(player->balance(), balance);
    // A lock left on the commander would hold up the messages that follow.
    EXPECT_FALSE(commander->IsLocked());
}

TEST_F(BonusControllerTest, AnExpiredBonusCodeShowsTheErrorPopup) {
    LogIn("EXPIRED");
    // Title and description, joined by the recorder; no claim popup is shown before them.
    EXPECT_THAT(screens->shown, ElementsAre("Sorry, / This gift can no longer be collected"));
}

TEST_F(BonusControllerTest, AGoodsClaimReachesTheReceiversAndARefusedOneEndsTheirClaim) {
    LogIn();
    // A completed quest stage's prize, then a feature the sandbox has no prize for.
    ASSERT_TRUE(server->SetProgress(accountId, sandbox::QuestService::MinLevel, 0));
    server->Get<sandbox::QuestService>().SetPoints(accountId, sandbox::QuestService::Targets[0]);
    const int stage = sandbox::QuestService::FirstStageId;
    // Feature 1 is the quest and is granted, 9 has no prize and is refused; both are answered by
    // B4.
    for (int feature : {1, 9}) {
        MMessage claim("B4");
        MessageWriteExtension::Add(claim, feature);
        MessageWriteExtension::AddComp(claim, std::vector<int>{sandbox::QuestService::QuestId, stage});
        client->Write(sandbox::Frame(Encoder().Encode(claim)));
        Receive("B4");
    }
    EXPECT_THAT(receiver->received, ElementsAre(std::tuple{AwardType{1}, sandbox::QuestService::QuestId, stage}));
    // The quest's prize is paid on the server, so the app's balance must have followed it.
    EXPECT_EQ(player->balance(), Account().balance);
    EXPECT_THAT(receiver->failed, ElementsAre(std::tuple{static_cast<AwardType>(9), 1, stage}))
        << "a refusal names the claim it answers";
    EXPECT_FALSE(commander->IsLocked());
}

TEST_F(BonusControllerTest, TheFinalStageOpensTheMegaWheelWhichTheAwardSpins) {
    LogIn();
    // Stages count from 1, so the size of the matrix is the last stage. It is set on both sides,
    // because the server awards by its own count.
    model->hourlyBonusStage = static_cast<int>(model->hourlyBonusMatrix().size());
    Account().hourlyStage = model->hourlyBonusStage;
    ASSERT_TRUE(server->MakeHourlyBonusReady(accountId));
    controller->OnBonusClaim();
    RunFrames(1);
    ASSERT_TRUE(screens->megaOpen);
    // Opening the wheel sends no claim; this call does, and its award then spins the wheel.
    controller->SendHourlyBonusClaimCommand();
    Receive("B3");
    Receive("B2");
    ASSERT_EQ(screens->megaSpins.size(), 1U);
    // After the last stage the count starts over at 1.
    EXPECT_EQ(model->hourlyBonusStage, 1);
    EXPECT_EQ(player->balance(), Account().balance);
    // An ordinary stage frees the lobby when the award arrives; here that waits for the popup's
    // close.
    EXPECT_TRUE(screens->lobbyLocked) << "the popup is still open";
    screens->closeMega();
    EXPECT_FALSE(screens->lobbyLocked);
    EXPECT_THAT(screens->imsEvents, ElementsAre("23"));
}

TEST_F(BonusControllerTest, EveryClaimThatWillGetNoAwardGivesTheLobbyBackItsTaps) {
    LogIn();
    ASSERT_TRUE(server->MakeHourlyBonusReady(accountId));
    ASSERT_TRUE(server->PushBonusData(accountId));
    Receive("B1");

    // Logged out, nothing is sent.
    player->userLoggedIn = false;
    controller->OnBonusClaim();
    RunFrames(1);
    // No answer will come for a claim that was not sent, so the lock must not wait for one.
    EXPECT_FALSE(screens->lobbyLocked);
    player->userLoggedIn = true;

    // A claim cut off by the line: the wheel's close works again too.
    controller->OnBonusClaim();
    RunFrames(1);
    ASSERT_TRUE(screens->lobbyLocked);
    controller->OnConnectionLost();
    EXPECT_FALSE(screens->lobbyLocked);
    // The wheel popup is told as well, since the award that would spin it is not coming.
    EXPECT_EQ(screens->megaFreed, 1);
}

TEST_F(BonusControllerTest, AnInAppMessageBonusAddsWholeCoinsAndItsGemsOnceAndShowsTheOldBalance) {
    LogIn();
    const auto gems = MiniGameModel::Instance()->SecondaryItemCurrency.balance;
    const auto before = player->balance();
    auto bonus = BonusCodeModel::Awarded(0, 0);
    // Coins are cut to whole ones, not rounded: 1.9 adds 1.
    bonus->coins = 1.9F;
    bonus->gems = 3;
    // A value no balance has, so a popup that was not shown cannot pass for one that started from
    // the right balance.
    std::int64_t shownBefore = -1;
    screens->onClaimReward = [&](std::int64_t balanceBefore) { shownBefore = balanceBefore; };
    controller->OnBonusReceivedFromIMS(bonus);
    EXPECT_EQ(player->balance(), before + 1);
    EXPECT_EQ(MiniGameModel::Instance()->SecondaryItemCurrency.balance, gems + 3);
    // An award made inside the app has the status -1, which sets it apart from a code's offer with
    // 0.
    EXPECT_THAT(screens->shown, ElementsAre("claim reward -1"));
    EXPECT_EQ(shownBefore, before);
    // No bonus is a case to ignore: the log keeps its one entry.
    controller->OnBonusReceivedFromIMS(nullptr);
    EXPECT_EQ(screens->shown.size(), 1U);
}

// A bonus whose goods their kind's keeper takes whole pays and shows nothing itself; declined, it is a bonus as any.
TEST_F(BonusControllerTest, ABonusWhoseGoodsAKeeperTakesPaysAndShowsNothing) {
    LogIn();
    bool takes = true;
    // The keeper answers from a variable, so the same keeper can take the first bonus and decline
    // the second.
    goods->SetGoodsKeeper(GoodsType::Item, {.bonus = [&](const IMSGoodsList&) { return takes; }});
    const auto before = player->balance();
    // Builds a new bonus for each call, so the second does not meet a model the first has already
    // been through.
    const auto bonus = [] {
        auto made = BonusCodeModel::Awarded(0, 0);
        made->coins = 5;
        made->goods = std::make_shared<IMSGoodsList>();
        made->goods->Items = {{"PB", -1, 1, 0}};
        return made;
    };
    controller->OnBonusReceivedFromIMS(bonus());
    // The five coins are left out too: a keeper that takes the goods settles the whole bonus.
    EXPECT_EQ(player->balance(), before);
    EXPECT_THAT(screens->shown, IsEmpty());
    takes = false;
    controller->OnBonusReceivedFromIMS(bonus());
    // Declined, the bonus pays its five coins and shows its popup.
    EXPECT_EQ(player->balance(), before + 5);
    EXPECT_THAT(screens->shown, ElementsAre("claim reward -1"));
}

TEST_F(BonusControllerTest, AnAwardWithNoPopupOrStageOfItsOwnStillShowsTheServersBalanceAndFreesTheLobby) {
    struct Case {
        const char* name;
        int type;
        /// What the award shows; none for the rate-us reward, whose popup has closed.
        std::vector<std::string> shown;
    };
    LogIn();
    const int stage = model->hourlyBonusStage;
    std::int64_t balance = player->balance();
    for (const auto& [name, type, shown] :
         {Case{"a rate-us reward", 18, {}}, Case{"a bonus code's award", 4, {"claim reward -1"}},
          Case{"an hourly award that names no next stage", 2, {}}}) {
        SCOPED_TRACE(name);
        // The log is emptied for each round, so it can be compared with that case alone.
        screens->shown.clear();
        // The hourly case starts with the lobby locked, as a real claim would leave it, to show
        // that the award frees it.
        if (type == 2)
            screens->lobbyLocked = true;
        // Stays empty when no popup is shown, so no made-up balance is needed for that.
        std::optional<std::int64_t> shownBefore;
        screens->onClaimReward = [&shownBefore](std::int64_t before) { shownBefore = before; };
        // Keeps the old balance and moves on by 2000 in one step: from 10000, before is 10000 and
        // balance is 12000, where the next case starts.
        const auto before = std::exchange(balance, balance + 2000);
        ASSERT_TRUE(server->Push(accountId, sandbox::Message{"B2", {type, 2000, "", "", balance}}));
        Receive("B2");
        EXPECT_EQ(player->balance(), balance);
        EXPECT_EQ(screens->shown, shown);
        if (!shown.empty())
            EXPECT_EQ(shownBefore, before) << "the popup starts from the balance before the award";
        EXPECT_FALSE(commander->IsLocked());
        EXPECT_FALSE(screens->lobbyLocked);
        // None of these awards names a next stage, so the hourly count must not move.
        EXPECT_EQ(model->hourlyBonusStage, stage);
        // A popup left waiting would change how the next award is handled, so each case starts
        // without one.
        screens->claimReward.reset();
    }
}

TEST(BonusModelRead, TurnsTheServersStageIntoTheAppsAndKeepsTheFirstAmount) {
    BonusModel model;
    model.SetHourlyBonusMatrix({{1500.7F, 2}, {3000, 2}});
    // The amount comes from the first row and loses its fraction: 1500.7 becomes 1500.
    EXPECT_EQ(model.hourlyBonusAmount(), 1500);
    // With no amount to read the matrix is refused by an exception.
    EXPECT_THROW(model.SetHourlyBonusMatrix({{}}), std::out_of_range);

    ParamList params;
    MessageWriteExtension::Add(params, std::string_view("CODE"));
    MessageWriteExtension::Add(params, std::string_view("2"));
    MessageWriteExtension::Add(params, 500);
    // The fields are the code, the status and the amount. Status 2 is an error, so the 500 is not
    // taken over as coins.
    const BonusCodeModel claimed(params);
    EXPECT_TRUE(claimed.isErrorState());
    EXPECT_EQ(claimed.coins, 0);
    // The app's own awards, with their status of -1, must not count as errors.
    EXPECT_FALSE(BonusCodeModel::Awarded(10, 20)->isErrorState());
}

} // namespace
} // namespace zuviva
