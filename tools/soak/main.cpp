// Plays seeded matches through the window's input against the in-process sandbox, across the variants and the joker
// tables, with visits to the store, the hourly bonus and the album in between: the seed may raise the account to the
// album's level through the sandbox's console, then opens the album, a pack and a joker. Meanwhile the seed cuts the
// connection (at the login, during one's own move, a draw, a round's end, a purchase and a pack's opening), delays
// replies, restarts the app, resizes the window, and taps and presses back at random. After each match it checks that
// the referee took every move, that the balance and the album's packs, jokers and cards are the server's, that the
// lobby's command queue and the server's dispatcher are free and the lobby takes taps, that no error was logged beyond
// what the match's faults may cause, and that live objects and suspended flows are back where they were. A failure
// prints the seed that replays it.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "comms/dispatch/BgCommander.h"
#include "comms/models/albums/CollectiblesModel.h"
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
#include "engine/app/Journey.h"
#include "engine/async/Scheduler.h"
#include "engine/object/Object.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/views/CollectiblesView.h"
#include "features/missions/controllers/MissionAdapter.h"
#include "features/missions/controllers/MissionController.h"
#include "lobby/commands/BgCommandQueue.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "lobby/screen/ZuvivaRoomsView.h"
#include "platform/store/DesktopStore.h"
#include "sandbox/Console.h"
#include "sandbox/economy/Cashier.h"
#include "tests/support/MatchPlayer.h"
#include "tests/support/SandboxApp.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/loading/Preloader.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

namespace {

using namespace zuviva;
using engine::Seconds;

/// Small steps, so that what the sandbox answers over the loopback arrives before the app's time-outs run out.
constexpr Seconds FINE_STEP{0.002};

/// What the soak strikes with.
enum class Fault { LoginCut, PurchaseCut, PurchaseDelay, Restart, Cut, Delays, Back };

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
        // fails (the missions' features are not read, and the match's end has no coins boost to count down), and a
        // match's end that arrived but had not run yet when the connection went sends the player to the lobby.
        static constexpr std::string_view errors[] = {"Disconnect Aborted while not connected", "HTTP status 503",
                                                      "[MissionAdapter.OnGetFeaturesResponse] [Response: false]",
                                                      "[iZone (END_GAME_COINS_BOOST) is null]",
                                                      "G5 has been RCVD but not EXEC"};
        return errors;
    }
    case Fault::PurchaseCut: {
        // The purchase's answer is cut short: the app cannot read it and says so, and the grant reaches it later.
        static constexpr std::string_view errors[] = {"Cannot parse response for command purchase",
                                                      "Purchase error received"};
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

/// One seeded match, from a returning player's start to the lobby after the results.
class SoakMatch {
public:
    SoakMatch(std::uint32_t seed, const std::filesystem::path& folder)
        : _random(seed), _rig(folder / "run", 1, true, seed) {
        _rig.app->Clock()->SetStep(FINE_STEP);
        _journey = std::make_unique<engine::Journey>(*_rig.app, "soak", folder / "journey");
        for (int i = 0; i < 40; ++i)
            _journey->ExpectError("Unknown command");
        for (int i = 0; i < 5; ++i)
            _journey->ExpectError("defaulting to english");
    }

    ~SoakMatch() {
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

    void Run() {
        try {
            Steps();
        } catch (const engine::JourneyFailure&) {
            throw;
        } catch (const std::exception& error) {
            // A step of the soak's own that met a gone object: the log and the picture show where.
            Fail(error.what());
        }
    }

    void Steps() {
        Login();
        if (Chance(0.5))
            VisitStore();
        if (Chance(0.5))
            VisitBonus();
        if (Chance(0.5))
            VisitAlbum();
        if (Chance(0.15))
            Restart();
        if (Chance(0.3))
            Resize();
        SettleLobby();
        const auto liveObjects = engine::Object::LiveCount();
        const auto flows = engine::Scheduler::FlowOwners();
        const bool missionsLocked = MissionsLocked();
        EnterMatch();
        Play();
        LeaveResults();
        Check(liveObjects, flows, missionsLocked);
    }

    /// The variant and what happened, with how often.
    std::string Summary() const {
        std::string summary = _table;
        for (const auto& [what, times] : _events)
            summary += times > 1 ? fmt::format(", {} x{}", what, times) : ", " + what;
        return summary;
    }

private:
    bool Chance(double p) { return std::uniform_real_distribution<>(0.0, 1.0)(_random) < p; }
    int Pick(int from, int to) { return std::uniform_int_distribution<>(from, to)(_random); }

    engine::Journey& J() { return *_journey; }
    sandbox::Sandbox& Server() { return *_rig.server; }
    std::int64_t Account() const { return Bg::M().player->user_id(); }

    void Note(const std::string& what) { ++_events[what]; }

    void AllowFaultErrors(Fault fault) {
        for (const auto fragment : ErrorsOf(fault))
            for (int i = 0; i < ERRORS_PER_STRIKE; ++i)
                J().ExpectError(std::string(fragment));
    }

    [[noreturn]] void Fail(const std::string& what) { J().Fail(what); }

    void Login() {
        const int variant = Pick(0, 2);
        const bool joker = Chance(0.3);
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

    void WaitForLobby() {
        J().WaitUntil([] { return Bg::HasC() && Bg::V().IsLobbyDisplayed() && Bg::M().lobby->Rooms(); },
                      "the lobby with its rooms", Seconds(120));
        J().Wait(Seconds(1));
    }

    void VisitStore() {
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
                    Server().SetFault(
                        "purchase",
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
                        const auto store =
                            std::dynamic_pointer_cast<DesktopStore>(PurchaseController::Instance()->Store());
                        return !store || store->Pending().empty();
                    },
                    "the purchase's confirmation in the store", Seconds(60));
        }
        SettleLobby();
    }

    void VisitBonus() {
        Note("bonus");
        Server().MakeHourlyBonusReady(Account());
        Server().PushBonusData(Account());
        J().Wait(Seconds(2));
        J().Tap("Hourly");
        J().Wait(Seconds(Pick(1, 6)));
        SettleLobby();
    }

    /// The album of a collector: the seed may first raise the account to the album's level through the sandbox's
    /// console. Opens the album by its footer button, a pack, and a joker on a missing card it reaches, while a cut
    /// or a delay may strike the pack; each spent pack and drawn card must then be the server's.
    void VisitAlbum() {
        constexpr int ALBUM_LEVEL = 8;
        if (Server().FindAccount(Account())->level < ALBUM_LEVEL) {
            if (!Chance(0.6))
                return;
            const int level = Pick(ALBUM_LEVEL, ALBUM_LEVEL + 4);
            Note(fmt::format("level {}", level));
            sandbox::Console console(Server());
            console.Run(fmt::format("level {}", level));
            SettleLobby();
            // The album list comes with a login, and the lobby shows what the level opens once it is built again:
            // the app starts again at its new level, as when the player comes back to it.
            Restart();
            SettleLobby();
        }
        const auto albums = [] { return Bg::C().collectibles->controller(); };
        J().WaitUntil([&] { return albums()->GetCurrentAlbum(false) != nullptr; }, "the album list", Seconds(30));
        Note("album");
        J().Wait(Seconds(1.5));
        J().Tap("Albums");
        engine::Ref<CollectiblesView> view;
        J().WaitUntil(
            [&view] {
                const auto popup = Bg::C().popups->TryGetActivePopup<BgCollectiblesView>();
                view = popup ? popup->collectiblesView() : engine::Ref<CollectiblesView>{};
                return view && view->albumModel() && !Bg::V().preloader()->IsShown();
            },
            "the album", Seconds(30));
        J().Wait(Seconds(1));
        const auto album = view->albumModel();
        const auto regular = std::ranges::find_if(album->packs(), [](const auto& pack) { return !pack->IsJoker; });
        if (regular != album->packs().end()) {
            Note("pack");
            const auto held = album->packs().size();
            bool cut = false;
            if (Chance(0.2)) {
                Note("pack delayed");
                AllowFaultErrors(Fault::Delays);
                Server().SetFault("A3", {.kind = sandbox::Fault::Kind::Delay,
                                         .delay = std::chrono::milliseconds(Pick(500, 4000)),
                                         .times = 1});
            }
            albums()->OpenPack((*regular)->MaxRarity, album);
            if (Chance(0.15)) {
                // The line goes while the pack opens: the album closes, and the lobby comes back with the connection.
                cut = true;
                J().RunFrames(Pick(1, 30));
                Drop("a pack");
                WaitForLobby();
            } else {
                J().WaitUntil([&] { return album->packs().size() < held; }, "the pack opened", Seconds(30));
                J().Wait(Seconds(Pick(1, 4)));
            }
            Server().ClearFaults();
            if (cut)
                return SettleLobby();
        }
        if (UseJoker(*album))
            J().Wait(Seconds(2));
        SettleLobby();
    }

    /// Spends the album's first joker on a missing card of a set that takes part, within its rarity; false when
    /// there is none to spend.
    bool UseJoker(CollectiblesAlbumModel& album) {
        const auto joker = std::ranges::find_if(album.packs(), [](const auto& pack) { return pack->IsJoker; });
        if (joker == album.packs().end())
            return false;
        for (const auto& set : album.sets)
            for (const auto& card : set->setCards)
                if (set->isPariticipating() && card->counter == 0 && card->rarity <= (*joker)->MaxRarity) {
                    Note("joker");
                    const auto held = album.packs().size();
                    Bg::C().collectibles->controller()->UseJokerPack(album.id, set->id, card->id, (*joker)->PackId);
                    J().WaitUntil([&] { return album.packs().size() < held && card->counter == 1; }, "the joker spent",
                                  Seconds(30));
                    return true;
                }
        return false;
    }

    /// The packs, jokers and cards that the album shows are the server's, and so is the footer's count of packs.
    void CheckAlbum() {
        const auto holdings = Server().AlbumHoldings(Account());
        const auto album = Bg::C().collectibles->controller()->GetCurrentAlbum(false);
        if (!holdings || !album || Server().FindAccount(Account())->level < 8)
            return;
        std::vector<int> packs, jokers;
        for (const auto& pack : album->packs())
            (pack->IsJoker ? jokers : packs).push_back(pack->PackId);
        std::ranges::sort(packs);
        std::ranges::sort(jokers);
        auto serverPacks = holdings->packs;
        auto serverJokers = holdings->jokers;
        std::ranges::sort(serverPacks);
        std::ranges::sort(serverJokers);
        if (packs != serverPacks || jokers != serverJokers)
            Fail(fmt::format("the album holds packs [{}] and jokers [{}], the server [{}] and [{}]",
                             fmt::join(packs, ", "), fmt::join(jokers, ", "), fmt::join(serverPacks, ", "),
                             fmt::join(serverJokers, ", ")));
        for (const auto& set : album->sets)
            for (const auto& card : set->setCards)
                if (const auto found = holdings->cards.find(card->id);
                    found == holdings->cards.end() || found->second != card->counter)
                    Fail(fmt::format("card {} is held {} times, on the server {}", card->id, card->counter,
                                     found == holdings->cards.end() ? -1 : found->second));
        const int shown = static_cast<int>(packs.size() + jokers.size());
        J().WaitUntil([&] { return Bg::M().player->DisplayedNumberOfTotalPacks() == shown; },
                      "the footer's packs to be the album's", Seconds(30));
    }

    void Restart() {
        Note("restart");
        AllowFaultErrors(Fault::Restart);
        Bg::C().RestartApp();
        J().RunFrames(2);
        J().WaitUntil([] { return Bg::HasC(); }, "the restart", Seconds(30));
        WaitForLobby();
    }

    void Resize() {
        static constexpr glm::ivec2 sizes[] = {{1280, 720}, {1024, 768}, {1680, 720}, {1280, 960}, {1440, 720}};
        _rig.app->GetWindow().SetSize(sizes[Pick(0, 4)]);
        J().RunFrames(5);
    }

    /// Closes what the lobby shows over itself, by the back key as a player would, until its queue is free.
    void SettleLobby() {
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
    void SettleServerMessages() {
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

    void EnterMatch() {
        J().Tap(_variant);
        J().Wait(Seconds(2));
        const auto play = Bg::V().lobby()->FindDescendant("Table1")->FindDescendant("Play");
        if (!play || !play->ActiveInHierarchy())
            Fail("the first table offers no play button");
        J().TapAt(J().ScreenCentre(*play));
        J().WaitUntil([] { return harness::MatchScreen() && Bg::V().CurrentState() == BgViewState::Game; },
                      "the match screen", Seconds(90));
    }

    std::size_t RoundsEnded() const {
        std::size_t rounds = 0;
        for (const auto& line : _journey->LogLines())
            rounds += line.contains("RCVD") && line.contains("code=R2") ? 1 : 0;
        return rounds;
    }

    void Drop(const char* when) {
        Note(std::string("cut at ") + when);
        AllowFaultErrors(Fault::Cut);
        Server().Drop(Account());
        J().RunFrames(Pick(1, 60));
        J().WaitUntil([] { return !app_popups::IsDisconnectShown() || harness::MatchOver(); },
                      "the match to come back after the cut", Seconds(120));
    }

    /// A chance for each fault once every simulated second or so, and at each of the player's moves.
    void StrikeAtRandom() {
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

    void Play() {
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
    void LeaveResults() {
        const auto results = [] { return Bg::C().popups->TryGetActivePopup(PopupType::End_Game); };
        const auto levelUp = [] { return Bg::C().popups->TryGetActivePopup(PopupType::Level_Up); };
        J().WaitUntil([&] { return static_cast<bool>(results()) || Bg::V().IsLobbyDisplayed(); },
                      "the results or the lobby", Seconds(120));
        if (results()) {
            J().Wait(Seconds(1));
            J().TapAt(glm::vec2(_rig.app->GetWindow().Size()) / 2.0f);
        }
        for (int attempt = 0; attempt < 40 && !Bg::V().IsLobbyDisplayed(); ++attempt) {
            J().Wait(Seconds(1));
            if (levelUp() || J().FindVisible("Collect")) {
                if (J().FindVisible("Collect"))
                    J().Tap("Collect");
            } else if (results() && J().FindVisible("Close")) {
                J().Tap("Close");
            }
        }
        J().WaitUntil([] { return Bg::V().IsLobbyDisplayed(); }, "the lobby after the match", Seconds(60));
    }

    static bool MissionsLocked() {
        const auto missions = missions::MissionAdapter::Controller();
        return !missions || missions->IsUnderMissionMinLevel();
    }

    void Check(std::size_t liveObjects, const std::vector<std::string>& flows, bool missionsLocked) {
        for (const auto& line : J().LogLines())
            if (line.contains("Match ") && line.contains(": refused "))
                Fail("the referee refused a move: " + line);
        SettleLobby();
        SettleServerMessages();
        J().WaitUntil([&] { return Bg::M().player->balance() == Server().FindAccount(Account())->balance; },
                      "the balance to equal the server's", Seconds(30));
        CheckAlbum();
        // The lobby takes taps: its arrows page the rooms.
        const auto lobby = Bg::V().lobby()->GetComponent<ZuvivaLobbyView>();
        const int room = lobby->CurrentRoomIndex();
        J().Tap("Next");
        J().Wait(Seconds(1));
        if (lobby->CurrentRoomIndex() == room)
            Fail("the lobby took no tap after the match");
        J().Tap("Previous");
        J().Wait(Seconds(3));
        // What waited before the match may be done now; more than before is left behind. A level-up past the
        // missions' level unlocks the lobby's mission banner, whose countdown is one flow more that stays.
        const std::size_t unlocked = missionsLocked && !MissionsLocked() ? 1 : 0;
        // A flow that is ending, such as a closed popup's last tween, is given a few seconds to end.
        const auto leftBehind = [&] {
            return engine::Object::LiveCount() > liveObjects ||
                   engine::Scheduler::FlowCount() > flows.size() + unlocked;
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

    std::mt19937 _random;
    harness::SandboxApp _rig;
    std::unique_ptr<engine::Journey> _journey;
    std::string _variant;
    std::string _table;
    std::map<std::string, int> _events;
};

std::uint32_t FromEnvironment(const char* name, std::uint32_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10)) : fallback;
}

} // namespace

int main(int argc, char** argv) {
    std::uint32_t matches = FromEnvironment("SOAK_MATCHES", 200);
    std::uint32_t seed = FromEnvironment("SOAK_SEED", 1);
    std::string folder = (std::filesystem::temp_directory_path() / "zuviva-soak").string();
    CLI::App cli("Plays seeded matches against the in-process sandbox while faults strike, and checks each.",
                 "zuviva-soak");
    cli.add_option("--matches", matches, "How many matches (SOAK_MATCHES, 200 by default)");
    cli.add_option("--seed", seed, "The first match's seed; each next one adds one (SOAK_SEED, 1 by default)");
    cli.add_option("--folder", folder, "Scratch folder for the app's and the sandbox's files");
    CLI11_PARSE(cli, argc, argv);

    const auto start = std::chrono::steady_clock::now();
    for (std::uint32_t i = 0; i < matches; ++i) {
        const std::uint32_t matchSeed = seed + i;
        std::string summary;
        try {
            SoakMatch match(matchSeed, folder);
            try {
                match.Run();
            } catch (...) {
                summary = match.Summary();
                throw;
            }
            summary = match.Summary();
        } catch (const std::exception& error) {
            std::fprintf(stderr,
                         "zuviva-soak: match %u failed (%s): %s\nreplay: SOAK_SEED=%u SOAK_MATCHES=1 make soak\n",
                         i + 1, summary.c_str(), error.what(), matchSeed);
            return 1;
        }
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("zuviva-soak: match %u seed %u: %s (%.0f s)\n", i + 1, matchSeed, summary.c_str(), elapsed);
        std::fflush(stdout);
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("zuviva-soak: %u matches, seeds %u to %u, all passed in %.0f s\n", matches, seed, seed + matches - 1,
                elapsed);
    return 0;
}
