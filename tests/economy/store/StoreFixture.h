#pragma once

#include "comms/models/parsing/BgModelParser.h"
#include "comms/models/player/PlayerModel.h"
#include "core/storage/StateController.h"
#include "economy/goods/GoodsController.h"
#include "economy/store/BgCommManager.h"
#include "economy/store/PurchaseControllerMobile.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "economy/store/StoreController.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"
#include "platform/store/DesktopStore.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"
#include "sandbox/Sandbox.h"
#include "sandbox/economy/Cashier.h"
#include "tests/comms/CommsFixture.h"

#include <thread>

namespace zuviva {

/// What the store asked the screens to show.
class RecordingStoreScreens final : public StoreScreens {
public:
    void ShowPreloader() override { ++preloaderShown; }
    void HidePreloader() override { ++preloaderHidden; }
    void ShowPurchasesBanned() override { shown.push_back("banned"); }
    void ShowPurchaseFailed() override { shown.push_back("failed"); }
    engine::Task<engine::Ref<PurchaseSuccessfulPopup>> ShowPurchaseSuccess(PurchaseSuccessData data, PopupDisplayMode,
                                                                           PurchaseSuccessfulPopupTitleType) override {
        shown.push_back("success");
        successes.push_back(std::move(data));
        engine::Ref<PurchaseSuccessfulPopup> popup;
        if (makePopups)
            popups.push_back(
                popup = engine::Node::Create("PurchaseSuccessfulPopup")->AddComponent<PurchaseSuccessfulPopup>());
        engine::TaskCompletionSource<engine::Ref<PurchaseSuccessfulPopup>> shownPopup;
        shownPopup.SetResult(popup);
        return shownPopup.GetTask();
    }
    void RefreshLobby() override { ++lobbyRefreshes; }
    void ShowCashier(bool, bool) override { shown.push_back("cashier"); }
    void ShowInsufficientFunds(const CashierItemPtr& item, int, float, std::int64_t, int, int) override {
        shown.push_back("insufficient " + item->Id);
    }
    bool IsBonusWheelOpen() const override { return wheelOpen; }
    void ShowBonusWheel(const PurchaseSuccessData&) override { shown.push_back("wheel"); }
    void ReportEvent(const std::string& name, const std::map<std::string, std::string>&) override {
        events.push_back(name);
    }

    int preloaderShown = 0;
    int preloaderHidden = 0;
    int lobbyRefreshes = 0;
    bool wheelOpen = false;
    /// Success popups are bare popups that a test can remove; none are made unless asked for.
    bool makePopups = false;
    std::vector<engine::Ref<PurchaseSuccessfulPopup>> popups;
    std::vector<std::string> shown;
    std::vector<PurchaseSuccessData> successes;
    std::vector<std::string> events;
};

/// The store's classes of one app run against the sandbox, over the data folder that runs share.
class StoreFixture : public CommsFixture {
protected:
    static constexpr const char* Token = "store-token";

    /// One run of the app: what a kill throws away and a start makes anew.
    struct Run {
        std::shared_ptr<engine::StoredSettings> settings;
        std::shared_ptr<StateController> state;
        std::shared_ptr<DesktopStore> store;
        std::shared_ptr<PurchaseControllerMobile> purchases;
        std::shared_ptr<BgCommManager> comm;
        std::shared_ptr<PlayerModel> player;
        std::shared_ptr<ZuvivaPlayerProfileController> profile;
        std::shared_ptr<GoodsController> goods;
        std::shared_ptr<RecordingStoreScreens> screens;
        std::shared_ptr<StoreController> controller;
        CashierPtr cashier;
        engine::Event<> reconnected;
        engine::Event<> lineDropped;
    };

    void SetUp() override {
        CommsFixture::SetUp();
        auto folder = std::make_shared<engine::DataFolder>();
        folder->SetPath(_root.Path() / "data");
        engine::Services::Install(folder);
        engine::Services::Install(std::make_shared<engine::HttpClient>());
        sandbox::Settings settings;
        settings.dataFolder = _sandboxData.Path();
        server = std::make_unique<sandbox::Sandbox>(settings);
        server->Start();
        sandbox::Account account;
        account.token = Token;
        account.balance = 1'000;
        accountId = server->SetUpAccount(account).id;
        loop.AddPhase(-1, "sandbox", [this] {
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::Realtime());
            server->PollInStep(now + std::chrono::milliseconds{1});
        });
    }

    void TearDown() override {
        Kill();
        engine::Services::Install<engine::HttpClient>(nullptr);
        server->Stop();
        CommsFixture::TearDown();
        engine::Services::Clear();
    }

    /// Starts a run: new objects over the same data folder, as after a kill; after a restart in the same process,
    /// over the store and purchase back-end of the run before. A run without a cashier has no store ready yet.
    void Start(const Run* before = nullptr, bool withCashier = true) {
        auto& run = *(this->run = std::make_unique<Run>());
        run.settings = std::make_shared<engine::StoredSettings>();
        run.state = std::make_shared<StateController>(*run.settings);
        run.state->SetUserId(static_cast<int>(accountId));
        run.store = before ? before->store : engine::Object::Create<DesktopStore>();
        run.purchases = before ? before->purchases : engine::Object::Create<PurchaseControllerMobile>(run.store);
        run.player = std::make_shared<PlayerModel>();
        run.player->SetLoginToken(Token);
        run.player->SetBalance(server->FindAccount(accountId)->balance);
        run.comm = engine::Object::Create<BgCommManager>(
            BgCommManager::Setup{.baseUrl = fmt::format("http://127.0.0.1:{}/rest", server->HttpPort()),
                                 .signingKey = server->GetSettings().signingKey,
                                 .player = run.player,
                                 .isConnected = [this] { return connected; }});
        run.comm->Init(run.reconnected, run.lineDropped);
        run.profile =
            std::make_shared<ZuvivaPlayerProfileController>(run.player, ZuvivaPlayerProfileController::Hooks{});
        run.goods = std::make_shared<GoodsController>(run.profile);
        run.screens = std::make_shared<RecordingStoreScreens>();
        if (withCashier)
            run.cashier = ServerCashier();
        Run* raw = &run;
        run.controller = engine::Object::Create<StoreController>(
            StoreController::Setup{.purchases = run.purchases,
                                   .commManager = run.comm,
                                   .player = run.player,
                                   .profile = run.profile,
                                   .goods = run.goods,
                                   .state = run.state,
                                   .screens = run.screens,
                                   .cashier = [raw] { return raw->cashier; },
                                   .setCashier = [raw](CashierPtr cashier) { raw->cashier = std::move(cashier); }});
        auto init = run.controller->Init();
        ASSERT_TRUE(RunUntil([&] { return init.IsDone(); }));
        if (withCashier) {
            ASSERT_TRUE(RunUntil([&] { return run.store->IsInitialized(); }));
        }
    }

    /// The cashier that the server gives the account.
    CashierPtr ServerCashier() {
        const auto cashierJson = sandbox::cashier::Json(*server->FindAccount(accountId));
        return BgModelParser().ParseCashier(&cashierJson);
    }

    /// Runs frames with the clock held until one has run with a request on its way. The sandbox's step in that frame
    /// waits until the request has reached the sandbox, so one that the sandbox holds back is surely there after it,
    /// however busy the machine is.
    void LetRequestsArrive() {
        bool sent = false;
        ASSERT_TRUE(Settle([&sent] {
            const bool arrived = sent;
            sent = engine::Service<engine::HttpClient>().PendingCount() > 0;
            return arrived;
        })) << "no request went out";
    }

    /// Begins a restart of the app in the same process: the run's store retires and waits in `previous`, whose
    /// requests in flight may still be answered, until `Start(previous.get())` makes the next run.
    void BeginRestart() {
        previous = std::move(run);
        previous->controller->Retire();
    }

    /// Ends the run at once, as a kill does: nothing in flight is answered.
    void Kill() {
        if (previous) {
            previous->comm->GetRestClient().CancelSendRequest();
            previous->controller->DestroyImmediately();
            previous->comm->DestroyImmediately();
            if (!run) {
                // The restart never made its next run: the back-end it shares goes too.
                if (auto purchaser = previous->purchases->GetPurchaser())
                    purchaser->DestroyImmediately();
                previous->purchases->DestroyImmediately();
                previous->store->DestroyImmediately();
            }
            previous.reset();
        }
        if (!run)
            return;
        run->comm->GetRestClient().CancelSendRequest();
        for (engine::Object* object : std::initializer_list<engine::Object*>{run->controller.get(), run->comm.get(),
                                                                             run->purchases.get(), run->store.get()})
            object->DestroyImmediately();
        if (auto purchaser = run->purchases->GetPurchaser())
            purchaser->DestroyImmediately();
        run.reset();
        RunFrames(2);
    }

    bool RunUntil(const std::function<bool()>& condition, int frames = 600) { return loop.RunUntil(condition, frames); }

    const sandbox::Package& CoinPackage() const { return sandbox::cashier::Packages().front(); }
    sandbox::Account& Account() { return *server->FindAccount(accountId); }
    std::size_t Shown(std::string_view what) const {
        return static_cast<std::size_t>(std::ranges::count(run->screens->shown, what));
    }

    std::unique_ptr<sandbox::Sandbox> server;
    std::int64_t accountId = 0;
    std::unique_ptr<Run> run;
    std::unique_ptr<Run> previous;
    bool connected = true;

private:
    engine::TemporaryFolder _root;
    engine::TemporaryFolder _sandboxData;
};

} // namespace zuviva
