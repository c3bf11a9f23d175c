/*
 * Shows slot machines from the sandbox's bundles with hard-coded replies in place of a service.
 * Machine builds a prefab, removes its SlotsAPIManager and starts Script, a coroutine that opens
 * the game with an init reply and then leaves it idle, opens the pay table or starts a spin. For a
 * win, Script hands the game the reply that Outcome picks, which Spin and Reels put together. Host
 * is separate and shows the slot module's own window.
 */
#include "tools/gallery/screens/SlotEntries.h"

#include "app/GameComponents.h"
#include "assets/bundles/AssetBundleController.h"
#include "engine/app/Application.h"
#include "engine/assets/Bundle.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "slots/ModularClass.h"
#include "slots/RegisterSlots.h"
#include "slots/SlotsAPIManager.h"
#include "slots/game/SlotGameManager.h"
#include "tools/slots/SlotsHost.h"

#include <string>
#include <utility>
#include <vector>

namespace zuviva::gallery {
namespace {

using slots::SlotGameManager;

/// What the gallery's stand-in for the slot service does once the machine is open.
enum class Play { Idle, Spin, Win, BigWin, PayTable };

// Builds a spin reply whose total is the sum of its lines: 300 and 100 among zeros give a tPt of
// 400. The balance is stored as given, so the caller has to make it agree with the win.
slots::SpinThreeReelsSlotClass Spin(std::vector<std::string> symbols, std::vector<int> lines, std::int64_t balance) {
    slots::SpinThreeReelsSlotClass reply;
    auto& spin = reply.spinThreeReelsSlot;
    spin.sts = "s";
    spin.sRt = std::move(symbols);
    spin.lPts = std::move(lines);
    // Sums the stored lines, since the parameter has been moved from by now.
    for (int paid : spin.lPts)
        spin.tPt += paid;
    spin.cBe = balance;
    return reply;
}

/// A reel's three symbols, top to bottom, as many times as there are reels.
std::vector<std::string> Reels(std::vector<std::vector<std::string>> reels) {
    // Reel after reel in one flat list, so with three symbols each, the middle symbol of the
    // second reel is at index 4.
    std::vector<std::string> symbols;
    for (auto& reel : reels)
        symbols.insert(symbols.end(), reel.begin(), reel.end());
    return symbols;
}

// The three-reel machine has a single outcome and ignores `play`; the five-reel one tells BigWin
// from any other value. The five-reel balances follow from the opening 1,250,250 in Script: less
// 200 and plus the 400 won gives 1,250,450, and plus 10,000 gives 1,260,050. Change one of these
// numbers and the others must follow.
slots::SpinThreeReelsSlotClass Outcome(bool threeReels, Play play) {
    if (threeReels)
        return Spin(Reels({{"Le", "Sv", "Pl"}, {"Ch", "Sv", "Be"}, {"Br", "Sv", "Le"}}), {4000, 0, 0, 0, 0}, 1'254'250);
    std::vector<int> lines(20, 0);
    if (play == Play::BigWin) {
        lines[0] = 10000;
        return Spin(
            Reels({{"Ki", "Wi", "Te"}, {"Qu", "Wi", "Ac"}, {"Ja", "Wi", "Do"}, {"Te", "Wi", "Ki"}, {"Ac", "Wi", "Qu"}}),
            lines, 1'260'050);
    }
    lines[0] = 300;
    lines[1] = 100;
    return Spin(
        Reels({{"Ki", "Cr", "Te"}, {"Ki", "Cr", "Ac"}, {"Ki", "Cr", "Do"}, {"Te", "Ja", "Fr"}, {"Qu", "Ac", "Ja"}}),
        lines, 1'250'450);
}

// The parameters are taken by value because Machine returns while the coroutine is still waiting.
// The game may be gone after a wait, so the reference is locked before use and a failed lock ends
// the script quietly.
engine::Task<> Script(engine::Ref<SlotGameManager> game, bool threeReels, Play play) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    auto manager = game.Lock();
    if (!manager)
        co_return;
    slots::InitThreeReelsSlotClass init;
    init.initThreeReelsSlot = {.sts = "S", .cBe = 1'250'250, .iTIx = 1, .bLt = {100, 200, 400, 800, 1600, 3200}};
    manager->OnSlotGameInit(init);
    if (play == Play::Idle)
        co_return;
    if (play == Play::PayTable) {
        manager->OnPayTableButtonClick();
        co_return;
    }
    manager->StartSlots(false);
    // No reply is sent for Spin, which leaves the machine in mid-spin.
    if (play == Play::Spin)
        co_return;
    // Only Win and BigWin get this far; the pause lets the reels turn before the reply arrives.
    co_await engine::Delay(engine::Seconds(0.3));
    if (auto live = game.Lock())
        live->OnSlotSpin(Outcome(threeReels, play));
}

/// A machine over the popup layer, its service played by the gallery.
void Machine(engine::Application& app, int machine, Play play) {
    RegisterGameComponents();
    slots::RegisterSlots();
    const std::string name = "slots/2_reels_" + std::to_string(machine) + "_1";
    auto layer = app.Library().Instantiate("gallery/popup_layer");
    auto game =
        AssetBundleController::BuildTemplate(engine::Bundle::Open(name, SandboxFile(name)), "GamePrefab", layer);
    // The gallery plays the service itself, so the machine's own manager goes. DestroyPending
    // carries the removal out now, before the node is added to the layer and the script starts.
    game->GetComponent<slots::SlotsAPIManager>()->Destroy();
    engine::Object::DestroyPending();
    layer->AddChild(game);
    // The task is not awaited: the script goes on over the coming frames after the builder has
    // returned. Machine 1 is the one with three reels.
    std::ignore = Script(game->GetComponent<SlotGameManager>(), machine == 1, play);
}

/// The host's own window, a machine to choose, with no service behind it.
void Host(engine::Application& app) {
    RegisterGameComponents();
    slots::RegisterSlotsHost();
    // The login and the module's node are in place before the host's template is instantiated.
    slots::SlotsHost::SetLogin({.token = "gallery-token", .server = {}});
    engine::Node::Create("SlotsModule")->AddComponent<slots::ModularClass>();
    app.Library().Instantiate(slots::SlotsHost::Template);
}

} // namespace

// Ten entries: the host, four for each of the two machines, and the big win.
void AppendSlotEntries(std::vector<Entry>& entries) {
    entries.push_back({"slots_host", [](engine::Application& app) { Host(app); }, 0.5});
    for (const auto& [machine, label] : {std::pair{1, "slots_three"}, std::pair{7, "slots_five"}}) {
        // The builders run after the loop has ended, so each captures its own copy of the number.
        const int id = machine;
        const std::string prefix = label;
        entries.push_back({prefix + "_idle", [id](engine::Application& app) { Machine(app, id, Play::Idle); }, 1.0});
        entries.push_back(
            {prefix + "_spinning", [id](engine::Application& app) { Machine(app, id, Play::Spin); }, 0.75});
        entries.push_back({prefix + "_line_win", [id](engine::Application& app) { Machine(app, id, Play::Win); },
                           id == 1 ? 3.0 : 4.6});
        entries.push_back(
            {prefix + "_pay_table", [id](engine::Application& app) { Machine(app, id, Play::PayTable); }, 0.6});
    }
    // Machine 7 only, as Outcome has no separate big win for three reels.
    entries.push_back({"slots_five_big_win", [](engine::Application& app) { Machine(app, 7, Play::BigWin); }, 5.9});
}

} // namespace zuviva::gallery
