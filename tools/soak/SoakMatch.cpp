// Plays seeded matches through the window's input against the in-process sandbox, across the variants and the joker
// tables. Before each match the seed may visit the store and the hourly bonus, and it visits every feature that the
// player's level opens (a seed may first raise the level through the sandbox's console and start the app again), as
// each feature's soak file says. Meanwhile it cuts the connection (at the login, during one's own move, a draw, a
// round's end, a purchase, and in the features' visits), delays replies, restarts the app, resizes the window, and
// taps and presses back at random. After each match it checks that the referee took every move; that the goods that
// the screens show are the server's; each feature's own check; that the lobby's command queue and the server's
// dispatcher are free and the lobby takes taps; that no error was logged beyond what the match's faults may cause;
// and that live objects and suspended flows are back where they were. A failure prints the seed that replays it.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "comms/dispatch/BgCommander.h"
#include "comms/models/parsing/BgModelParser.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "economy/offers/BgImsCashierPopup.h"
#include "economy/store/PurchaseControllerMobile.h"
#include "economy/store/Purchaser.h"
#include "economy/store/StoreController.h"
#include "engine/async/Scheduler.h"
#include "engine/object/Object.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "lobby/commands/BgCommandQueue.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "lobby/screen/ZuvivaRoomsView.h"
#include "platform/store/DesktopStore.h"
#include "sandbox/console/Console.h"
#include "sandbox/economy/Cashier.h"
#include "tests/support/MatchPlayer.h"
#include "tests/support/SandboxApp.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/loading/Preloader.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

#include "SoakMatch.h"

namespace zuviva::soak {

using engine::Seconds;

namespace {

/// A phone's frame. The sandbox holds the clock each frame until the app has caught up with it, so a reply over the
/// loopback never misses the app's time-outs however long the step; a finer one only runs more frames of the same
/// simulated time, and most of a match's time is its frames.
constexpr Seconds STEP{1.0 / 60.0};

/// The errors that a fault may log and that the app goes on from; any other error fails the match.
std::span<const std::string_view> ErrorsOf(Fault fault) {
    switch (fault) {
    case Fault::LoginCut: {
        // The disconnect that the lost login asks for is refused while the reconnection is under way.
        static constexpr std::string_view errors[] = {"Disconnect Aborted while not connected"};
        return errors;
    }
    case Fault::Cut: {
        // The same; besides, the device is off the network until it reconnects, so what it asks over HTTP meanwhile
        // fails (the match's end has no coins boost to count down; the features name their own), and a match's end
        // that arrived but had not run yet when the connection went sends the player to the lobby.
        static constexpr std::string_view errors[] = {"Disconnect Aborted while not connected",
                                                      "[iZone (END_GAME_COINS_BOOST) is null]",
                                                      "G5 has been RCVD but not EXEC"};
        return errors;
    }
    case Fault::PurchaseCut: {
        // The purchase's answer is cut short: the app cannot read it and says so, and the grant reaches it later.
        // When the cut answer lands while the app restarts, the lost answer is put by for recovery, and the next
        // start has the store deliver the unconfirmed purchase again.
        static constexpr std::string_view errors[] = {
            "Cannot parse response for command purchase", "Purchase error received",
            "Purchase Failure while disconnected, settings purchase for recovery when re connected."};
        return errors;
    }
    case Fault::Back: {
        // The back key asks what quitting would cost; a match that ended meanwhile has nothing to forfeit.
        static constexpr std::string_view errors[] = {"No forfeit amount",
                                                      "QuitGameAmountCommand status not applicable"};
        return errors;
    }
    default:
        // A delayed purchase, delayed replies and a restart are waited out or retried quietly.
        return {};
    }
}

/// How often each of a fault's errors may show for one strike.
constexpr int ERRORS_PER_STRIKE = 3;

/// Where the check of the goods that every screen shows comes among the features' checks after a match.
constexpr int SHOWN_GOODS_ORDER = 15;

/// The features of the app's list, in the order of their visits and checks.
const std::vector<FeatureSoak>& Features() {
    static const std::vector<FeatureSoak> features = [] {
        std::vector<FeatureSoak> all{
#define FEATURE(Name) Name##Soak(),
#include "app/FeatureList.inc"
#undef FEATURE
        };
        std::ranges::sort(all, {}, &FeatureSoak::order);
        return all;
    }();
    return features;
}

} // namespace

SoakMatch::SoakMatch(std::uint32_t seed, const std::filesystem::path& folder, bool jokers)
    : _random(seed), _rig(folder / "run", 1, true, seed), _jokers(jokers) {
    _rig.app->Clock()->SetStep(STEP);
    _journey = std::make_unique<engine::Journey>(*_rig.app, "soak", folder / "journey");
    for (const auto& feature : Features())
        _features.push_back(feature.make(*this));
    std::vector<std::pair<int, SoakFeature*>> shown;
    for (std::size_t index = 0; index < _features.size(); ++index)
        shown.emplace_back(Features()[index].shownOrder, _features[index].get());
    std::ranges::sort(shown, {}, [](const auto& part) { return part.first; });
    for (const auto& [order, part] : shown)
        _byShownOrder.push_back(part);
}

SoakMatch::~SoakMatch() {
    // The purchase back-end outlives the app: let it become ready, so that the next match does not find it
    // waiting on the store of an app that is gone.
    try {
        if (Bg::HasC() && Bg::C().store)
            if (auto purchaser = PurchaseController::Instance()->GetPurchaser())
                for (int frame = 0; frame < 600 && !purchaser->IsInitialized(); ++frame)
                    _rig.app->RunFrame();
    } catch (...) {
    }
    _journey.reset();
}

void SoakMatch::Run() {
    _firstFrame = engine::Time::FrameCount();
    _startedAt = engine::Time::Realtime().count();
    try {
        Steps();
    } catch (const engine::JourneyFailure&) {
        throw;
    } catch (const std::exception& error) {
        // A step of the soak's own that met a gone object: the log and the picture show where.
        Fail(error.what());
    }
}

void SoakMatch::Steps() {
    Login();
    if (Chance(0.5))
        VisitStore();
    if (Chance(0.5))
        VisitBonus();
    // Every feature that the level opens is visited. Each visit still draws the chance that once chose it, so that
    // what the seed draws after it stays as it was.
    for (const auto& feature : _features) {
        Chance(0.5);
        feature->Visit();
    }
    if (Chance(0.15))
        Restart();
    if (Chance(0.3))
        Resize();
    SettleLobby();
    // The screens that the goods are read from after the match are opened once before it as well, so that what
    // their first showing builds to last is counted on both sides.
    CheckShownGoods();
    SettleLobby();
    const auto liveObjects = engine::Object::LiveCount();
    const auto flows = engine::Scheduler::FlowOwners();
    for (const auto& feature : _features)
        feature->BeforeMatch();
    _levelBeforeMatch = Server().FindAccount(Account())->level;
    EnterMatch();
    Play();
    LeaveResults();
    Check(liveObjects, flows);
}

/// The variant and what happened, with how often.
std::string SoakMatch::Summary() const {
    std::string summary = _table;
    for (const auto& [what, times] : _events)
        summary += times > 1 ? fmt::format(", {} x{}", what, times) : ", " + what;
    return summary;
}

std::uint64_t SoakMatch::Frames() const {
    return engine::Time::FrameCount() - _firstFrame;
}

double SoakMatch::SimulatedSeconds() const {
    return engine::Time::Realtime().count() - _startedAt;
}

std::int64_t SoakMatch::Account() {
    return Bg::M().player->user_id();
}

void SoakMatch::AllowFaultErrors(Fault fault) {
    const auto allow = [this](std::span<const std::string_view> errors) {
        for (const auto fragment : errors)
            for (int i = 0; i < ERRORS_PER_STRIKE; ++i)
                J().AllowErrorHolding(std::string(fragment));
    };
    allow(ErrorsOf(fault));
    for (const auto& feature : _features)
        allow(feature->ErrorsOf(fault));
}

bool SoakMatch::RaiseLevel(int level, double chance) {
    if (Server().FindAccount(Account())->level >= level)
        return true;
    if (!Chance(chance))
        return false;
    const int raised = Pick(level, level + 4);
    Note(fmt::format("level {}", raised));
    sandbox::Console console(Server());
    console.Run(fmt::format("level {}", raised));
    SettleLobby();
    // What the level opens comes with a login, and the lobby shows it once it is built again: the app starts again
    // at its new level, as when the player comes back to it.
    Restart();
    SettleLobby();
    return true;
}

void SoakMatch::Login() {
    const int variant = Pick(0, 2);
    // The chance is drawn either way, so that a forced joker table leaves the rest of the seed as it was.
    const bool joker = Chance(0.3) || _jokers;
    _variant = variant == 0 ? "Block" : variant == 1 ? "Draw" : "AllFives";
    if (joker)
        for (const auto& table : Server().GetLobby().Tables())
            if (table.room == 1)
                Server().GetLobby().Find(table.id)->variantCode = sandbox::Lobby::JokerCode;
    _table = _variant + (joker ? " with jokers" : "");
    if (Chance(0.15)) {
        // The first reply after the login is cut halfway.
        AllowFaultErrors(Fault::LoginCut);
        Server().SetFault("*", {.kind = sandbox::Fault::Kind::Cut, .times = 1});
        Note("login cut");
    }
    engine::Scene::Load("Splash");
    J().WaitUntil([] { return Bg::HasC(); }, "the start-up", Seconds(30));
    // The cashier comes with the lobby's data; the sandbox's own stands in for it before the store starts.
    const auto cashierJson = sandbox::cashier::Json(sandbox::Account{});
    Bg::M().SetCashier(BgModelParser().ParseCashier(&cashierJson));
    WaitForLobby();
    Server().ClearFaults();
    SettleLobby();
}

void SoakMatch::WaitForLobby() {
    J().WaitUntil([] { return Bg::HasC() && Bg::V().IsLobbyDisplayed() && Bg::M().lobby->Rooms(); },
                  "the lobby with its rooms", Seconds(120));
    J().Wait(Seconds(1));
}

void SoakMatch::VisitStore() {
    Note("store");
    J().Tap("Plus");
    engine::Ref<BgImsCashierPopup> popup;
    J().WaitUntil(
        [&popup] {
            popup = Bg::V().BgPopupsLayer->GetComponentInChildren<BgImsCashierPopup>();
            return bool(popup);
        },
        "the cashier", Seconds(10));
    J().Wait(Seconds(1));
    if (Chance(0.5)) {
        Note("purchase");
        const auto& package = sandbox::cashier::Packages()[Pick(0, 2)];
        const auto before = Server().FindAccount(Account())->balance;
        bool cut = false;
        if (Chance(0.5)) {
            if (Chance(0.5)) {
                AllowFaultErrors(Fault::PurchaseCut);
                Server().SetFault("purchase", {.kind = sandbox::Fault::Kind::Cut, .times = 1});
                Note("purchase cut");
                cut = true;
            } else {
                AllowFaultErrors(Fault::PurchaseDelay);
                Server().SetFault("purchase",
                                  {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::seconds(8), .times = 1});
                Note("purchase delayed");
            }
        }
        Bg::C().store->BuyPackage(package.id, {});
        // A purchase whose answer came cut short stays with the store, and the next start brings its goods.
        const bool restarted = cut || Chance(0.3);
        if (restarted) {
            J().Wait(Seconds(Pick(0, 20) / 10.0));
            Restart();
        }
        J().WaitUntil([&] { return Server().FindAccount(Account())->balance >= before + package.coins; },
                      "the purchase's grant on the server", Seconds(90));
        if (Server().FindAccount(Account())->balance != before + package.coins)
            Fail(fmt::format("the purchase was granted more than once: {} became {}", before,
                             Server().FindAccount(Account())->balance));
        Server().ClearFaults();
        J().WaitUntil([&] { return Bg::M().player->balance() == Server().FindAccount(Account())->balance; },
                      "the purchase's grant in the app", Seconds(60));
        // The new start hears the purchase again and ends it with its own popup, which may come after the
        // balance: the store has to have it confirmed before the lobby can be at rest.
        if (restarted)
            J().WaitUntil(
                [] {
                    const auto store = std::dynamic_pointer_cast<DesktopStore>(PurchaseController::Instance()->Store());
                    return !store || store->Pending().empty();
                },
                "the purchase's confirmation in the store", Seconds(60));
    }
    SettleLobby();
}

void SoakMatch::VisitBonus() {
    Note("bonus");
    Server().MakeHourlyBonusReady(Account());
    Server().PushBonusData(Account());
    J().Wait(Seconds(2));
    J().Tap("Hourly");
    J().Wait(Seconds(Pick(1, 6)));
    SettleLobby();
}

void SoakMatch::Restart() {
    Note("restart");
    AllowFaultErrors(Fault::Restart);
    Bg::C().RestartApp();
    J().RunFrames(2);
    J().WaitUntil([] { return Bg::HasC(); }, "the restart", Seconds(30));
    WaitForLobby();
}

void SoakMatch::Resize() {
    static constexpr glm::ivec2 sizes[] = {{1280, 720}, {1024, 768}, {1680, 720}, {1280, 960}, {1440, 720}};
    _rig.app->GetWindow().SetSize(sizes[Pick(0, 4)]);
    J().RunFrames(5);
}

/// Closes what the lobby shows over itself, by the back key as a player would, until its queue is free.
void SoakMatch::SettleLobby() {
    for (int attempt = 0; attempt < 20; ++attempt) {
        J().Wait(Seconds(1.5));
        const auto& queue = Bg::V().LobbyCommandQueue;
        const bool popup = static_cast<bool>(Bg::C().popups->ActivePopup());
        const auto lock = Bg::V().lobby() ? Bg::V().lobby()->FindDescendant("InputLock") : nullptr;
        const bool locked = lock && lock->ActiveInHierarchy();
        if (!popup && !locked && Bg::V().IsLobbyDisplayed() && queue && queue->IsEmpty() &&
            !queue->IsExecutingCommand())
            return;
        // The lobby that celebrates newly opened tables waits for one tap anywhere.
        if (const auto rooms = Bg::V().lobby() ? Bg::V().lobby()->GetComponentInChildren<ZuvivaRoomsView>()
                                               : engine::Ref<ZuvivaRoomsView>{};
            !popup && rooms && rooms->IsLobbyDarkened())
            J().TapAt(glm::vec2(_rig.app->GetWindow().Size()) / 2.0f);
        if (!popup)
            continue;
        // A popup that asks to be collected takes no back key.
        if (J().FindVisible("Collect"))
            J().Tap("Collect");
        else
            J().Back();
    }
    Fail(fmt::format("the lobby did not come to rest: popup {}, commands queued {}, input locked {}",
                     static_cast<bool>(Bg::C().popups->ActivePopup()),
                     Bg::V().LobbyCommandQueue && !Bg::V().LobbyCommandQueue->IsEmpty(),
                     Bg::V().lobby() && Bg::V().lobby()->FindDescendant("InputLock")->ActiveInHierarchy()));
}

/// The server's messages are all handled: no handler holds the dispatcher's lock and none waits behind one.
void SoakMatch::SettleServerMessages() {
    const auto& commander = Bg::C().commander();
    const auto free = [&commander] { return !commander.IsLocked() && commander.CommandQueue().empty(); };
    const auto end = engine::Time::Realtime() + Seconds(10);
    while (!free() && engine::Time::Realtime() < end)
        J().RunFrames(1);
    if (free())
        return;
    std::vector<std::string> waiting;
    for (const auto& message : commander.CommandQueue())
        waiting.push_back(message.Code());
    Fail(fmt::format("the server's messages are held: lock {}, waiting [{}]", commander.IsLocked(),
                     fmt::join(waiting, ", ")));
}

void SoakMatch::EnterMatch() {
    J().Tap(_variant);
    J().Wait(Seconds(2));
    const auto play = Bg::V().lobby()->FindDescendant("Table1")->FindDescendant("Play");
    if (!play || !play->ActiveInHierarchy())
        Fail("the first table offers no play button");
    J().TapAt(J().ScreenCentre(*play));
    J().WaitUntil([] { return harness::MatchScreen() && Bg::V().CurrentState() == BgViewState::Game; },
                  "the match screen", Seconds(90));
}

std::size_t SoakMatch::RoundsEnded() const {
    std::size_t rounds = 0;
    for (const auto& line : _journey->LogLines())
        rounds += line.contains("RCVD") && line.contains("code=R2") ? 1 : 0;
    return rounds;
}

void SoakMatch::Drop(const char* when) {
    Note(std::string("cut at ") + when);
    AllowFaultErrors(Fault::Cut);
    Server().Drop(Account());
    J().RunFrames(Pick(1, 60));
    J().WaitUntil([] { return !app_popups::IsDisconnectShown() || harness::MatchOver(); },
                  "the match to come back after the cut", Seconds(120));
}

/// A chance for each fault once every simulated second or so, and at each of the player's moves.
void SoakMatch::StrikeAtRandom() {
    if (Chance(0.03)) {
        Note("delays");
        AllowFaultErrors(Fault::Delays);
        Server().SetFault("*", {.kind = sandbox::Fault::Kind::Delay,
                                .delay = std::chrono::milliseconds(Pick(200, 3000)),
                                .times = Pick(1, 3)});
    }
    if (Chance(0.01)) {
        Note("resize");
        Resize();
    }
    if (Chance(0.03)) {
        // Somewhere over the board, where a stray tap lays nothing.
        Note("stray tap");
        const auto size = _rig.app->GetWindow().Size();
        J().TapAt({Pick(size.x / 4, size.x * 3 / 4), Pick(size.y / 3, size.y * 2 / 3)});
    }
    if (Chance(0.01)) {
        Note("back");
        AllowFaultErrors(Fault::Back);
        J().Back();
        J().RunFrames(30);
        // The back key asks whether to leave; it closes the question too.
        if (Bg::C().popups->ActivePopup() && !harness::MatchOver())
            J().Back();
    }
}

void SoakMatch::Play() {
    std::size_t rounds = RoundsEnded();
    auto lastProgress = engine::Time::Realtime();
    auto lastStrike = lastProgress;
    while (!harness::MatchOver()) {
        const auto now = engine::Time::Realtime();
        if (now - lastProgress > Seconds(240))
            Fail("the match made no progress for four minutes");
        if (now - lastStrike > Seconds(1)) {
            lastStrike = now;
            StrikeAtRandom();
        }
        if (const auto ended = RoundsEnded(); ended > rounds) {
            rounds = ended;
            if (Chance(0.3))
                Drop("a round's end");
        }
        if (harness::CanPlay() && Chance(0.02))
            Drop("one's own move");
        const auto done = harness::PlayOneStep(J());
        if (done == harness::MatchStep::Nothing) {
            J().RunFrames(5);
            continue;
        }
        lastProgress = engine::Time::Realtime();
        if (done == harness::MatchStep::Drew && Chance(0.08))
            Drop("a draw");
    }
    Server().ClearFaults();
}

/// Skips the results' chain, collects the level-ups that come with it, and closes the results.
void SoakMatch::LeaveResults() {
    const auto results = [] { return Bg::C().popups->TryGetActivePopup(PopupType::End_Game); };
    const auto levelUp = [] { return Bg::C().popups->TryGetActivePopup(PopupType::Level_Up); };
    // A match whose end came but had not run when the line went sends the player back without its results; what
    // the match's end brings to the lobby, such as a feature's news, may then show before the lobby does.
    const auto popupInstead = [] { return !harness::MatchScreen() && Bg::C().popups->ActivePopup(); };
    J().WaitUntil([&] { return results() || Bg::V().IsLobbyDisplayed() || popupInstead(); }, "the results or the lobby",
                  Seconds(120));
    if (results()) {
        J().Wait(Seconds(1));
        J().TapAt(glm::vec2(_rig.app->GetWindow().Size()) / 2.0f);
    }
    for (int attempt = 0; attempt < 40 && !Bg::V().IsLobbyDisplayed(); ++attempt) {
        J().Wait(Seconds(1));
        // A collect button under the results, such as the board of a feature that the match counted for, waits.
        if (levelUp() || (!results() && J().FindVisible("Collect"))) {
            if (J().FindVisible("Collect"))
                J().Tap("Collect");
        } else if (results() && J().FindVisible("Close")) {
            J().Tap("Close");
        } else if (!results() && popupInstead() && !app_popups::IsDisconnectShown()) {
            J().Back();
        }
    }
    J().WaitUntil([] { return Bg::V().IsLobbyDisplayed(); }, "the lobby after the match", Seconds(60));
}

void SoakMatch::Check(std::size_t liveObjects, const std::vector<std::string>& flows) {
    for (const auto& line : J().LogLines())
        if (line.contains("Match ") && line.contains(": refused "))
            Fail("the referee refused a move: " + line);
    SettleLobby();
    SettleServerMessages();
    J().WaitUntil([&] { return Bg::M().player->balance() == Server().FindAccount(Account())->balance; },
                  "the balance to equal the server's", Seconds(30));
    std::vector<std::pair<int, std::function<void()>>> checks{{SHOWN_GOODS_ORDER, [this] { CheckShownGoods(); }}};
    for (std::size_t index = 0; index < _features.size(); ++index)
        checks.emplace_back(Features()[index].order, [feature = _features[index].get()] { feature->Check(); });
    std::ranges::sort(checks, {}, [](const auto& check) { return check.first; });
    for (const auto& [order, check] : checks)
        check();
    // The lobby takes taps: its arrows page the rooms.
    const auto lobby = Bg::V().lobby()->GetComponent<ZuvivaLobbyView>();
    const int room = lobby->CurrentRoomIndex();
    // By the arrows themselves: on a wide window the footer's rotating banner has a next slide of that name in view.
    J().TapAt(J().ScreenCentre(*Bg::V().lobby()->Find("Next")));
    J().Wait(Seconds(1));
    if (lobby->CurrentRoomIndex() == room)
        Fail("the lobby took no tap after the match");
    J().TapAt(J().ScreenCentre(*Bg::V().lobby()->Find("Previous")));
    J().Wait(Seconds(3));
    // What waited before the match may be done now; more than before is left behind, but what a feature leaves
    // in the lobby after the match, such as the views that a level-up opens there.
    const int level = Server().FindAccount(Account())->level;
    std::size_t allowedFlows = 0;
    bool featureOpened = false;
    for (const auto& feature : _features) {
        const auto left = feature->MayLeave(_levelBeforeMatch, level);
        allowedFlows += left.flows;
        featureOpened = featureOpened || left.objects;
    }
    // A flow that is ending, such as a closed popup's last tween, is given a few seconds to end.
    const auto leftBehind = [&] {
        return (!featureOpened && engine::Object::LiveCount() > liveObjects) ||
               engine::Scheduler::FlowCount() > flows.size() + allowedFlows;
    };
    for (int second = 0; second < 10 && leftBehind(); ++second)
        J().Wait(Seconds(1));
    if (leftBehind())
        Fail(fmt::format("live objects {} and suspended flows {} were {} and {} before the match; the flows of {} "
                         "were {}",
                         engine::Object::LiveCount(), engine::Scheduler::FlowCount(), liveObjects, flows.size(),
                         fmt::join(engine::Scheduler::FlowOwners(), ", "), fmt::join(flows, ", ")));
    J().CheckLog();
    // What a fault of this match may log stops being excused here.
    J().ForgetExpectedErrors();
}

} // namespace zuviva::soak
