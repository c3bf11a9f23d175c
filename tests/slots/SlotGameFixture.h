/*
 * Runs a slot machine from its bundle and takes the place of the service behind it, so a test
 * decides what each spin returns and when. A test calls Open, then Init, then starts spins with
 * the button helpers and hands replies built by SpinReply to the manager. What the game announces
 * on the way, the bets sent and the refusals for lack of coins, is gathered in lists that the test
 * reads.
 */
#pragma once

#include "app/GameComponents.h"
#include "assets/bundles/AssetBundleController.h"
#include "engine/app/Application.h"
#include "engine/assets/Bundle.h"
#include "engine/async/Scheduler.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/storage/Files.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/events/PointerHandlers.h"
#include "platform/analytics/Attribution.h"
#include "slots/RegisterSlots.h"
#include "slots/SlotGameEvents.h"
#include "slots/SlotsAPIManager.h"
#include "slots/SlotsAttribution.h"
#include "slots/game/SlotGameManager.h"
#include "slots/game/SlotRealScript.h"
#include "slots/game/SlotsFooterManager.h"
#include "slots/game/SpinButtonScript.h"
#include "tests/support/Journey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zuviva::slots::testing {

/// A machine of the sandbox's bundles on a headless app on the simulated clock. The test plays its slot service:
/// the game has no client of its own, and the test hands it the replies.
class SlotGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Flows are ended before the new app exists, so one left waiting by an earlier test cannot
        // run on in this one.
        engine::Scheduler::EndAllFlows();
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "slots", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        RegisterGameComponents();
        RegisterSlots();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/slots/" + test->name());
        // Both counters are kept in the stored settings, so a count left there by another test
        // would shift when the events are reported.
        for (const char* counter : {"slots.SlotSpins", "slots.SlotMaxBet"})
            engine::Service<engine::StoredSettings>().DeleteKey(counter);
        attribution = std::make_shared<RecordingAttribution>();
        SlotsAttribution::Install(attribution);
        layer = app->Library().Instantiate("gallery/popup_layer");
        SlotGameEvents::TransactionStarted.Subscribe(events, [this](std::int64_t bet) { sent.push_back(bet); });
        SlotGameEvents::InsufficientBalance.Subscribe(
            events, [this](std::int64_t bet, std::int64_t balance) { shortOf.push_back({bet, balance}); });
    }
    void TearDown() override {
        SlotsAttribution::Install(nullptr);
        // The journey was built on a reference to the app and so has to go first.
        journey.reset();
        app.reset();
    }

    /// The three-reel machine (1) or the five-reel one (7), started.
    void Open(int machine) {
        // Machine 7 gives "slots/2_reels_7_1", read from the sandbox-content folder beside the
        // running test program.
        const std::string name = "slots/2_reels_" + std::to_string(machine) + "_1";
        const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sandbox-content";
        const auto bytes = engine::ReadFile(folder / name);
        ASSERT_TRUE(bytes) << name;
        auto game = AssetBundleController::BuildTemplate(engine::Bundle::Open(name, *bytes), "GamePrefab", layer);
        // The client is removed before the game joins the layer, and DestroyPending carries the
        // removal out at once, so the frames run below start a game that has none.
        game->GetComponent<SlotsAPIManager>()->Destroy();
        engine::Object::DestroyPending();
        layer->AddChild(game);
        manager = game->GetComponent<SlotGameManager>();
        journey->RunFrames(2);
    }

    static InitThreeReelsSlotClass InitReply(std::vector<int> bets, int index, std::int64_t balance) {
        InitThreeReelsSlotClass reply;
        reply.initThreeReelsSlot = {.sts = "S", .cBe = balance, .iTIx = index, .bLt = std::move(bets)};
        return reply;
    }
    void Init(std::vector<int> bets = {100, 200, 400, 1000, 2000}, int index = 1, std::int64_t balance = 10000) {
        manager->OnSlotGameInit(InitReply(std::move(bets), index, balance));
        journey->RunFrames(1);
    }

    // The total is the sum of the lines: {100, 0, 0, 110, 0} gives 210. A test that wants the two
    // to disagree overwrites tPt afterwards. Symbols are listed reel by reel, three for each.
    static SpinThreeReelsSlotClass SpinReply(std::vector<std::string> symbols, std::vector<int> lines,
                                             std::int64_t balance, int freeLeft = 0, int freeWon = 0) {
        SpinThreeReelsSlotClass reply;
        int total = 0;
        for (int paid : lines)
            total += paid;
        reply.spinThreeReelsSlot = {.sts = "s",
                                    .cBe = balance,
                                    .tPt = total,
                                    .sRt = std::move(symbols),
                                    .lPts = std::move(lines),
                                    .fSLt = freeLeft,
                                    .fSWn = freeWon};
        return reply;
    }
    /// A spin that pays nothing on the machine open.
    std::vector<std::string> Blank() const {
        // The list needs three symbols for each reel, since a reply with too few ends the spin
        // without an answer to stop on. The amounts paid come from the lines given to SpinReply,
        // so tests use these symbols for winning spins too.
        const std::vector<std::string> reel = manager->IsThreeReel() ? std::vector<std::string>{"Ch", "Le", "Pl"}
                                                                     : std::vector<std::string>{"Te", "Ja", "Qu"};
        std::vector<std::string> symbols;
        for (std::size_t i = 0; i < manager->AllReelClasses.size(); ++i)
            symbols.insert(symbols.end(), reel.begin(), reel.end());
        return symbols;
    }

    engine::Ref<SlotRealScript> Reel(std::size_t index) const { return manager->AllReelClasses.at(index); }
    engine::Ref<SlotsFooterManager> Footer() const {
        return manager->GetNode()->GetComponentInChildren<SlotsFooterManager>(true);
    }
    bool Interactable(std::size_t button) const { return Footer()->AllFooterButtons.at(button)->Interactable(); }
    std::string BetShown() const { return Footer()->BetValuesText->Value(); }
    // A reel is at rest when its KeepMoving flag is off and its speed is zero; the manager must
    // have ended the spin as well.
    bool AllStopped() const {
        for (const auto& reel : manager->AllReelClasses)
            if (reel->KeepMoving || reel->MoveSpeed != 0)
                return false;
        return !manager->IsSpinning;
    }

    void Press() {
        engine::ui::PointerData data;
        manager->SpinButton->OnPointerDown(data);
    }
    void Release() {
        engine::ui::PointerData data;
        manager->SpinButton->OnPointerUp(data);
    }
    // No frame runs between the two, so no simulated time passes and the press cannot become a
    // hold. Holding takes Press, a wait and then Release.
    void Tap() {
        Press();
        Release();
    }
    /// A spin from a tap to its last reel's stop, with the reply given at once.
    void SpinAndStop(const SpinThreeReelsSlotClass& reply) {
        Tap();
        manager->OnSlotSpin(reply);
        journey->WaitUntil([this] { return AllStopped(); }, "the reels stop");
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    std::shared_ptr<RecordingAttribution> attribution;
    // Nothing here reads the number: the pointer itself goes to Subscribe along with each handler.
    std::shared_ptr<int> events = std::make_shared<int>();
    engine::Ref<engine::Node> layer;
    engine::Ref<SlotGameManager> manager;
    // Bets in the order their spins were announced, one entry for each started transaction.
    std::vector<std::int64_t> sent;
    // Each refusal as the bet that was wanted and the balance that did not cover it.
    std::vector<std::pair<std::int64_t, std::int64_t>> shortOf;
};

} // namespace zuviva::slots::testing
