#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"

#include "common/format/FormatUtils.h"
#include "comms/connection/CommsController.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "economy/bonus/MGAPPopup.h"
#include "economy/bonus/MegaBonusWheelView.h"
#include "economy/offers/BgImsCashierPopup.h"
#include "economy/store/BgCommManager.h"
#include "economy/store/PurchaseControllerMobile.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "economy/store/StoreController.h"
#include "engine/json/Json.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/service/BgIMSController.h"
#include "platform/store/DesktopStore.h"
#include "progression/goods/UICoinsView.h"
#include "sandbox/Account.h"
#include "sandbox/Sandbox.h"
#include "sandbox/economy/Cashier.h"
#include "tests/support/Journey.h"
#include "ui/popups/manager/BgPopupManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zuviva {
namespace {

/// Purchases in the whole app against the sandbox, where the store, the line or the service lets them down.
class PurchaseJourneyTest : public testing::SandboxJourney {
protected:
    engine::Journey& StartInLobby(std::string name) {
        Start(std::move(name));
        WaitForLobby();
        return *journey;
    }

    std::shared_ptr<DesktopStore> Store() const {
        return std::dynamic_pointer_cast<DesktopStore>(PurchaseController::Instance()->Store());
    }

    std::int64_t ServerBalance() const { return server->FindAccount(AccountId())->balance; }
};

TEST_F(PurchaseJourneyTest, EachWayAPurchaseFailsEndsWithItsOwnAnswerGrantsNothingAndLeavesTheStoreOpen) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        /// A text of the popup that answers the purchase; none means that no popup answers it.
        const char* shown;
        /// The error lines that the failure logs.
        std::vector<std::string> errors;
    };
    const auto relogWith = [this](sandbox::Account::Status status) {
        server->FindAccount(AccountId())->status = status;
        // The lobby stays up and the line comes back before the login's answer does; only that answer carries the
        // account's new status. The app may notice the drop, connect again and be answered all within one frame, so
        // the drop is counted as it happens rather than looked for between frames.
        int drops = 0;
        const auto token = std::make_shared<int>(0);
        Bg::C().comms->onDisconnected.Subscribe(token, [&drops] { ++drops; });
        const auto logins = LinesWith("OnLoginSuccess");
        server->Drop(AccountId());
        journey->WaitUntil([&drops] { return drops > 0; }, "the dropped line", engine::Seconds(30));
        journey->WaitUntil(
            [this, logins] {
                return LinesWith("OnLoginSuccess") > logins && Bg::C().comms->IsConnected() &&
                       Bg::V().IsLobbyDisplayed() && !Bg::C().popups->ActivePopup();
            },
            "the login again, with the disconnect popup gone", engine::Seconds(60));
    };
    const Case cases[] = {
        {"the account may not buy",
         [&] {
             relogWith(sandbox::Account::Status::PurchasesBanned);
             EXPECT_EQ(Bg::M().player->loginAccountStatus, PlayerModel::LoginAccountStatus::PURCHASES_BANNED);
         },
         "PURCHASE PROBLEM\nYour account seems to have an open payment issue. Please contact support to enable "
         "future coin purchases.\nSUPPORT",
         {"User PURCHASES_BANNED, aborting buy package."}},
        {"the player cancels the store's sheet",
         [&] {
             relogWith(sandbox::Account::Status::Ok);
             Store()->AnswerNext(PurchaseSheetAnswer::Cancel);
         },
         nullptr,
         {}},
        {"the store declines the payment", [this] { Store()->AnswerNext(PurchaseSheetAnswer::Decline); }, "FAILED", {}},
        // The service knows better than the login: it turns the purchase down. The report's second line is the
        // service's answer.
        {"the service refuses the purchase",
         [this] { server->FindAccount(AccountId())->status = sandbox::Account::Status::PurchasesBanned; },
         "FAILED",
         {"Purchase error received:\n{\"sts\":\"f\",\"eNr\":3}"}},
        // Both tries are refused, and the report has no answer to show.
        {"the service cannot be reached",
         [this] { server->SetFault("purchase", {.kind = sandbox::Fault::Kind::Refuse, .times = 2}); },
         "FAILED",
         {"[Comm] Error response for 'purchase': HTTP status 503",
          "RestClient.NetworkErrorCallback. command:purchase responseCode:503 error:HTTP status 503",
          "Purchase error received:\nnull"}},
    };
    auto& j = StartInLobby("purchase_failures");
    const auto& package = sandbox::cashier::Packages().front();
    for (const auto& [name, arrange, shown, errors] : cases) {
        SCOPED_TRACE(name);
        for (const auto& error : errors)
            j.ExpectError(error);
        const auto before = ServerBalance();
        arrange();
        Bg::C().store->BuyPackage(package.id, {});
        j.WaitUntil([] { return !Bg::C().store->IsPurchaseLocked(); }, "the purchase's end", engine::Seconds(30));
        if (shown) {
            // The answer's popup is made, and takes over from any popup on its way out, in frames of its own.
            j.WaitUntil([shown] { return ActivePopupTexts().contains(shown); }, "the purchase's answer",
                        engine::Seconds(10));
        } else {
            j.RunFrames(30);
            EXPECT_FALSE(Bg::C().popups->ActivePopup()) << ActivePopupTexts();
        }
        EXPECT_FALSE(Bg::C().popups->TryGetActivePopup(PopupType::Purchase_Success));
        EXPECT_EQ(ServerBalance(), before);
        EXPECT_EQ(Bg::M().player->balance(), before);
        j.Picture(name);
        Bg::C().popups->ClearAllPopups();
        server->ClearFaults();
        j.RunFrames(10);
    }
}

TEST_F(PurchaseJourneyTest, APurchaseCallCutByADroppedLineFailsThenIsSentAgainOnceAfterTheReconnectionAndPaysOnce) {
    auto& j = StartInLobby("purchase_line_drop");
    // The call's failed tries, and the failure they make while the line is down, which has no answer to show.
    for (const char* error :
         {"[Comm] Error response for 'purchase': HTTP status 503",
          "RestClient.NetworkErrorCallback. command:purchase responseCode:503 error:HTTP status 503",
          "Purchase Failure while disconnected, settings purchase for recovery when re connected.  "
          "_purchasePendingValidation:id:pack5 recovery:False",
          "Purchase error received:\nnull"})
        j.ExpectError(error);
    const auto& package = sandbox::cashier::Packages().front();
    const auto before = ServerBalance();
    server->SetFault("purchase", {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::seconds{3}, .times = 1});
    Bg::C().store->BuyPackage(package.id, {});
    j.WaitUntil([] { return Bg::C().comm->pendingPurchase().has_value(); }, "the purchase call", engine::Seconds(30));
    j.Wait(engine::Seconds(0.5));
    // The device stays off the network a while: the app may connect again within a frame, and the call's second
    // try must not reach the server before the line is back.
    server->Drop(AccountId(), std::chrono::seconds{3});

    // The failure shows until the login after the reconnection, or the resend's success, takes it away.
    j.WaitUntil(
        [this] { return LinesWith("Adding Popup:  zuviva::GameplayPopup on UI/PopupCanvas/PurchaseFailPopup"); },
        "the failure", engine::Seconds(30));
    if (ActivePopupTexts().contains("PURCHASE FAILED"))
        j.Picture("failed_on_the_way");
    j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup(PopupType::Purchase_Success)); },
                "the success after the reconnection", engine::Seconds(60));
    EXPECT_EQ(LinesWith("success:False packageId:" + package.id), 1U);
    j.Wait(engine::Seconds(1));
    j.Picture("granted_after_the_reconnection");
    EXPECT_EQ(LinesWith("Resending un processed purchased command"), 1U);
    EXPECT_EQ(ServerBalance(), before + package.coins);
    EXPECT_EQ(server->FindAccount(AccountId())->deposits, 1);
    EXPECT_FALSE(Bg::C().store->IsPurchaseLocked());
}

TEST_F(PurchaseJourneyTest,
       ACashierRowIsBoughtRaisingTheDepositEventWithTheOldBalanceShownUntilTheGoodsLandAndItsXRaisesTheCloseEvent) {
    auto& j = StartInLobby("cashier_buy");
    const auto before = ServerBalance();
    // The purchase's answer brings the events of the deposit itself and of closing the cashier.
    server->QueueImsEvent(AccountId(), "5", engine::Json::Parse(R"({"des": [], "iZMp": {}})"));
    server->QueueImsEvent(AccountId(), "6", engine::Json::Parse(R"({"des": [], "iZMp": {}})"));
    auto token = std::make_shared<int>(0);
    std::vector<std::string> triggered;
    auto handler = std::dynamic_pointer_cast<BgIMSHandler>(Bg::C().ims->imsHandler());
    ASSERT_TRUE(handler);
    handler->onEventTriggered.Subscribe(token, [&triggered](const std::string& id) { triggered.push_back(id); });

    auto cashier = OpenCashierFromTheLobby(j);
    j.RunFrames(30);
    // The best-value row, on top; its button shows its price.
    j.Tap("$" + sandbox::cashier::Packages().front().price);
    engine::Ref<PurchaseSuccessfulPopup> success;
    j.WaitUntil(
        [&success] {
            const auto popup = Bg::C().popups->TryGetActivePopup(PopupType::Purchase_Success);
            success = popup ? popup->GetNode()->GetComponent<PurchaseSuccessfulPopup>() : nullptr;
            return bool(success);
        },
        "the success popup", engine::Seconds(30));
    const auto after = Bg::M().player->balance();
    EXPECT_GT(after, before);
    EXPECT_THAT(triggered, ::testing::ElementsAre("5")) << "the accepted deposit's offers";
    EXPECT_FALSE(Bg::C().ims->imsHandler()->HasEvent("5")) << "shown once";
    auto counter = success->GetNode()->Find("Coins/Amount")->GetComponent<engine::ui::Text>();
    j.Wait(engine::Seconds(2));
    EXPECT_EQ(counter->Value(), FormatUtils::FormatBalance(before)) << "the counter waits for the goods";
    j.Picture("success");
    j.Tap("Collect");
    j.WaitUntil([&success] { return !success; }, "the popup to go", engine::Seconds(10));
    j.WaitUntil([after] { return Bg::M().player->DisplayedCoinsBalance == after; }, "the goods to land",
                engine::Seconds(10));

    // The success popup took the cashier's place; the next one closes by its X.
    cashier = OpenCashierFromTheLobby(j);
    j.RunFrames(30);
    j.Tap("Close");
    j.WaitUntil([&cashier] { return !cashier; }, "the cashier to close");
    EXPECT_THAT(triggered, ::testing::Contains("6"));
}

TEST_F(PurchaseJourneyTest, AStorePackageThatOpensTheMultiplierWheelTakesTheStoreAwayAsAPlainPurchaseDoes) {
    auto& j = StartInLobby("cashier_wheel");
    auto cashier = OpenCashierFromTheLobby(j);
    j.RunFrames(30);
    const auto& packages = sandbox::cashier::Packages();
    const auto wheel = std::ranges::find_if(packages, [](const auto& package) { return package.wheel; });
    ASSERT_NE(wheel, packages.end());
    j.Tap("$" + wheel->price);
    engine::Ref<MGAPPopup> popup;
    j.WaitUntil(
        [&popup] {
            popup = Bg::C().popups->TryGetActivePopup(PopupType::MGAP).As<MGAPPopup>();
            return bool(popup);
        },
        "the multiplier wheel", engine::Seconds(30));
    j.WaitUntil([&cashier] { return !cashier; }, "the store to go", engine::Seconds(5));

    // Quitting the wheel shows the first purchase alone; once it is collected nothing comes back.
    j.Wait(engine::Seconds(2));
    popup->OnCloseClick();
    j.RunFrames(30);
    popup->OnQuitClick();
    engine::Ref<PurchaseSuccessfulPopup> success;
    j.WaitUntil(
        [&success] {
            const auto shown = Bg::C().popups->TryGetActivePopup(PopupType::Purchase_Success);
            success = shown ? shown->GetNode()->GetComponent<PurchaseSuccessfulPopup>() : nullptr;
            return bool(success);
        },
        "the success popup", engine::Seconds(10));
    j.Wait(engine::Seconds(2));
    j.Tap("Collect");
    j.WaitUntil([&success] { return !success; }, "the popup to go", engine::Seconds(10));
    j.Wait(engine::Seconds(2));
    EXPECT_FALSE(Bg::V().BgPopupsLayer->GetComponentInChildren<BgImsCashierPopup>());
    EXPECT_FALSE(Bg::C().popups->ActivePopup()) << ActivePopupTexts();
}

TEST_F(PurchaseJourneyTest, AWheelPackageOpensTheMultiplierWheelThatStaysUnderTheTotalOfBothPurchasesUntilItGoes) {
    auto& j = StartInLobby("multiplier_wheel");
    const auto before = ServerBalance();
    const auto& packages = sandbox::cashier::Packages();
    const auto wheelPackage = std::ranges::find_if(packages, &sandbox::Package::wheel);
    ASSERT_NE(wheelPackage, packages.end());
    const auto popups = Bg::C().popups;
    const auto wheelPopup = [&popups] {
        const auto popup = popups->TryGetActivePopup(PopupType::MGAP);
        return popup ? popup->GetNode()->GetComponent<MGAPPopup>() : engine::Ref<MGAPPopup>{};
    };

    Bg::C().store->BuyPackage(wheelPackage->id, {}, true);
    engine::Ref<MGAPPopup> wheel;
    j.WaitUntil([&] { return bool(wheel = wheelPopup()); }, "the multiplier wheel", engine::Seconds(30));
    j.Wait(engine::Seconds(1));
    j.Tap("Spin");
    const auto collect = wheel->GetNode()->Find("Box/Side/Collect");
    j.WaitUntil([&] { return collect->ActiveInHierarchy(); }, "the spin to end", engine::Seconds(30));
    // The spin's coins name the factor that the wheel stopped on.
    const auto spinCoins = ServerBalance() - before - wheelPackage->coins;
    const float factor = static_cast<float>(spinCoins / wheelPackage->coins + 1);
    EXPECT_FLOAT_EQ(wheel->Wheel()->GetSelectedSegment()->CoinsAmount(), factor);
    EXPECT_EQ(wheel->GetNode()->Find("Box/Side/After/Factor/Amount")->GetComponent<engine::ui::Text>()->Value(),
              fmt::format("{}", factor));
    j.Picture("spun");

    j.Tap("Collect");
    engine::Ref<PurchaseSuccessfulPopup> total;
    j.WaitUntil(
        [&] {
            const auto popup = popups->TryGetActivePopup(PopupType::Purchase_Success);
            total = popup ? popup->GetNode()->GetComponent<PurchaseSuccessfulPopup>() : nullptr;
            return bool(total);
        },
        "the total prizes", engine::Seconds(10));
    EXPECT_EQ(total->Goods()->CoinsValue(), wheelPackage->coins + spinCoins) << "one popup sums both purchases";
    j.Wait(engine::Seconds(1));
    ASSERT_TRUE(wheel);
    EXPECT_TRUE(wheel->GetNode()->ActiveInHierarchy()) << "the wheel stays beneath the total prizes";
    j.Picture("total_prizes");

    j.Tap("Collect");
    j.WaitUntil([&] { return !total; }, "the total prizes to go", engine::Seconds(10));
    j.WaitUntil([&] { return !wheel; }, "the wheel to go after them", engine::Seconds(10));
    j.WaitUntil([this] { return Bg::M().player->DisplayedCoinsBalance == ServerBalance(); }, "the goods to land",
                engine::Seconds(10));
}

} // namespace
} // namespace zuviva
