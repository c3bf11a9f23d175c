/*
 * Gives the feature's tests a working controller with its surroundings replaced by recorders.
 * Requests go to a comms object that notes their names, the lounge's routines to a component that
 * notes each call and waits a frame, and credited coins and goods to fields of the fixture. SetUp
 * builds the host first and the controller on top of it, and TearDown takes them apart in the
 * opposite order with a frame in between. The services handed out refer to the fixture itself, so
 * whatever holds them must be gone before the fixture is.
 */
#pragma once

#include "comms/codec/BgMessages.h"
#include "comms/dispatch/BgCommander.h"
#include "core/storage/LocalDataModel.h"
#include "dormant/features/framework/host/base/SkinFeatureHost.h"
#include "economy/goods/IMSGoodsList.h"
#include "engine/storage/StoredSettings.h"
#include "features/tollmere/controllers/BaseTollmereController.h"
#include "tests/features/framework/host/HostFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace zuviva {

/// The feature's requests, as names, in the order they were made.
class RecordingComms final : public ITollmereCommunications {
public:
    void SendGetTollmerePlanCommand() override { sent.push_back("Q1"); }
    void SendGetPlanProgressCommand() override { sent.push_back("Q4"); }
    void SendGetTableConfigCommand() override { sent.push_back("Q3"); }
    void SendRollDiceCommand() override { sent.push_back("Q5"); }
    // The tier and the plan are collected with the same code, so the added word is what lets a
    // test tell the two apart.
    void SendCollectTierCommand() override { sent.push_back("Q6 tier"); }
    void SendCollectPlanCommand() override { sent.push_back("Q6 plan"); }
    void SendGoCollectCommand() override { sent.push_back("Q7"); }
    void SendPrisonPayGemCommand() override { sent.push_back("Q8"); }
    void SendFtueEndCommand() override { sent.push_back("Q9"); }
    // The cheats are dropped without a note, so a test cannot see them in `sent`.
    void SendSetRollsCheatCommand(int) override {}
    void SendSetBossHpCheatCommand(int) override {}
    void SendSetUserTierCheatCommand(int) override {}
    void SendSetNextDiceValueCheatCommand(int) override {}
    void SendPurgeUserPlanCheatCommand() override {}
    void SendSetGoBarFillPercentageCheatCommand(int) override {}
    void SendSetGoBarFillWithItemsCheatCommand(int) override {}
    void SendFillInGameBarCheatCommand(int) override {}

    std::vector<std::string> sent;
};

/// The lounge's modules that a turn waits for, each noting its calls; every routine takes one frame.
class RecordingModules final : public engine::Component,
                               public ITollmereDiceRoller,
                               public ICharacter,
                               public IPrison,
                               public IBoardView {
public:
    // The note spells out its arguments: a 4 thrown in prison is recorded as "roll 4 in prison",
    // and outside it as "roll 4".
    engine::Task<> RollDiceRoutine(int dice1, bool isInPrison) override {
        return Step("roll " + std::to_string(dice1) + (isInPrison ? " in prison" : ""));
    }
    engine::Task<> MoveCharacter(int tileId, eMoveType moveType) override {
        // The move type is written as its enum number, so reordering eMoveType changes the strings
        // that tests compare.
        return Step("move " + std::to_string(tileId) + " " + std::to_string(static_cast<int>(moveType)));
    }
    engine::Task<> OnTileGoodsReceived() override { return Step("goods"); }
    engine::Task<> EnterPrisonRoutine() override { return Step("enter prison"); }
    engine::Task<> LeavePrisonByGemsReachingZeroRoutine() override { return Step("leave prison at zero"); }
    engine::Task<> LeavePrisonByPayingGemsOrAd() override { return Step("leave prison paid"); }
    engine::Task<> LeavePrisonByRollRoutine(int diceValue) override {
        return Step("leave prison by " + std::to_string(diceValue));
    }
    // There are no tile nodes here, so callers get an empty reference for every id although the
    // board reports 28 tiles.
    engine::Ref<engine::Node> GetTile(int) override { return {}; }
    int TilesAmount() override { return 28; }
    void OnTileSkip(int) override {}
    engine::Task<> OnTileLand(int tileId, eTileType tileType) override {
        return Step("land " + std::to_string(tileId) + " " + std::string(TileTypeName(tileType)));
    }
    // Ends at once and leaves no note, unlike the routines that go through Step.
    engine::Task<> TileGoodsActivationRoutine(int) override { co_return; }
    engine::Ref<engine::Animator> GetTileGoodsAnimator(int) override { return {}; }

    std::vector<std::string> calls;

private:
    // Takes the string by value, so that the coroutine owns it; a reference to the callers'
    // temporary could dangle by the time the body runs. The call is noted before the wait, so it
    // stays on record even if the component is destroyed during that frame.
    engine::Task<> Step(std::string call) {
        calls.push_back(std::move(call));
        co_await engine::NextFrame(DestroyToken());
    }
};

/// A controller over a test host, with a lounge root that tests may fill with modules.
class TestTollmereController final : public BaseTollmereController {
public:
    explicit TestTollmereController(std::shared_ptr<IBaseFeature> host) : _host(std::move(host)) {}

    std::shared_ptr<IBaseFeature> baseFeature() override { return _host; }
    bool isPrisonAdAvailable() override { return false; }
    bool GetUserImage(std::function<void(std::shared_ptr<const engine::Sprite>)>) override { return false; }
    void SetUserAvatar(const engine::Ref<engine::Node>&) override {}
    // Keeps the award in the model and does nothing more, so no request or update follows from it
    // here.
    void OnAwardDataReceived(std::shared_ptr<AwardDataModel> model) override { tollmereModel().awardData = model; }
    void OnPlanProgressMessageReceived(std::shared_ptr<TollmereProgressModel> model) override {
        UpdateProgress(std::move(model));
    }
    void OnAwardedTollmereRollsMessageReceived(std::shared_ptr<TollmereAwardedRollModel>) override {}
    void TriggerIms(int trigger) override { triggers.push_back(trigger); }
    void CheckImsTollmereGems() override {}
    void CheckImsTollmereRolls() override {}
    engine::Ref<engine::Node> GetTollmereView() override { return view; }
    engine::Ref<engine::Node> InstantiateSkinTemplate(const std::string& name,
                                                      const engine::Ref<engine::Node>& parent) override {
        // Without a template library or with an empty name the result is an empty reference, which
        // lets tests run without a dressed board.
        return skinTemplates && !name.empty() ? skinTemplates->Instantiate(name, parent) : engine::Ref<engine::Node>();
    }
    void OpenInfo() override {}
    void WatchPrisonAd() override {}
    // Opens the base class's flag to the fixture, which notes its value at the moment goods are
    // credited.
    bool DontUpdateRolls() const { return _dontUpdateRolls; }

    // Empty until a test or a derived fixture sets it; this is what GetTollmereView answers with.
    engine::Ref<engine::Node> view;
    /// Where the skin's templates come from, when a test dresses a board.
    engine::TemplateLibrary* skinTemplates = nullptr;
    // The trigger numbers in the order they were raised; raising one has no other effect.
    std::vector<int> triggers;

protected:
    std::string ClassName() const override { return "TestTollmereController"; }

private:
    std::shared_ptr<IBaseFeature> _host;
};

/// The kernel and the feature host, a controller that runs the feature over recording comms, and helpers that
/// read messages from their text form.
class TollmereFixture : public HostFixture {
protected:
    // The host comes before the controller, which keeps it. SetComms receives the address of a
    // fixture member, which stays valid because TearDown removes the controller first.
    void SetUp() override {
        HostFixture::SetUp();
        host = std::make_shared<SkinFeatureHost>(nullptr, Services());
        controller = engine::Object::Create<TestTollmereController>(host);
        controller->SetComms(&comms);
    }
    void TearDown() override {
        // Coroutines are stopped first, so none of them resumes on a controller that is being
        // destroyed.
        host->StopAllCoroutines();
        controller->Destroy();
        controller.reset();
        // The controllers stop their countdowns as they go, which the frame loop must still be there to hear.
        RunFrames(1);
        host.reset();
        HostFixture::TearDown();
    }

    /// The host's reach into the app: the fixture's dispatcher, stores, balance, goods and templates.
    AppHostServices Services() {
        // Each hook captures the fixture by pointer and may be called long after this returns. A
        // derived fixture can pass the same set to another controller, and both then write to the
        // same balance and goods.
        return {
            .setCommandsLock = [this](bool locked) { commander.SetLock(locked); },
            .localData = [this]() -> LocalDataModel& { return localData; },
            .playClip = [](std::shared_ptr<const engine::AudioClip>, bool) {},
            .addToBalance = [this](std::int64_t coins) { balance += coins; },
            .updateGoods =
                [this](std::shared_ptr<IMSGoodsList> goods) {
                    // The flag is noted next to the goods it belongs to, but only while the
                    // fixture's controller exists. Goods credited without it lengthen `credited`
                    // alone, so the two lists match by index only as long as the controller lives.
                    credited.push_back(goods);
                    if (controller)
                        creditedWhileDelivering.push_back(controller->DontUpdateRolls());
                },
            .templates = [this]() -> engine::TemplateLibrary& { return templates; },
        };
    }

    // A mistyped message in a test throws with its text at once, so it is not mistaken for a reply
    // that the parser refused.
    static MMessage Message(std::string_view text) {
        auto message = BgMessages::FromString(text);
        if (!message)
            throw std::runtime_error("not a message: " + std::string(text));
        return *message;
    }

    /// A lounge root under the canvas with the recording modules on it.
    engine::Ref<RecordingModules> AddModules() {
        // The root is made the controller's view as well, because that is where the controller is
        // asked for its lounge.
        auto root = engine::Node::Create("Lounge", canvas);
        controller->view = root;
        return root->AddComponent<RecordingModules>();
    }

    BgCommander commander;
    // Must stay above localData, which is built on it: members are constructed in the order they
    // are declared.
    engine::StoredSettings store;
    LocalDataModel localData{store};
    std::int64_t balance = 0;
    std::vector<std::shared_ptr<IMSGoodsList>> credited;
    std::vector<bool> creditedWhileDelivering;
    RecordingComms comms;
    std::shared_ptr<SkinFeatureHost> host;
    std::shared_ptr<TestTollmereController> controller;
};

} // namespace zuviva
