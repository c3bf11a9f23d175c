/*
 * Drives a DesktopStore through sales, restarts and refusals, stepping frames by hand, and checks
 * what its listener hears. A test starts a store with StartStore, or by hand when it must be set
 * up before Initialize, then calls InitiatePurchase and runs frames before it looks at the result.
 * A purchase left unconfirmed by one store is expected from the next store made in the same test,
 * so a scope or a loop pass stands for one run of the app. The listener's `answer` decides whether
 * a purchase still needs ConfirmPendingPurchase.
 */
#include "platform/store/DesktopStore.h"

#include <gmock/gmock.h>

#include "../PlatformFixture.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/storage/Files.h"

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The app's side of the store, answering every purchase as it is told.
class Listener : public StoreListener {
public:
    void OnStoreInitialized() override { initialized = true; }
    void OnStoreInitializeFailed(StoreInitFailure, std::string) override { initializeFailed = true; }
    // Stores a copy, so a test can still compare or confirm the purchase after the store's call
    // has returned.
    PurchaseProcessing ProcessPurchase(const StoreProduct& purchase) override {
        purchases.push_back(purchase);
        return answer;
    }
    void OnPurchaseFailed(const StoreProduct&, StoreFailureReason reason) override { failures.push_back(reason); }

    // Pending leaves the purchase in the store until ConfirmPendingPurchase; Complete settles it
    // as part of the hand-over itself.
    PurchaseProcessing answer = PurchaseProcessing::Pending;
    bool initialized = false;
    bool initializeFailed = false;
    std::vector<StoreProduct> purchases;
    std::vector<StoreFailureReason> failures;
};

// Id, price and package id, in that order: the first product is read back below with packageId
// "17" and the price text "$4.99".
const std::vector<StoreProductDefinition> Products{{"4.99_coins_1", "4.99", "17"}, {"9.99_coins_2", "9.99", "18"}};

class DesktopStoreTest : public PlatformFixture {
protected:
    /// One run of the app: a store freshly made and started, as after a restart of the process.
    std::shared_ptr<DesktopStore> StartStore(const std::shared_ptr<Listener>& listener) {
        auto store = engine::Object::Create<DesktopStore>();
        store->Initialize(Products, listener);
        // Two frames cover both the report of a finished start and the hand-over of purchases left
        // by an earlier run; tests check either right after this returns.
        RunFrames(2);
        return store;
    }
};

TEST_F(DesktopStoreTest, KeepsAnUnconfirmedPurchaseAcrossARestartAndHandsItOverOnce) {
    // Declared outside the scopes because the first listener, which holds the id, is gone when the
    // second run compares it.
    std::string transaction;
    {
        auto listener = std::make_shared<Listener>();
        auto store = StartStore(listener);
        ASSERT_TRUE(listener->initialized);
        EXPECT_EQ(store->FindProduct("4.99_coins_1")->localizedPriceText, "$4.99");

        store->InitiatePurchase("4.99_coins_1");
        RunFrames(2);
        // ASSERT rather than EXPECT, as the next line indexes the list and must not run on an
        // empty one.
        ASSERT_EQ(listener->purchases.size(), 1u);
        const auto& purchase = listener->purchases[0];
        transaction = purchase.transactionId;
        EXPECT_EQ(purchase.definition.packageId, "17");
        EXPECT_THAT(purchase.receipt, HasSubstr(R"("TestPurchase":true)"));
        EXPECT_THAT(purchase.receipt, HasSubstr("TEST PURCHASE"));
        // The app is killed here, before its servers have granted the purchase.
    }
    {
        // A new listener starts with an empty list, so the one purchase found after the start can
        // only come from what the first run left behind.
        auto listener = std::make_shared<Listener>();
        auto store = StartStore(listener);
        ASSERT_EQ(listener->purchases.size(), 1u) << "the store hands the purchase over again at its start";
        EXPECT_EQ(listener->purchases[0].transactionId, transaction);
        EXPECT_EQ(listener->purchases[0].definition.packageId, "17");
        // Takes effect within the call: Pending is empty on the next line with no frame run.
        store->ConfirmPendingPurchase(listener->purchases[0]);
        EXPECT_THAT(store->Pending(), IsEmpty());

        // Nothing is pending at this point, so an id derived from the pending purchases alone
        // could repeat the first one.
        store->InitiatePurchase("9.99_coins_2");
        RunFrames(2);
        // Two, although this run sold one: index 0 is the purchase handed over at the start, index
        // 1 the new one.
        ASSERT_EQ(listener->purchases.size(), 2u);
        EXPECT_NE(listener->purchases[1].transactionId, transaction) << "transaction ids are never reused";
        store->ConfirmPendingPurchase(listener->purchases[1]);
    }
    auto listener = std::make_shared<Listener>();
    auto store = StartStore(listener);
    EXPECT_THAT(listener->purchases, IsEmpty()) << "a confirmed purchase is never handed over again";
}

TEST_F(DesktopStoreTest, APurchaseHeldBackByTheStoreArrivesWhenReleased) {
    auto listener = std::make_shared<Listener>();
    listener->answer = PurchaseProcessing::Complete;
    auto store = StartStore(listener);
    // Set before the purchase, so the sale goes through and is kept as pending while the listener
    // hears nothing.
    store->SetDeliverLater(true);
    store->InitiatePurchase("4.99_coins_1");
    RunFrames(2);
    EXPECT_THAT(listener->purchases, IsEmpty());
    ASSERT_EQ(store->Pending().size(), 1u) << "the charge is kept while it waits";

    // Delivers within the call; the listener is checked without another frame.
    store->DeliverHeld();
    ASSERT_EQ(listener->purchases.size(), 1u);
    EXPECT_THAT(store->Pending(), IsEmpty()) << "answered complete, it needs no confirmation";
    EXPECT_THAT(store->GetRecord().confirmed, ElementsAre(listener->purchases[0].transactionId));
}

TEST_F(DesktopStoreTest, EndsEachRefusedPurchaseWithItsReasonAndChargesNothing) {
    struct Case {
        const char* name;
        std::function<void(DesktopStore&)> prepare;
        std::string product;
        StoreFailureReason reason;
    };
    // "withdrawn" and "unknown" end with the same reason from two sides: one product is listed but
    // switched off, the other was never in `Products`.
    const std::vector<Case> cases{
        {"cancelled", [](DesktopStore& store) { store.AnswerNext(PurchaseSheetAnswer::Cancel); }, "4.99_coins_1",
         StoreFailureReason::UserCancelled},
        {"declined", [](DesktopStore& store) { store.AnswerNext(PurchaseSheetAnswer::Decline); }, "4.99_coins_1",
         StoreFailureReason::PaymentDeclined},
        {"withdrawn", [](DesktopStore& store) { store.SetProductAvailable("4.99_coins_1", false); }, "4.99_coins_1",
         StoreFailureReason::ProductUnavailable},
        {"unknown", [](DesktopStore&) {}, "no_such_product", StoreFailureReason::ProductUnavailable},
    };
    for (const auto& test : cases) {
        // A listener per case keeps failures from adding up, so ElementsAre with a single reason
        // also proves that the purchase failed just once.
        auto listener = std::make_shared<Listener>();
        auto store = StartStore(listener);
        test.prepare(*store);
        store->InitiatePurchase(test.product);
        RunFrames(2);
        EXPECT_THAT(listener->failures, ElementsAre(test.reason)) << test.name;
        EXPECT_THAT(listener->purchases, IsEmpty()) << test.name;
        EXPECT_THAT(store->Pending(), IsEmpty()) << test.name;
    }
}

TEST_F(DesktopStoreTest, AStoreThatNeverBecomesReadyRefusesPurchases) {
    auto listener = std::make_shared<Listener>();
    auto store = engine::Object::Create<DesktopStore>();
    // Has to come before Initialize, which is why this test does not go through StartStore.
    store->SetNeverReady(true);
    store->Initialize(Products, listener);
    // More than the two frames StartStore allows a normal start, so the missing report is not a
    // matter of waiting too briefly.
    RunFrames(5);
    EXPECT_FALSE(listener->initialized);
    EXPECT_FALSE(store->FindProduct("4.99_coins_1"));
    store->InitiatePurchase("4.99_coins_1");
    RunFrames(2);
    EXPECT_THAT(listener->failures, ElementsAre(StoreFailureReason::PurchasingUnavailable));
}

TEST_F(DesktopStoreTest, SetsADamagedRecordAsideAndStillSells) {
    const auto file = engine::Service<engine::DataFolder>().Path() / "platform" / "store.json";
    // The text stops after a key, so it cannot be parsed as JSON.
    engine::WriteFileAtomically(file, R"({"pending":[{"transactionId":)");
    auto listener = std::make_shared<Listener>();
    auto store = StartStore(listener);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("damaged")));
    int files = 0;
    // A bool adds 0 or 1, so this counts regular files and skips folders. It runs before the
    // purchase below, which could add a file of its own.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1) << "the damaged record is kept beside where the new one goes";

    store->InitiatePurchase("4.99_coins_1");
    RunFrames(2);
    ASSERT_EQ(listener->purchases.size(), 1u);
    EXPECT_EQ(store->Pending().size(), 1u);
}

/// A purchase sheet that waits for the test to answer, as the player would.
class WaitingSheet : public PurchaseSheet {
public:
    // The task stays open until the test sets a result on `answer`, which keeps the purchase under
    // way across frames.
    engine::Task<PurchaseSheetAnswer> Ask(StoreProduct product) override {
        asked.push_back(product.definition.id);
        return answer.GetTask();
    }
    engine::TaskCompletionSource<PurchaseSheetAnswer> answer;
    std::vector<std::string> asked;
};

TEST_F(DesktopStoreTest, AsksThePurchaseSheetAndRefusesASecondPurchaseMeanwhile) {
    auto listener = std::make_shared<Listener>();
    auto store = StartStore(listener);
    auto sheet = std::make_shared<WaitingSheet>();
    store->SetSheet(sheet);
    store->InitiatePurchase("4.99_coins_1");
    RunFrames(2);
    EXPECT_THAT(sheet->asked, ElementsAre("4.99_coins_1"));
    // The first purchase still waits on the sheet, so this one fails instead of queueing: after
    // the answer, the first product is the only one delivered.
    store->InitiatePurchase("9.99_coins_2");
    RunFrames(2);
    EXPECT_THAT(listener->failures, ElementsAre(StoreFailureReason::ExistingPurchasePending));

    sheet->answer.SetResult(PurchaseSheetAnswer::Buy);
    RunFrames(1);
    ASSERT_EQ(listener->purchases.size(), 1u);
    EXPECT_EQ(listener->purchases[0].definition.id, "4.99_coins_1");
    store->ConfirmPendingPurchase(listener->purchases[0]);
}

} // namespace
} // namespace zuviva
