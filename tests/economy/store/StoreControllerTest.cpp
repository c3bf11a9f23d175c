/*
 * Follows purchases from the tap on a package through the desktop store and the sandbox purchase
 * service to the popup shown, and checks that a charge pays out once however the trip is broken.
 * The fixture's run holds one app's worth of controller, store, connection, state and screens;
 * Kill, BeginRestart and Start replace it, while the server's account and the store's unconfirmed
 * purchases carry over. A test usually notes the balance, sets a fault, buys, settles and then
 * compares popups, deposits, balance and pending purchases. The fault has to be set before the
 * purchase that should meet it. Later tests build a purchase controller by hand to look at
 * products, retries and payments alone.
 */
#include "economy/store/StoreController.h"

#include "StoreFixture.h"
#include "dormant/economy/store/PurchaseControllerFacebook.h"
#include "engine/async/Waits.h"

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class StoreControllerTest : public StoreFixture {
protected:
    /// After a failure and its resend's success, a further reconnection sends nothing and the goods came once.
    void ExpectOneResendThatPaysOnce(std::int64_t before, const sandbox::Package& package) {
        // The caller has already raised the reconnection that caused the resend, so this one is
        // the extra. Thirty frames give an unwanted second resend or third popup time to appear.
        run->reconnected.Raise();
        RunFrames(30);
        EXPECT_THAT(run->screens->shown, ElementsAre("failed", "success"));
        // Counting the log lines catches a repeated resend even when the service pays only once
        // and the deposits still read 1.
        EXPECT_EQ(LinesWith("Resending un processed purchased command"), 1U);
        EXPECT_EQ(Account().deposits, 1);
        // The balance passed in must have been read before the purchase was started, or the
        // package's coins would be counted twice.
        EXPECT_EQ(Account().balance, before + package.coins);
        EXPECT_THAT(run->store->Pending(), IsEmpty());
    }
};

TEST_F(StoreControllerTest, BuysAPackageOnceAndRefusesASecondPurchaseMeanwhile) {
    Start();
    // Real popups are needed for the end of this test, where destroying the success popup is what
    // sets off the lobby refresh.
    run->screens->makePopups = true;
    const auto& package = CoinPackage();
    const auto before = Account().balance;
    // Both calls are made before a frame runs, so the second finds the first still under way and
    // must be turned away by the lock rather than queued.
    run->controller->BuyPackage(package.id, {});
    run->controller->BuyPackage(package.id, {});
    ASSERT_TRUE(Settle([&] { return !run->screens->shown.empty(); }));

    EXPECT_THAT(run->screens->shown, ElementsAre("success"));
    EXPECT_EQ(Account().balance, before + package.coins);
    EXPECT_EQ(Account().deposits, 1);
    EXPECT_EQ(run->player->balance(), before + package.coins);
    const auto& shown = run->screens->successes.front();
    // The popup is told the balance from before the purchase, although the player already holds
    // the new one by the time this is read.
    EXPECT_EQ(shown.BalanceBeforePurchase, before);
    EXPECT_EQ(shown.GoodsFromPurchase->CoinsValue(), package.coins);
    EXPECT_FALSE(run->controller->IsPurchaseLocked());
    EXPECT_EQ(run->screens->preloaderShown, 1);
    EXPECT_EQ(run->screens->preloaderHidden, 1);
    EXPECT_EQ(run->store->GetRecord().initiated.size(), 1U) << "the second purchase met the lock";
    EXPECT_EQ(LinesWith("m_purchase_locked, aborting buy package."), 1U);
    EXPECT_THAT(run->store->Pending(), IsEmpty());
    // Purchase data can be looked up by store id and by transaction id, so both are checked after
    // the purchase is confirmed.
    EXPECT_EQ(run->state->GetPurchaseDataByExtId(package.StoreId()), "");
    EXPECT_EQ(run->state->GetPurchaseDataByTransId(run->store->GetRecord().confirmed.at(0)), "");
    EXPECT_TRUE(run->purchases->CurrentItemId().empty());

    // The lobby beneath catches up with the purchase once its popup is gone.
    ASSERT_EQ(run->screens->popups.size(), 1U);
    EXPECT_EQ(run->screens->lobbyRefreshes, 0);
    run->screens->popups.front()->GetNode()->Destroy();
    RunFrames(2);
    EXPECT_EQ(run->screens->lobbyRefreshes, 1);
}

TEST_F(StoreControllerTest, AStoreStartedWithoutACashierSellsOnceTheFirstCashierArrives) {
    // The store starts with no cashier, hence with no products. The attempt below fails without
    // initializing the store, and it must leave the lock open for the purchase that follows.
    Start(nullptr, false);
    const auto& package = CoinPackage();
    run->controller->BuyPackage(package.id, {});
    RunFrames(3);
    EXPECT_THAT(run->screens->shown, ElementsAre("failed")) << "nothing is known to sell yet";
    EXPECT_FALSE(run->store->IsInitialized());

    // The cashier is put in place before the controller is told of the change, and the purchase
    // waits until the store has initialized with it.
    run->cashier = ServerCashier();
    run->controller->OnCashierChanged();
    ASSERT_TRUE(RunUntil([&] { return run->store->IsInitialized(); }));
    // The balance is read only now, after the failed attempt, so the difference belongs to the
    // second purchase alone.
    const auto before = Account().balance;
    run->controller->BuyPackage(package.id, {});
    ASSERT_TRUE(Settle([&] { return run->screens->shown.size() == 2; }));
    EXPECT_THAT(run->screens->shown, ElementsAre("failed", "success"));
    EXPECT_EQ(Account().balance, before + package.coins);
    EXPECT_EQ(run->player->balance(), before + package.coins);
}

TEST_F(StoreControllerTest, AKillWhileTheServiceAnswersDeliversTheGoodsOnceAtTheNextStart) {
    Start();
    const auto& package = CoinPackage();
    const auto before = Account().balance;
    server->SetFault("purchase", {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::seconds{5}, .times = 1});
    run->controller->BuyPackage(package.id, {});
    // Waiting for both conditions places the kill between the charge and the answer: the store
    // lists the purchase as pending, and the request is on its way.
    ASSERT_TRUE(Settle([&] { return !run->store->Pending().empty() && run->comm->pendingPurchase(); }));
    // The request reaches the service, which holds its answer back.
    LetRequestsArrive();
    // The frames that follow, six times sixty, outlast the five-second delay, so the deposit is
    // booked while no run is there to hear of it.
    Kill();
    // The service books the purchase; its answer goes to an app that is no more.
    RunFrames(6 * 60);
    EXPECT_EQ(Account().deposits, 1);

    Start();
    ASSERT_TRUE(Settle([&] { return !run->screens->shown.empty(); }));
    // A few frames more after the first popup, so that a second delivery would be seen by the
    // checks below.
    RunFrames(5);
    EXPECT_THAT(run->screens->shown, ElementsAre("success"));
    EXPECT_EQ(run->screens->successes.front().GoodsFromPurchase->CoinsValue(), package.coins);
    EXPECT_EQ(Account().balance, before + package.coins);
    // The service booked the purchase before the restart, so the recovery must bring the goods
    // without making a second deposit.
    EXPECT_EQ(Account().deposits, 1);
    EXPECT_EQ(run->player->balance(), before + package.coins);
    EXPECT_THAT(run->store->Pending(), IsEmpty());
    EXPECT_EQ(run->state->GetPurchaseDataByExtId(package.StoreId()), "");
    EXPECT_EQ(run->state->GetPurchaseDataByTransId(run->store->GetRecord().confirmed.at(0)), "");

    // A third run checks the confirmation itself: had the purchase stayed pending, this start
    // would deliver it again.
    Kill();
    Start();
    RunFrames(30);
    EXPECT_THAT(run->screens->shown, IsEmpty()) << "a confirmed purchase is not delivered again";
}

TEST_F(StoreControllerTest, APurchaseAnsweredDuringARestartIsShownOnceByTheNextRunAndNeverByTheOldOne) {
    struct Case {
        const char* name;
        bool answeredBeforeTheNextRun;
    };
    // The two cases differ only in which comes first, the answer to the old run's request or the
    // start of the next run.
    for (const auto& [name, answeredFirst] : {Case{"answered before the next run binds", true},
                                              Case{"answered after it, as well as its recovery", false}}) {
        SCOPED_TRACE(name);
        Start();
        const auto& package = CoinPackage();
        const auto before = Account().balance;
        // Both cases use the same account, so deposits are compared with the count at the start of
        // the case and not with 1.
        const auto deposits = Account().deposits;
        server->SetFault("purchase",
                         {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::seconds{2}, .times = 1});
        run->controller->BuyPackage(package.id, {});
        ASSERT_TRUE(Settle([&] { return run->comm->pendingPurchase().has_value(); }));
        LetRequestsArrive();
        // Unlike Kill, this keeps the old run alive as previous, with its request still open,
        // until the next run is started from it.
        BeginRestart();
        // Here the old run takes the answer and confirms the purchase, leaving the store nothing
        // to recover. The next run can then learn of the goods only from what the old one passes
        // on.
        if (answeredFirst) {
            RunFrames(3 * 60);
            ASSERT_TRUE(Settle([&] { return previous->store->Pending().empty(); })) << "the old run's answer";
        }
        Start(previous.get());
        RunFrames(3 * 60);
        ASSERT_TRUE(Settle([&] { return !run->screens->shown.empty() && run->store->Pending().empty(); }));
        if (!answeredFirst) {
            // The old run's request and the next run's recovery are both answered.
            RunFrames(3 * 60);
            // The result is deliberately not asserted. Either a second popup or the log line about
            // an earlier grant ends the wait, and the checks below decide which outcome is right.
            Settle([&] { return run->screens->shown.size() > 1 || LinesWith("was granted before") > 0; });
        }
        RunFrames(60);

        EXPECT_THAT(run->screens->shown, ElementsAre("success"));
        // The old run's screens must stay empty in both orders, or the player would see the same
        // purchase twice.
        EXPECT_THAT(previous->screens->shown, IsEmpty());
        EXPECT_EQ(run->screens->successes.front().GoodsFromPurchase->CoinsValue(), package.coins);
        EXPECT_EQ(Account().deposits, deposits + 1);
        EXPECT_EQ(Account().balance, before + package.coins);
        EXPECT_EQ(run->player->balance(), before + package.coins);
        EXPECT_FALSE(run->controller->IsPurchaseLocked());
        Kill();
    }
}

TEST_F(StoreControllerTest, AnAnswerThatNeverComesFailsThePurchaseAndTheNextStartFinishesIt) {
    Start();
    const auto& package = CoinPackage();
    const auto before = Account().balance;
    server->SetFault("purchase", {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::seconds{90}, .times = 1});
    run->controller->BuyPackage(package.id, {});
    ASSERT_TRUE(Settle([&] { return run->comm->pendingPurchase().has_value(); }));
    // Thirty-one seconds' worth of frames is well short of the 90-second delay, so the failure
    // comes from the app giving up and not from an answer.
    RunFrames(31 * 60);
    EXPECT_THAT(run->screens->shown, ElementsAre("failed"));
    EXPECT_FALSE(run->controller->IsPurchaseLocked());
    EXPECT_EQ(run->screens->preloaderHidden, 1);
    // A failure shown to the player does not confirm the purchase with the store; that open entry
    // is what the next start works from.
    EXPECT_EQ(run->store->Pending().size(), 1U) << "kept for the recovery";
    EXPECT_EQ(LinesWith("success:False packageId:" + package.id + " failReason:Unknown"), 1U);

    Kill();
    // Faults are cleared between the runs so that the recovery gets a prompt answer.
    server->ClearFaults();
    Start();
    ASSERT_TRUE(Settle([&] { return !run->screens->shown.empty(); }));
    EXPECT_THAT(run->screens->shown, ElementsAre("success"));
    EXPECT_EQ(Account().balance, before + package.coins);
    EXPECT_THAT(run->store->Pending(), IsEmpty());
}

TEST_F(StoreControllerTest, ADuplicateAnswerFailsThePurchaseAtOnceAndTheNextStartGrantsItOnce) {
    // The service's duplicate numbers, once after booking the purchase and once without.
    const std::pair<int, bool> cases[] = {{802, true}, {10101, false}};
    for (const auto& [errorNumber, booked] : cases) {
        SCOPED_TRACE(errorNumber);
        // The log is emptied for each case, because the failure line is expected exactly once per
        // case.
        lines.clear();
        Start();
        const auto& package = CoinPackage();
        const auto before = Account().balance;
        const auto deposits = Account().deposits;
        const auto service = server->GetRestHandler("purchase");
        int calls = 0;
        // The first call fails with the duplicate number. With 802 the real service books the
        // purchase first and its answer is thrown away; with 10101 nothing is booked. Later calls
        // go straight to the real service.
        server->SetRestHandler("purchase", [&calls, service, booked, errorNumber](const sandbox::RestCall& call) {
            if (calls++ > 0)
                return service(call);
            if (booked)
                (void)service(call);
            return engine::Json::Object({{"sts", "f"}, {"eNr", errorNumber}});
        });
        run->controller->BuyPackage(package.id, {});
        ASSERT_TRUE(Settle([&] { return !run->screens->shown.empty(); }));
        EXPECT_THAT(run->screens->shown, ElementsAre("failed"));
        EXPECT_FALSE(run->controller->IsPurchaseLocked()) << "the store takes taps again";
        EXPECT_EQ(run->screens->preloaderHidden, 1);
        EXPECT_EQ(LinesWith("success:False packageId:" + package.id + " failReason:Unknown"), 1U);
        EXPECT_EQ(run->store->Pending().size(), 1U) << "kept for the recovery";

        Kill();
        Start();
        ASSERT_TRUE(Settle([&] { return !run->screens->shown.empty(); }));
        EXPECT_THAT(run->screens->shown, ElementsAre("success"));
        EXPECT_EQ(Account().balance, before + package.coins);
        // One deposit is right in both cases: after 802 the recovery must not book again, and
        // after 10101 it books for the first time.
        EXPECT_EQ(Account().deposits, deposits + 1);
        EXPECT_THAT(run->store->Pending(), IsEmpty());
        // One call for the purchase and one for the recovery; a higher count would mean the app
        // had repeated the request after the duplicate answer.
        EXPECT_EQ(calls, 2);
        // The replacement refers to the local calls counter, so it has to be removed before the
        // loop body ends and the counter goes out of scope.
        server->SetRestHandler("purchase", service);
        Kill();
    }
}

TEST_F(StoreControllerTest, APurchaseFailedWhileOfflineIsSentAgainOnceAfterTheReconnection) {
    Start();
    // An empty answer is enough for this request, which only serves as other traffic on the shared
    // client later in the test.
    server->SetRestHandler("missionsGet", [](const sandbox::RestCall&) { return engine::Json::Object(); });
    const auto& package = CoinPackage();
    const auto before = Account().balance;
    // The line is down before the purchase begins, so its failure counts as one that a
    // reconnection should make good.
    connected = false;
    // The client tries twice on its own before it gives up.
    server->SetFault("purchase", {.kind = sandbox::Fault::Kind::Refuse, .times = 2});
    run->controller->BuyPackage(package.id, {});
    ASSERT_TRUE(Settle([&] { return !run->screens->shown.empty(); }));
    EXPECT_THAT(run->screens->shown, ElementsAre("failed"));
    EXPECT_FALSE(run->controller->IsPurchaseLocked());
    EXPECT_EQ(run->store->Pending().size(), 1U) << "the charged purchase waits for the service";
    EXPECT_EQ(Account().deposits, 0);

    // Another caller of the shared client, and a new login token, come before the reconnection.
    bool missionsAnswered = false;
    // This makes the purchase no longer the last request the client has sent. The resend must
    // still repeat the purchase and not this one.
    run->comm->GetRestClient().SendRequest("missionsGet", engine::Json::Object(),
                                           [&](bool, const engine::Json&) { missionsAnswered = true; });
    ASSERT_TRUE(Settle([&] { return missionsAnswered; }));
    // The token changes on the account and in the player alike, so a resend that merely replayed
    // the old request would carry a token the account no longer has.
    Account().token = "renewed-token";
    run->player->SetLoginToken("renewed-token");

    // The flag is set before the event is raised, so that whoever reacts to the event already
    // finds the line up.
    connected = true;
    run->reconnected.Raise();
    ASSERT_TRUE(Settle([&] { return run->screens->shown.size() == 2; }));
    ExpectOneResendThatPaysOnce(before, package);
}

TEST_F(StoreControllerTest, APurchaseWhoseLineDroppedAndCameBackBeforeItsFailedAnswerIsSentAgainOnce) {
    Start();
    const auto& package = CoinPackage();
    const auto before = Account().balance;
    // The service holds the answer back and then turns it down, as one lost with the line would be.
    server->SetFault("purchase", {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::seconds{1}, .times = 1});
    // The ban is in force when the delayed request is judged, which turns the late answer into a
    // refusal.
    Account().status = sandbox::Account::Status::PurchasesBanned;
    run->controller->BuyPackage(package.id, {});
    ASSERT_TRUE(Settle([&] { return run->comm->pendingPurchase().has_value(); }));
    // The request reaches the service, which holds its answer back.
    LetRequestsArrive();
    // The resend is held back in turn, so that the service can take it by then.
    server->SetFault("purchase", {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::seconds{1}, .times = 1});
    // The line drops and returns while the request is still open. At the reconnection there is no
    // failure to resend yet, so the app has to remember it until the answer arrives.
    connected = false;
    run->lineDropped.Raise();
    RunFrames(5);
    connected = true;
    run->reconnected.Raise();
    // Ninety frames take the run past the one-second delay, so the refusal is in by the time the
    // popup is awaited.
    RunFrames(90);
    ASSERT_TRUE(Settle([&] { return !run->screens->shown.empty(); }));
    EXPECT_THAT(run->screens->shown, ElementsAre("failed"));
    // The ban is lifted while the resend is still held back by the second delay, so the resend is
    // accepted where the first request was not.
    Account().status = sandbox::Account::Status::Ok;
    LetRequestsArrive();
    RunFrames(90);
    ASSERT_TRUE(Settle([&] { return run->screens->shown.size() == 2; }));
    ExpectOneResendThatPaysOnce(before, package);
}

TEST_F(StoreControllerTest, ARefusedPurchaseStaysWithTheStoreWhileLaterPurchasesGoOn) {
    Start();
    const auto& packages = sandbox::cashier::Packages();
    const auto before = Account().balance;
    Account().status = sandbox::Account::Status::PurchasesBanned;
    run->controller->BuyPackage(packages[0].id, {});
    ASSERT_TRUE(Settle([&] { return !run->screens->shown.empty(); }));
    EXPECT_THAT(run->screens->shown, ElementsAre("failed"));
    // The link from store id to package id must survive the refusal, since the purchase is still
    // unconfirmed and will be recovered under it.
    EXPECT_EQ(run->state->GetPurchaseDataByExtId(packages[0].StoreId()), packages[0].id);

    Account().status = sandbox::Account::Status::Ok;
    run->controller->BuyPackage(packages[1].id, {});
    ASSERT_TRUE(Settle([&] { return run->screens->shown.size() == 2; }));
    EXPECT_THAT(run->screens->shown, ElementsAre("failed", "success"));
    EXPECT_EQ(run->screens->successes.back().GoodsFromPurchase->CoinsValue(), packages[1].coins);
    // The one left is the refused purchase: buying the second package neither confirms nor blocks
    // it.
    EXPECT_EQ(run->store->Pending().size(), 1U);

    Kill();
    Start();
    ASSERT_TRUE(Settle([&] { return !run->screens->shown.empty(); }));
    EXPECT_THAT(run->screens->shown, ElementsAre("success"));
    // The new run recovers only the first package, as the second was confirmed before the restart.
    // The balance then includes both, each once.
    EXPECT_EQ(run->screens->successes.front().GoodsFromPurchase->CoinsValue(), packages[0].coins);
    EXPECT_EQ(Account().balance, before + packages[0].coins + packages[1].coins);
    EXPECT_THAT(run->store->Pending(), IsEmpty());
}

TEST_F(StoreControllerTest, ResendRepeatsOnlyTheLastPurchaseOfItsOwnPackage) {
    Start();
    const auto& packages = sandbox::cashier::Packages();
    // Nothing has been sent yet in this run, so there is no request to repeat and the call fails
    // with a message instead of sending an empty one.
    const auto first = run->comm->Resend(packages[0].id);
    EXPECT_TRUE(first.isFailure());
    EXPECT_THAT(ErrorText(first.error),
                testing::EndsWith("last_sent_requestData is empty for itemId:" + packages[0].id));

    Account().status = sandbox::Account::Status::PurchasesBanned;
    run->controller->BuyPackage(packages[0].id, {});
    ASSERT_TRUE(Settle([&] { return !run->screens->shown.empty(); }));
    ASSERT_THAT(run->screens->shown, ElementsAre("failed"));

    // The last request belongs to the first package, so asking for another must fail and leave
    // that request available for the successful resend below.
    const auto other = run->comm->Resend(packages[1].id);
    EXPECT_TRUE(other.isFailure());
    EXPECT_THAT(ErrorText(other.error),
                testing::EndsWith("itemId:" + packages[1].id + " is different from lastItemId:" + packages[0].id));

    // The ban has to end before the resend, or the service would refuse it just as it refused the
    // purchase.
    Account().status = sandbox::Account::Status::Ok;
    const auto again = run->comm->Resend(packages[0].id);
    ASSERT_TRUE(again.isSuccess);
    EXPECT_EQ(again.value["pId"].AsString(), packages[0].id);
    // A resend counts as an ordinary purchase in flight, not as a recovery, and so its result is
    // shown like that of a fresh purchase.
    EXPECT_EQ(run->comm->pendingPurchase()->ToString(), "id:" + packages[0].id + " recovery:False");
    ASSERT_TRUE(Settle([&] { return run->screens->shown.size() == 2; }));
    EXPECT_THAT(run->screens->shown, ElementsAre("failed", "success"));
    EXPECT_EQ(Account().deposits, 1);
    EXPECT_THAT(run->store->Pending(), IsEmpty());
}

TEST_F(StoreControllerTest, APaidPurchaseWithoutStoredKeysIsFinishedThroughItsOnePackage) {
    Start();
    const auto& package = CoinPackage();
    const auto before = Account().balance;
    // The store charges but holds the delivery back, so the purchase is pending before the app has
    // dealt with it.
    run->store->SetDeliverLater(true);
    run->controller->BuyPackage(package.id, {});
    ASSERT_TRUE(RunUntil([&] { return !run->store->Pending().empty(); }));
    // With the stored link gone, the next run has to find the package from the store id alone,
    // which works because one package carries that id.
    run->state->DeletePurchaseDataByExtId(package.StoreId());
    Kill();

    Start();
    ASSERT_TRUE(Settle([&] { return !run->screens->shown.empty(); }));
    EXPECT_THAT(run->screens->shown, ElementsAre("success"));
    EXPECT_EQ(Account().balance, before + package.coins);
    EXPECT_THAT(run->store->Pending(), IsEmpty());
}

TEST_F(StoreControllerTest, AGrantWithoutABalanceKeepsTheShownBalanceRatherThanZeroingIt) {
    Start();
    const auto& package = CoinPackage();
    const auto before = run->player->balance();
    // A starting balance of zero would let a wrongly zeroed balance pass unnoticed.
    ASSERT_GT(before, 0);
    // The completion is called directly, with success but no balance. The arguments follow the
    // order of the Listen callback: success, id, reason, late, recovery, balance, goods.
    run->controller->OnPurchaseComplete(true, package.id, std::nullopt, false, false, std::nullopt,
                                        std::make_shared<IMSGoodsList>(), nullptr);
    ASSERT_TRUE(Settle([&] { return !run->screens->shown.empty(); }));

    EXPECT_EQ(run->player->balance(), before);
    EXPECT_EQ(run->screens->successes.front().BalanceAfterPurchase, before);
    EXPECT_EQ(LinesWith("was granted without a balance"), 1U);
}

TEST_F(StoreControllerTest, RefusesWithoutAStorePurchaseWhenThePackageOrTheAccountCannotBuy) {
    Start();
    run->controller->BuyPackage("no-such-package", {});
    RunFrames(3);
    EXPECT_THAT(run->screens->shown, ElementsAre("failed"));
    EXPECT_FALSE(run->controller->IsPurchaseLocked());

    // The account is banned on the player's side this time, so the refusal comes from the app
    // itself and brings its own popup.
    run->player->loginAccountStatus = PlayerModel::LoginAccountStatus::PURCHASES_BANNED;
    run->controller->BuyPackage(CoinPackage().id, {});
    RunFrames(3);
    EXPECT_THAT(run->screens->shown, ElementsAre("failed", "banned"));
    EXPECT_FALSE(run->controller->IsPurchaseLocked());
    // Neither attempt may reach the store, since a purchase started there could charge the player
    // for something that is refused afterwards.
    EXPECT_THAT(run->store->GetRecord().initiated, IsEmpty());
}

TEST_F(StoreControllerTest, AStoreThatNeverGetsReadyFailsThePurchaseAfterItsRetries) {
    Kill();
    // This run is put together by hand from a store and a purchase controller alone, without the
    // fixture's Start, so the outcome is read from the listener and not from screens.
    auto& fresh = *(run = std::make_unique<Run>());
    fresh.store = engine::Object::Create<DesktopStore>();
    fresh.store->SetNeverReady(true);
    fresh.purchases = engine::Object::Create<PurchaseControllerMobile>(fresh.store);
    std::optional<StoreFailureReason> reason;
    fresh.purchases->Listen(this, [&](bool, const std::string&, std::optional<StoreFailureReason> r, bool, bool, auto,
                                      auto, auto) { reason = r; });
    auto cashier = std::make_shared<Cashier>();
    cashier->AddPackage(
        std::make_shared<CashierItem>(CashierItem{.Id = "p1", .External_id = "1.99_c_1", .Price = "1.99"}));
    fresh.purchases->UpdatePurchaser(cashier);
    fresh.purchases->MakePurchase("p1", "", {});
    // The failure has to fall between seven and nine seconds' worth of frames, after the purchase
    // has been started five times in all, as the log count below confirms.
    RunFrames(7 * 60);
    EXPECT_FALSE(reason) << "still retrying";
    RunFrames(2 * 60);
    EXPECT_EQ(reason, StoreFailureReason::PurchasingUnavailable);
    EXPECT_EQ(LinesWith("Purchaser: Purchase of 1.99_c_1 started."), 5U);
    // What was created by hand is destroyed by hand, the purchaser included, and the run is
    // released last because fresh is only a reference into it.
    fresh.store->DestroyImmediately();
    fresh.purchases->GetPurchaser()->DestroyImmediately();
    fresh.purchases->DestroyImmediately();
    run.reset();
}

TEST_F(StoreControllerTest, TheOffersPackagesOfBothMessageEnginesBecomeProductsPricedByTheirIds) {
    Kill();
    auto& fresh = *(run = std::make_unique<Run>());
    fresh.store = engine::Object::Create<DesktopStore>();
    fresh.purchases = engine::Object::Create<PurchaseControllerMobile>(fresh.store);
    auto cashier = std::make_shared<Cashier>();
    cashier->AddPackage(
        std::make_shared<CashierItem>(CashierItem{.Id = "p1", .External_id = "1.99_c_1", .Price = "1.99"}));
    // Both maps lead from package id to external id. The products turn this round: ims-offer with
    // 9.99_c_3 becomes a product found under that external id, with ims-offer as its package and
    // 9.99 as its price.
    PurchaseController::Services services{
        .imsPackageIds = [] { return std::map<std::string, std::string>{{"ims-offer", "9.99_c_3"}}; },
        .mesPackageIds = [] { return std::map<std::string, std::string>{{"mes-offer", "4.99_c_7"}}; }};
    fresh.settings = std::make_shared<engine::StoredSettings>();
    fresh.state = std::make_shared<StateController>(*fresh.settings);
    fresh.purchases->InitPurchaser(cashier, nullptr, fresh.state, services);
    ASSERT_TRUE(RunUntil([&] { return fresh.store->IsInitialized(); }));
    // The store knows products by the prefixed id, so the bare external ids of the table would not
    // be found without it.
    const std::string prefix = fresh.purchases->productExternalIdPrefix;
    for (const auto& [id, package, price] :
         {std::tuple{"1.99_c_1", "p1", "1.99"}, {"4.99_c_7", "mes-offer", "4.99"}, {"9.99_c_3", "ims-offer", "9.99"}}) {
        const auto product = fresh.store->FindProduct(prefix + id);
        ASSERT_TRUE(product) << id;
        EXPECT_EQ(product->definition.packageId, package);
        EXPECT_EQ(product->definition.priceText, price);
    }
    EXPECT_EQ(LinesWith("Purchaser: found MES item mes-offer"), 1U);
    fresh.store->DestroyImmediately();
    fresh.purchases->GetPurchaser()->DestroyImmediately();
    fresh.purchases->DestroyImmediately();
    run.reset();
}

TEST_F(StoreControllerTest, TheStoresOwnPriceShowsCleanedOnceLocalisedPricesAreOn) {
    Start();
    const auto& package = CoinPackage();
    // The text mixes what must go, the direction marks at both ends and the line break, with what
    // must stay, the no-break space between the euro sign and the amount.
    run->store->SetLocalizedPriceText(package.StoreId(), "\u200f\u20ac\u00a04,99\u200e\n");
    EXPECT_EQ(run->purchases->GetLocalizedPrice("4.99", package.id), "$4.99") << "off until asked for";
    run->purchases->useLocalizedPrices = true;
    EXPECT_EQ(run->purchases->GetLocalizedPrice("4.99", package.id), "\u20ac\u00a04,99");
    // For a package it cannot find, the controller falls back to the price it was given with a
    // dollar sign, just as it does while localised prices are off.
    EXPECT_EQ(run->purchases->GetLocalizedPrice("4.99", "no-such-package"), "$4.99");
    run->store->SetLocalizedPriceText(package.StoreId(), "");
    EXPECT_EQ(run->purchases->GetLocalizedPrice("4.99", package.id), "$4.99");
}

TEST_F(StoreControllerTest, TheStoresProductsAreNamedByTheirGoods) {
    Start();
    // The title is put together from the goods: coins with thousands separators, gems joined by a
    // plus sign and a wheel added in words.
    const std::pair<std::string, std::string> cases[] = {{"pack5", "6,000,000 Coins + 60 Gems"},
                                                         {"pack1", "150,000 Coins"},
                                                         {"wheel1", "100,000 Coins and a Bonus Wheel"}};
    for (const auto& [id, title] : cases) {
        const auto package = std::ranges::find(sandbox::cashier::Packages(), id, &sandbox::Package::id);
        // The iterator is dereferenced below, so an id that has left the sandbox cashier must stop
        // the test here.
        ASSERT_NE(package, sandbox::cashier::Packages().end()) << id;
        const auto product = run->store->FindProduct(package->StoreId());
        ASSERT_TRUE(product) << id;
        EXPECT_EQ(product->definition.title, title) << id;
    }
}

TEST_F(StoreControllerTest, RestoringHandsUnconfirmedPurchasesOverAgainOnlyWhereTheStoreCan) {
    Start();
    const auto& package = CoinPackage();
    // Two refusals use up the client's own retry as well, so the purchase fails and stays pending
    // without a deposit.
    server->SetFault("purchase", {.kind = sandbox::Fault::Kind::Refuse, .times = 2});
    run->controller->BuyPackage(package.id, {});
    ASSERT_TRUE(Settle([&] { return !run->screens->shown.empty(); }));
    ASSERT_EQ(run->store->Pending().size(), 1U);

    run->purchases->RestorePurchases();
    RunFrames(10);
    EXPECT_EQ(LinesWith("RestorePurchases FAIL. Not supported on this platform. Current = desktop"), 1U);
    // The count stays at the first delivery, which shows that the unsupported restore handed
    // nothing over.
    EXPECT_EQ(run->store->GetRecord().delivered.size(), 1U);

    run->store->SetRestorable(true);
    run->purchases->RestorePurchases();
    // The refusals are used up by now, so the purchase handed over again goes through and books
    // its only deposit.
    ASSERT_TRUE(Settle([&] { return run->screens->shown.size() == 2; }));
    EXPECT_THAT(run->screens->shown, ElementsAre("failed", "success"));
    EXPECT_EQ(LinesWith("RestorePurchases continuing: True."), 1U);
    EXPECT_THAT(run->store->Pending(), IsEmpty());
    EXPECT_EQ(Account().deposits, 1);
}

/// A purchase service that answers as it is told, and remembers what it was handed.
class ScriptedPurchaseServer final : public IPurchaseServer {
public:
    // The answer comes at once, inside the call: the completion has run before this returns. The
    // submission is stored first, so it can already be read from within the completion.
    void SubmitPurchase(PurchaseSubmission submission, PurchaseCompleted onComplete) override {
        submissions.push_back(std::move(submission));
        onComplete(answer);
    }
    PurchaseAnswer answer;
    std::vector<PurchaseSubmission> submissions;
};

TEST_F(StoreControllerTest, TheSocialNetworksPaymentIsGrantedByThePurchaseServiceAndEachOutcomeReportedOnce) {
    struct Outcome {
        bool success = false;
        std::optional<StoreFailureReason> reason;
        bool late = false;
        std::optional<std::int64_t> balance;
    };
    struct Case {
        const char* name;
        SocialPayment payment;
        PurchaseAnswer answer;
        Outcome expected;
        // How many submissions the service should see. It is 0 for a payment that was cancelled or
        // is still to come, because only a successful payment is passed on to be granted.
        std::size_t submitted;
    };
    const std::vector<Case> cases = {
        {"granted",
         {.success = true, .paymentId = "pay-7", .signedRequest = "signed"},
         {.success = true, .answered = true, .newCoinsBalance = 9000},
         {.success = true, .balance = 9000},
         1},
        {"refused by the service",
         {.success = true, .paymentId = "pay-8"},
         {.answered = true},
         {.reason = StoreFailureReason::SignatureInvalid},
         1},
        {"cancelled", {.canceled = true}, {}, {.reason = StoreFailureReason::UserCancelled}, 0},
        {"paid later", {.latePayment = true}, {}, {.reason = StoreFailureReason::Unknown, .late = true}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string askedVersion;
        auto backend = engine::Object::Create<PurchaseControllerFacebook>(
            [&askedVersion, payment = c.payment](std::string, std::string, std::string version, PurchaseTrackingData) {
                askedVersion = version;
                // The payment is a parameter and not a capture. A coroutine keeps its parameters
                // in its own frame, while captures live in the lambda object, which is gone before
                // the next frame resumes it.
                return [](SocialPayment answer) static -> engine::Task<SocialPayment> {
                    co_await engine::NextFrame();
                    co_return answer;
                }(payment);
            });
        // Hides the fixture's sandbox server within the loop, so these cases never reach it.
        auto server = std::make_shared<ScriptedPurchaseServer>();
        server->answer = c.answer;
        auto cashier = std::make_shared<Cashier>();
        cashier->CashierVersion = "v3";
        std::vector<std::string> events;
        backend->InitPurchaser(cashier, server, nullptr,
                               {.triggerImsEvent = [&](const std::string& id) { events.push_back(id); }});
        std::vector<Outcome> outcomes;
        // The listener collects every report instead of keeping the last, so an outcome reported
        // twice fails the size check below.
        backend->Listen(this, [&](bool success, const std::string& id, std::optional<StoreFailureReason> reason,
                                  bool late, bool recovery, std::optional<std::int64_t> balance, auto, auto) {
            EXPECT_EQ(id, "p1");
            EXPECT_FALSE(recovery);
            outcomes.push_back({success, reason, late, balance});
        });
        backend->MakePurchase("p1", "token", {.clientMetaData = "102"});
        // The payment takes one frame to answer, and the further frames leave room for the grant
        // and for a report too many.
        RunFrames(3);
        ASSERT_EQ(outcomes.size(), 1U);
        EXPECT_EQ(outcomes[0].success, c.expected.success);
        EXPECT_EQ(outcomes[0].reason, c.expected.reason);
        EXPECT_EQ(outcomes[0].late, c.expected.late);
        EXPECT_EQ(outcomes[0].balance, c.expected.balance);
        EXPECT_EQ(askedVersion, "v3");
        // The size is asserted before the first submission is read, which is done only when one is
        // expected.
        ASSERT_EQ(server->submissions.size(), c.submitted);
        if (c.submitted) {
            EXPECT_EQ(server->submissions[0].itemId, "p1");
            EXPECT_EQ(server->submissions[0].transId, c.payment.paymentId);
            EXPECT_EQ(server->submissions[0].tracking.clientMetaData, "102");
        }
        // The event is raised for a granted purchase only; a payment that the service then refuses
        // raises none.
        EXPECT_EQ(events, c.expected.success ? std::vector<std::string>{"5"} : std::vector<std::string>{});
        backend->DestroyImmediately();
    }
}

TEST_F(StoreControllerTest, TheInsufficientFundsPopupOffersTheLastPackageThatCoversTheBuyIn) {
    Start();
    run->player->SetBalance(100);
    struct Case {
        std::vector<std::int64_t> coins;
        std::string shown;
        /// The package that the store does not sell: its external id is empty.
        std::optional<std::size_t> notInStore;
    };
    // With a buy-in of 1,000, the 2,000 package is offered whether it stands third or second. A
    // lone 500 falls short even with the 100 the player holds, so the cashier opens. In the last
    // row the 2,000 package is not sold by the store, and the cashier opens rather than an offer
    // of the 900 one.
    for (const auto& [coins, expected, notInStore] : std::vector<Case>{{{500, 900, 2000}, "insufficient p2"},
                                                                       {{900, 2000, 500}, "insufficient p1"},
                                                                       {{500}, "cashier"},
                                                                       {{500, 900, 2000}, "cashier", 2}}) {
        auto cashier = std::make_shared<Cashier>();
        for (std::size_t index = 0; index < coins.size(); ++index) {
            auto goods = std::make_shared<IMSGoodsList>();
            goods->Coins.emplace_back(coins[index], 0);
            // An empty optional equals no index, so in the rows without a third value each package
            // gets an external id.
            cashier->AddPackage(std::make_shared<CashierItem>(CashierItem{.Id = "p" + std::to_string(index),
                                                                          .External_id = notInStore == index ? "" : "x",
                                                                          .Price = "1.99",
                                                                          .GoodsList = goods}));
        }
        run->cashier = cashier;
        // The record is emptied for each row, as the check expects exactly one screen.
        run->screens->shown.clear();
        run->controller->OpenInsufficientFundsPopup(1000, true, false, 0);
        EXPECT_THAT(run->screens->shown, ElementsAre(expected));
    }
}

// The price is the first of exactly three parts divided by underscores. Two parts or four give no
// price at all, even though both begin with 4.99.
TEST(PurchaseControllerPrices, TakeThePriceFromThreePartExternalIdsOnly) {
    EXPECT_EQ(PurchaseController::ExtractPriceFromExternalId("4.99_coins_1"), "4.99");
    EXPECT_EQ(PurchaseController::ExtractPriceFromExternalId("4.99_coins"), std::nullopt);
    EXPECT_EQ(PurchaseController::ExtractPriceFromExternalId("4.99_a_b_c"), std::nullopt);
}

} // namespace
} // namespace zuviva
