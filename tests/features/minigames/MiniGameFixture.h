#pragma once

#include "comms/codec/BgMessages.h"
#include "comms/dispatch/BgCommander.h"
#include "features/framework/host/adapter/GameAdapter.h"
#include "features/minigames/comms/MiniGameSocketImpl.h"
#include "features/minigames/controllers/MiniGamesController.h"
#include "features/minigames/models/MiniGameModel.h"
#include "tests/features/framework/host/HostFixture.h"

#include <gmock/gmock.h>

namespace zuviva {

/// A host that keeps what the mini-games send and hands their replies to a dispatcher of its own.
class FakeMiniGameAdapter final : public GameAdapter {
public:
    std::shared_ptr<IQuorvalePopupRef> ShowPopup(const std::string&, bool, const engine::Rect&,
                                                 const std::string&) override {
        return {};
    }
    std::shared_ptr<IQuorvalePopupRef> ShowOverlay(const std::string&, bool, const std::string&) override { return {}; }
    std::function<void(float)> ShowLoading() override { return {}; }
    void CloseLoading() override { ++loadingsClosed; }
    void ShowMessagePopup(const std::string& message) override { messages.push_back(message); }
    /// A new controller's transport takes the codes over, as a restart's fresh dispatcher would let it.
    void RegisterCommand(const std::string& code, std::shared_ptr<Command> command) override {
        if (commander.FindCommand(code))
            commander.OverrideCommand(code, std::move(command));
        else
            commander.RegisterNewCommand(code, std::move(command));
    }
    void SendMessage(const MMessage& message) override { sent.push_back(message.ToString()); }
    void LockCommandQueue(QueueTypes) override { commander.Lock(); }
    void UnlockCommandQueue(QueueTypes) override { commander.Unlock(); }
    CommandLock HoldCommandQueue(QueueTypes) override { return commander.Hold(); }
    void OnNetworkError(const std::string& command) override { networkErrors.push_back(command); }
    std::string GetCdnBasePath() override { return "http://127.0.0.1:9/"; }
    void Relogin() override { ++relogins; }
    std::string GetLoginToken() override { return "tok-5"; }
    QuorvaleFeatureUserData GetUserData() override { return {.ID = 5, .Level = 12}; }

    BgCommander commander;
    std::vector<std::string> sent;
    std::vector<std::string> networkErrors;
    std::vector<std::string> messages;
    int loadingsClosed = 0;
    int relogins = 0;
};

/// The mini-games' controller over the socket transport and a fake host, with the process's model set back to a
/// fresh plan before each test.
class MiniGameFixture : public HostFixture {
protected:
    using PlanType = MiniGameModel::PlanType;
    using UserAction = MiniGameModel::UserAction;

    void SetUp() override {
        HostFixture::SetUp();
        adapter = engine::Node::Create("Adapter")->AddComponent<FakeMiniGameAdapter>();
        ResetModel();
        MiniGamesController::Initialize(true, {}, {}, {}, {});
        RunFrames(1);
    }
    void TearDown() override {
        MiniGamesController::Release();
        RunFrames(1);
        HostFixture::TearDown();
    }

    static void ResetModel() {
        auto& m = *MiniGameModel::Instance();
        m.Plan = PlanType::Ticket;
        m.ActivePlan = 7;
        m.State = "P";
        m.StartDate = 0;
        m.EndDate = engine::Time::UtcSeconds() + 86400;
        m.StagesAmount = 5;
        m.CurrentStage = 0;
        m.MaxStageReached = 0;
        m.SafeStages.clear();
        m.MainCurrency = {.id = "T", .balance = 1, .entryFeeThreshold = 1};
        m.SecondaryItemCurrency = {.id = "G", .balance = 100, .entryFeeThreshold = 30};
        m.MainCurrencyMaxCapacity = 5;
        m.ReviveCostList = {0, 50};
        m.RevivesLeft = 2;
        m.RevivesTotal = 2;
        m.NextStageWonGoods = QuorvaleGoodsList(GoodsGeneration::Older);
        m.NextStageOtherGoods.clear();
        m.TierGoods = QuorvaleGoodsList(GoodsGeneration::Older);
        m.JackpotGoods = QuorvaleGoodsList(GoodsGeneration::Older);
        m.Assistant.clear();
        m.assistantText.clear();
        m.SetCooldownEndDate(0);
    }

    static MiniGameModel& Model() { return *MiniGameModel::Instance(); }
    static MiniGamesController& Controller() { return *MiniGamesController::Instance(); }
    MiniGameSocketImpl& Socket() { return dynamic_cast<MiniGameSocketImpl&>(Controller().Comms()); }

    /// Hands a reply in its wire form to the dispatcher, as the connection would.
    void Reply(std::string_view text) {
        auto message = BgMessages::FromString(text);
        ASSERT_TRUE(message) << text;
        // What a handler throws ends it; the connection logs it and goes on.
        try {
            adapter->commander.ExecuteCommand(*message);
        } catch (const std::exception& error) {
            engine::LogError("{} failed: {}", text, error.what());
        }
    }

    engine::Ref<FakeMiniGameAdapter> adapter;
};

} // namespace zuviva
