#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "sandbox/Account.h"
#include "sandbox/Fault.h"
#include "sandbox/Sandbox.h"
#include "sandbox/slots/SlotService.h"
#include "slots/SlotsAPIManager.h"
#include "slots/ZorvikMain.h"
#include "slots/game/SlotGameManager.h"
#include "tests/support/Journey.h"
#include "tools/slots/SlotsHost.h"

namespace zuviva::slots {
namespace {

using engine::Seconds;

/// The slot module's host against the in-process sandbox, on the simulated clock, tapped through its window.
class SlotsJourneyTest : public ::testing::Test {
protected:
    void Start(const std::string& name) {
        const std::filesystem::path folder = ::testing::TempDir() + "journeys/" + name;
        host = std::make_unique<SlotsHostApp>(
            SlotsHostApp::Options{.folder = folder / "host", .headless = true, .simulated = true});
        journey = std::make_unique<engine::Journey>(*host->app, name, folder / "journey");
        journey->WaitFor("PlayThreeReels");
        ZorvikMain::Instance()->OnLoadingProgress.Subscribe(*ZorvikMain::Instance().Get(),
                                                            [this](float) { ++progressReports; });
    }
    void TearDown() override {
        journey.reset();
        host.reset();
    }

    sandbox::Account& Account() { return *host->server->FindAccount(host->AccountId()); }
    std::size_t LinesWith(std::string_view text) const {
        return static_cast<std::size_t>(
            std::ranges::count_if(journey->LogLines(), [&](const std::string& line) { return line.contains(text); }));
    }
    /// Starts a machine from the host's screen and waits until it is open, its bet in the footer.
    void Play(std::string_view button, std::string_view bet) {
        journey->Tap(button);
        journey->WaitUntil([] { return ZorvikMain::Instance()->slot_target->ActiveSelf(); }, "the machine");
        journey->WaitFor(bet);
    }
    /// Until the reels have stopped and the game takes a press again.
    void WaitForRest() {
        journey->WaitUntil(
            [] {
                const auto game = engine::Scene::FindComponent<SlotGameManager>();
                return game && !game->IsSpinning;
            },
            "the reels to stop", Seconds(20));
    }
    /// Back to the host's screen.
    void Leave() {
        journey->Tap("BackButton");
        journey->WaitUntil([] { return !ZorvikMain::Instance()->slot_target->ActiveSelf(); }, "the host's screen");
    }

    std::unique_ptr<SlotsHostApp> host;
    std::unique_ptr<engine::Journey> journey;
    int progressReports = 0;
};

// Three reels: the first start downloads, a spin pays a line, back and a start again read the cache; then the
// service refuses a bet above the coins and a token of no account.
TEST_F(SlotsJourneyTest, TheThreeReelMachineDownloadsOnceSpinsWinsAndFails) {
    Start("slots_three_reels");
    journey->Picture("host");
    // 50,000 coins: the largest bet within a tenth of them is selected.
    Play("PlayThreeReels", "1,600");
    EXPECT_EQ(LinesWith("DownLoadMiniGame:" + host->Server() + "2_reels_1_1"), 1U);
    EXPECT_GT(progressReports, 0);
    journey->Picture("three_reels");

    // All three reels between symbols, bells above: the upper row pays.
    host->server->Get<sandbox::SlotService>().QueueSpin(host->AccountId(),
                                                        {"Be", "Z", "Pl", "Be", "Z", "Ch", "Be", "Z", "Le"});
    journey->Tap("Spin");
    journey->WaitFor("Payline 2 Paid 4,800", Seconds(15));
    journey->Picture("three_reels_line");
    EXPECT_EQ(Account().balance, 50'000 - 1'600 + 4'800);

    Leave();
    Play("PlayThreeReels", "1,600");
    EXPECT_EQ(LinesWith("DownLoadMiniGame:"), 1U);
    EXPECT_EQ(LinesWith("ZorvikMain LoadFromMemory:"), 1U);

    // The game still counts the coins it was told of; the service knows better.
    Account().balance = 1'000;
    journey->Tap("Spin");
    journey->WaitFor("Insufficient Funds", Seconds(15));
    Account().balance = 50'000;
    Account().token = "another-token";
    journey->Tap("Spin");
    journey->WaitFor("Authentication Failed", Seconds(15));
    journey->Picture("three_reels_refused");
    journey->CheckLog();
}

// A spin whose reply the service holds past the game's time-out: the game gives the bet back, and the service never
// carries out what the game gave up on, so the next spin's balance follows on from the one shown.
TEST_F(SlotsJourneyTest, ASpinTheGameGaveUpOnIsNeverCharged) {
    Start("slots_given_up");
    Play("PlayThreeReels", "1,600");
    host->server->SetFault("spinThreeReelsSlot", {.kind = sandbox::Fault::Kind::Delay,
                                                  .delay = SlotsAPIManager::RequestTimeout + std::chrono::seconds{10},
                                                  .times = 1});
    journey->ExpectError("Error No reply within 20000 ms");
    journey->Tap("Spin");
    journey->WaitFor("Please check your Internet Connection", Seconds(30));
    journey->Wait(Seconds(15));
    EXPECT_EQ(Account().balance, 50'000);
    EXPECT_EQ(LinesWith("dropped unanswered, its client gave up waiting"), 1U);

    // No row and no diagonal of three alike: the spin pays nothing.
    host->server->Get<sandbox::SlotService>().QueueSpin(host->AccountId(),
                                                        {"Ch", "Le", "Pl", "Le", "Pl", "Ch", "Pl", "Ch", "Le"});
    journey->Tap("Spin");
    WaitForRest();
    EXPECT_EQ(Account().balance, 50'000 - 1'600);
    EXPECT_EQ(engine::Scene::FindComponent<SlotGameManager>()->MyCoinBalance, 50'000 - 1'600);
    EXPECT_EQ(LinesWith("where this game counted"), 0U);
    journey->CheckLog();
}

// Five reels: free-spin symbols chain the free spins without a press, a win of twenty bets shows the big win, and a
// machine opened while the service is away opens on the next press.
TEST_F(SlotsJourneyTest, TheFiveReelMachineChainsFreeSpinsShowsTheBigWinAndOpensOnceTheServiceIsBack) {
    Start("slots_five_reels");
    Play("PlayFiveReels", "3,200");
    EXPECT_EQ(LinesWith("DownLoadMiniGame:" + host->Server() + "2_reels_7_1"), 1U);

    // Free-spin symbols on reels 1, 3 and 5 and kings along the middle of the first three reels; then eight free
    // spins, each with three crowns along the top.
    host->server->Get<sandbox::SlotService>().QueueSpin(
        host->AccountId(), {"Fr", "Ki", "Te", "Ja", "Ki", "Qu", "Fr", "Ki", "Ac", "Te", "Do", "Cr", "Qu", "Ja", "Fr"});
    for (int spin = 0; spin < 8; ++spin)
        host->server->Get<sandbox::SlotService>().QueueSpin(
            host->AccountId(),
            {"Cr", "Te", "Ja", "Cr", "Qu", "Ki", "Cr", "Ac", "Te", "Do", "Qu", "Ja", "Te", "Ki", "Qu"});
    const auto before = Account().balance;
    journey->Tap("Spin");
    journey->WaitFor("FREE GAMES:8/8", Seconds(20));
    journey->Picture("five_reels_free_games");
    journey->WaitUntil([&] { return LinesWith("spinThreeReelsSlot {") == 9; }, "the free spins", Seconds(120));
    journey->WaitUntil([&] { return LinesWith("\"fSLt\":0,") == 1; }, "the last free spin", Seconds(20));
    // One bet paid, then nine wins: the kings once and three crowns on each free spin.
    EXPECT_EQ(Account().balance, before - 3'200 + 3'200 * 10 / 20 + 8 * (3'200 * 30 / 20));

    // Five crowns along the middle: twenty bets.
    WaitForRest();
    host->server->Get<sandbox::SlotService>().QueueSpin(
        host->AccountId(), {"Te", "Cr", "Ja", "Qu", "Cr", "Ki", "Ac", "Cr", "Do", "Te", "Cr", "Ja", "Qu", "Cr", "Ki"});
    journey->Tap("Spin");
    journey->WaitFor("BigWin", Seconds(20));
    journey->Picture("five_reels_big_win");

    journey->Wait(Seconds(6));
    Leave();
    host->server->SetFault("initThreeReelsSlot", {.kind = sandbox::Fault::Kind::Refuse, .times = 1});
    journey->ExpectError("Error HTTP status 503");
    journey->Tap("PlayFiveReels");
    journey->WaitFor("Please check your Internet Connection", Seconds(15));
    journey->Picture("five_reels_offline");
    journey->Tap("Spin");
    journey->WaitFor("3,200", Seconds(15));
    journey->CheckLog();
}

} // namespace
} // namespace zuviva::slots
