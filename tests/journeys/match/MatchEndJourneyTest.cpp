/*
 * Plays matches against the sandbox to their end and checks what follows: the results, the
 * level-up, the cash back, adverts, messages, rematches and the way back to the lobby. The
 * fixture's helpers bring the app from the start to the lobby and into a match, resign it, and
 * read the outcome from the log or from the active popup. The order is part of what is tested: a
 * tap skips the results' chain, the level-up comes next, and the cash back counts down once the
 * results are on top again. Expected errors are announced before the step that causes them.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "tests/journeys/SandboxJourney.h"

#include "comms/codec/Decoder.h"
#include "comms/models/game/GameModel.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/MatchShell.h"
#include "core/views/AppScenes.h"
#include "engine/async/Scheduler.h"
#include "engine/json/Json.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasTree.h"
#include "engine/ui/controls/Selectable.h"
#include "ims/popups/IMSActionPopup.h"
#include "ims/service/BgIMSController.h"
#include "ims/views/IMSBannerView.h"
#include "lobby/screen/LobbyTableView.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "lobby/screen/ZuvivaRoomsView.h"
#include "platform/PlatformServices.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "progression/boost/CoinsBoostModel.h"
#include "progression/boost/views/EndGameCoinsBoostPrizeView.h"
#include "progression/boost/views/EndGameCoinsBoostView.h"
#include "progression/endgame/EndGamePopup.h"
#include "progression/levels/LevelUpController.h"
#include "progression/levels/LevelUpPopup.h"
#include "progression/levels/TablesUnlockModel.h"
#include "progression/results/ResultMessages.h"
#include "sandbox/Sandbox.h"
#include "sandbox/economy/Progression.h"
#include "sandbox/match/Match.h"
#include "services/ads/AdPlaceholderScreen.h"
#include "tests/support/Journey.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/screen/hud/banners/GameInfoView.h"

namespace zuviva {
namespace {

/// Where a node stands on the screen, in the screen's pixels.
engine::Rect ScreenRect(const engine::Node& node) {
    // A node without a rect or outside a canvas gives an empty rectangle, which callers can tell
    // by its zero width. The camera comes from the root canvas, so nested canvases share one
    // projection.
    const auto rect = node.GetComponent<engine::RectTransform>().Lock();
    const auto canvas = node.GetComponentInParent<engine::ui::Canvas>().Lock();
    if (!rect || !canvas)
        return {};
    const glm::ivec2 screen = engine::Service<engine::ui::Ui>().ScreenSize();
    const auto camera = engine::ui::CanvasTree::RootOf(*canvas)->ViewCamera(screen);
    const engine::Rect local = rect->LocalRect();
    const glm::vec2 a = camera.WorldToScreen(node.TransformPoint(glm::vec3(local.Min(), 0)), screen);
    const glm::vec2 b = camera.WorldToScreen(node.TransformPoint(glm::vec3(local.Max(), 0)), screen);
    // The projection may turn an axis round, so the corners are sorted again. Corners at (100,
    // 700) and (300, 650) become a rectangle from (100, 650) to (300, 700).
    return engine::Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

/// The visible things the debug switch overlaps: controls, the avatars and the panels of the match.
std::vector<std::string> UnderTheDebugSwitch() {
    // These are looked for by name because they need not be controls, and the search for
    // selectables alone could miss them.
    static constexpr std::array<std::string_view, 4> NEEDED{"Avatar", "PlayerPanel", "OpponentPanel", "Stand"};
    // The search begins at the parent, so it answers for what is inside the debug canvas and not
    // for the canvas node itself.
    const auto inDebugCanvas = [](const engine::Node& node) {
        for (auto up = node.Parent(); up; up = up->Parent())
            if (up->Name() == "DebugCanvas")
                return true;
        return false;
    };
    engine::Rect toggle;
    std::vector<std::pair<std::string, engine::Rect>> needed;
    for (const auto& layer : engine::ui::CanvasTree::Layers())
        engine::ui::CanvasTree::Walk(layer, {.enter = [&](engine::Node& node, const engine::ui::NodeState& state) {
                                         // A fully transparent node is dropped before its name is
                                         // read, so a hidden switch leaves its rectangle empty and
                                         // is reported further down.
                                         if (state.alpha <= 0)
                                             return false;
                                         // The switch is read before the debug canvas is passed
                                         // over; the other way round, a switch inside that canvas
                                         // would never be found. Passing over the canvas then
                                         // keeps the switch from being listed as covered by
                                         // itself.
                                         if (node.Name() == "DebugToggle")
                                             toggle = ScreenRect(node);
                                         if (inDebugCanvas(node))
                                             return true;
                                         const auto selectable = node.GetComponent<engine::ui::Selectable>().Lock();
                                         if ((selectable && selectable->IsActiveAndEnabled()) ||
                                             std::ranges::find(NEEDED, node.Name()) != NEEDED.end())
                                             needed.emplace_back(node.Name(), ScreenRect(node));
                                         return true;
                                     }});
    std::vector<std::string> covered;
    // An empty rectangle would cover nothing, and the check would pass without a switch to check.
    // The entry added here makes that case fail.
    if (toggle.width <= 0)
        covered.emplace_back("(no debug switch on screen)");
    for (const auto& [name, rect] : needed)
        if (rect.Overlaps(toggle))
            covered.push_back(name);
    return covered;
}

/// A match played to its end against the sandbox and back to the lobby: the match screen plays its end and then opens
/// the results.
class MatchEndJourneyTest : public testing::SandboxJourney {
protected:
    // The lobby can be on display before its rooms have arrived, so both are waited for. The start
    // is what sets the journey, which is why it comes first.
    engine::Journey& StartInLobby(std::string name) {
        Start(std::move(name));
        journey->WaitUntil([] { return Bg::HasC() && Bg::V().IsLobbyDisplayed() && Bg::M().lobby->Rooms(); },
                           "the lobby with its rooms", engine::Seconds(60));
        return *journey;
    }

    engine::Journey& StartMatch(std::string name) {
        StartInLobby(std::move(name)).Wait(engine::Seconds(1));
        return PlayFromTheLobby();
    }

    // Needs a lobby that takes taps. It returns when the match state is reached, which can be
    // before the game's own data is there, so callers that need the data wait for it themselves.
    engine::Journey& PlayFromTheLobby() {
        journey->Tap("PLAY");
        journey->WaitUntil([] { return Bg::V().CurrentState() == BgViewState::Game; }, "the match",
                           engine::Seconds(60));
        return *journey;
    }

    /// The results as the last "G5" brought them.
    EndGameData LastResults() const {
        // Searches from the newest line back, so a second match would give its own results. The
        // tag is 16 characters long: found at 30, with the last bracket at 90, it leaves 44
        // characters from position 46. The last bracket is used because the parameters may contain
        // brackets of their own.
        constexpr std::string_view tag = "code=G5, params=";
        const auto lines = journey->LogLines();
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            if (const auto at = line->find(tag); line->contains("RCVD") && at != std::string::npos) {
                // The bare parameters are put back into the form of a G5 block, which the decoder
                // then reads like text from the server.
                const auto params = line->substr(at + tag.size(), line->rfind(']') - at - tag.size());
                return ResultMessages::ReadEndGame(Decoder().DecodeText("G5{" + params + "}"),
                                                   Bg::M().player->user_id(), nullptr);
            }
        // The failure is recorded without leaving the test, as an ASSERT can return from void
        // functions only and this one has to hand back a value.
        ADD_FAILURE() << "no results arrived";
        return {};
    }

    /// Quits the match and waits until the screen has played its end and shows the results.
    void Resign() {
        // Both counts go over the whole log, so they tell of the first match in a test; in a later
        // one they would already be met. The wait for the text then makes sure that the screen has
        // caught up with the messages.
        Bg::C().game->ExitGame();
        journey->WaitUntil([&] { return Sent("code=G6") > 0 && Received("code=G5") > 0; }, "the results",
                           engine::Seconds(60));
        journey->WaitFor("YOU LOSE", engine::Seconds(30));
    }

    /// Resigns and skips the results' chain; the newcomer's level-up is collected.
    void ResignAndSkipTheResults() {
        // The results are read from the log before the tap, and they decide whether a level-up has
        // to be collected. Waiting for one that never comes would end in a timeout.
        Resign();
        const auto results = LastResults();
        journey->TapAt({640, 360});
        if (results.HasMainPlayerLeveledUp()) {
            journey->WaitFor("Collect", engine::Seconds(10));
            journey->Wait(engine::Seconds(2));
            journey->Tap("Collect");
        }
        journey->Wait(engine::Seconds(3));
    }

    /// Collects the level-up that may come over the results.
    void CollectALevelUpIfAny() {
        // Does not skip the results' chain itself: the caller taps first, because the level-up
        // waits for that chain. Without a level-up it returns at once.
        if (!LastResults().HasMainPlayerLeveledUp())
            return;
        journey->WaitFor("Collect", engine::Seconds(10));
        journey->Wait(engine::Seconds(2));
        journey->Tap("Collect");
    }

    // The condition as a whole decides between one and zero, as the conditional binds more loosely
    // than the two tests joined before it.
    std::size_t Received(std::string_view fragment) const {
        std::size_t count = 0;
        for (const auto& line : journey->LogLines())
            count += line.contains("RCVD") && line.contains(fragment) ? 1 : 0;
        return count;
    }

    static engine::Ref<EndGamePopup> Results() {
        return Bg::C().popups->TryGetActivePopup(PopupType::End_Game).As<EndGamePopup>();
    }

    // An empty reference means either that no results are active or that they hold no cash back.
    // Tests that care about the difference check the results separately.
    static engine::Ref<EndGameCoinsBoostView> Boost() {
        auto popup = Results();
        return popup ? popup->GetNode()->GetComponentInChildren<EndGameCoinsBoostView>()
                     : engine::Ref<EndGameCoinsBoostView>{};
    }

    /// What the player sees of the cash back from its first frame until it goes: each prize it highlights in turn,
    /// whether it explodes, and whether every prize is dark when it does. The first explosion is pictured as
    /// `explosionPicture` when one is named.
    struct CashBackRun {
        // Holds a prize once for as long as it stays lit: polls that see 0, 0, 1, 1, 2 leave 0, 1,
        // 2. A prize comes up again when the highlight returns to it later.
        std::vector<int> steps;
        bool exploded = false;
        bool darkAtTheEnd = false;
    };
    // Ends at the first poll without a cash back, so the caller has to wait for one beforehand;
    // otherwise the run comes back empty straight away. It has to start early enough to see the
    // first prize too.
    CashBackRun WatchTheCashBack(engine::Seconds timeout, std::string_view explosionPicture = {}) {
        CashBackRun run;
        journey->WaitUntil(
            [&] {
                const auto view = Boost();
                if (!view)
                    return true;
                // The first prize has the index 0, so the test is whether there is a value at all,
                // and not what the value is.
                const auto shown = view->Highlighted();
                if (shown && (run.steps.empty() || run.steps.back() != *shown))
                    run.steps.push_back(*shown);
                if (view->GetNode()->FindDescendant("Explode")->ActiveInHierarchy()) {
                    // The picture is taken before the flag is set, which limits it to the first
                    // poll that sees the explosion.
                    if (!run.exploded && !explosionPicture.empty())
                        journey->Picture(explosionPicture);
                    run.exploded = true;
                    // Judged again at each poll while the explosion shows, so the last look is the
                    // one that stays. An empty list has to be ruled out, because all_of is true
                    // for it.
                    const auto prizes = view->GetNode()->GetComponentsInChildren<EndGameCoinsBoostPrizeView>();
                    run.darkAtTheEnd =
                        !prizes.empty() && std::ranges::all_of(prizes, [](const auto& p) { return p->IsDark(); });
                }
                return false;
            },
            "the cash back to run out", timeout);
        return run;
    }

    std::size_t Sent(std::string_view fragment) const {
        std::size_t count = 0;
        for (const auto& line : journey->LogLines())
            count += line.contains("SEND") && line.contains(fragment) ? 1 : 0;
        return count;
    }
};

// Follows the whole chain in order: results, a tap, the level-up, the results again, the lobby,
// the celebration and a tap that ends it. Each stage is also checked for not coming early, since
// the level-up is pending while its popup must still be out of sight.
TEST_F(MatchEndJourneyTest, AFirstMatchEndsInResultsAndALevelUpAndTheLobbyThenCelebratesTheTablesItOpened) {
    auto& j = StartMatch("match_end");
    const int levelBefore = Bg::M().player->level();
    Resign();
    const auto results = LastResults();
    ASSERT_FALSE(results.HasMainPlayerWon());
    ASSERT_TRUE(results.HasMainPlayerLeveledUp()) << "the sandbox's curve gives a newcomer a level for a match";
    ASSERT_TRUE(Bg::C().levelUp->HasPendingLevelUp()) << "the level-up arrives ahead of the results";
    EXPECT_TRUE(Bg::C().matchShell->ActiveEndGamePopup()) << "the rematch messages find the popup";
    EXPECT_FALSE(j.FindVisible("LEVEL UP!")) << "the level-up waits for the results' chain";

    j.TapAt({640, 360});
    j.WaitFor("LEVEL UP!", engine::Seconds(10));
    j.Wait(engine::Seconds(2));
    j.Picture("level_up_over_results");
    EXPECT_EQ(Bg::M().player->level(), levelBefore + 1);
    j.Tap("Collect");
    j.WaitUntil([] { return !Bg::C().popups->TryGetActivePopup(PopupType::Level_Up); }, "the level-up to close",
                engine::Seconds(10));
    j.Wait(engine::Seconds(3));
    j.Picture("results_lost");
    // Both balances are read after the pause, so that coins still being paid out do not make them
    // differ.
    const auto* account = server->FindAccount(Bg::M().player->user_id());
    ASSERT_TRUE(account);
    EXPECT_EQ(Bg::M().player->balance(), account->balance) << "the shown balance ends on the server's";
    EXPECT_FALSE(Bg::C().levelUp->HasPendingLevelUp()) << "a level-up is shown once";

    j.Tap("Close");
    j.WaitUntil([] { return Bg::V().IsLobbyDisplayed(); }, "the lobby", engine::Seconds(30));
    // Looks the rooms up afresh at each call, so the same question can be asked before and after
    // the tap.
    const auto darkened = [] {
        auto rooms = Bg::V().lobby()->GetComponentInChildren<ZuvivaRoomsView>();
        return rooms && rooms->IsLobbyDarkened();
    };
    j.WaitUntil(darkened, "the lobby to darken round the opened tables", engine::Seconds(30));
    // The pause is there to catch a celebration that ends by itself; the lobby must still be dark
    // after it.
    j.Wait(engine::Seconds(3));
    j.Picture("tables_unlocked");
    EXPECT_TRUE(darkened()) << "the celebration waits for a tap";
    EXPECT_TRUE(Bg::C().tablesUnlockModel->HasNewlyUnlockedTables());
    j.TapAt({640, 360});
    j.WaitUntil([] { return !Bg::C().tablesUnlockModel->HasNewlyUnlockedTables(); }, "the unlocked tables' turn",
                engine::Seconds(5));
    EXPECT_FALSE(darkened()) << "one tap ends it";
    j.Wait(engine::Seconds(1));
    j.Picture("lobby_again");
    EXPECT_FALSE(Results()) << "the results go with the match";
    EXPECT_EQ(Sent("code=L6"), 1u) << "leaving declines a rematch once";
    // A flow still waiting would be listed under its owner's name. Declining the rematch starts
    // one, and it must have ended although the popup it concerns is gone.
    EXPECT_FALSE(std::ranges::any_of(engine::Scheduler::FlowOwners(), [](const std::string& owner) {
        return owner.contains("RematchCommand");
    })) << "the answer to the decline waits for no results popup once the lobby is shown";
    EXPECT_EQ(Bg::V().CurrentState(), BgViewState::Lobby);
    // The celebration is over by now, so the log is what is left to show that it was run.
    EXPECT_TRUE(std::ranges::any_of(j.LogLines(), [](const std::string& line) {
        return line.contains("[Lobby][TablesUnlocked] number of unlocked tables");
    })) << "the lobby celebrated the tables of the new level";
}

TEST_F(MatchEndJourneyTest, TheLevelThatOpensTheFirstStarsTableAnnouncesItOnceAndTheLobbyThenUnlocksIt) {
    auto& j = StartInLobby("stars_unlocked");
    // A precondition for the rest: with the popup already used up for the session, the later wait
    // for it could not succeed.
    ASSERT_TRUE(Bg::M().player->ShouldShowStarsUnlockedPopupInSession()) << "no stars table is open to a newcomer";
    // One point short of the level that opens the sandbox's first stars table.
    ASSERT_TRUE(server->SetProgress(Bg::M().player->user_id(), 3, 39));
    j.Wait(engine::Seconds(1));
    j.Tap("PLAY");
    j.WaitUntil([] { return Bg::V().CurrentState() == BgViewState::Game; }, "the match", engine::Seconds(60));
    Resign();
    const auto stars = [] { return Bg::C().popups->TryGetActivePopup(PopupType::StarsUnlocked); };
    j.TapAt({640, 360});
    j.WaitFor("Collect", engine::Seconds(10));
    j.Wait(engine::Seconds(2));
    // The popup is due but must not come yet, so this is checked while the level-up is still open
    // and just before it is collected.
    EXPECT_FALSE(stars()) << "the stars tables wait for the level-up";
    j.Tap("Collect");
    j.WaitUntil([&] { return static_cast<bool>(stars()); }, "the stars tables' popup", engine::Seconds(10));
    j.Wait(engine::Seconds(1));
    j.Picture("stars_unlocked");
    EXPECT_EQ(Bg::M().player->level(), 4);
    EXPECT_FALSE(Bg::M().player->ShouldShowStarsUnlockedPopupInSession()) << "it is shown once a session";
    // The cash back waits for the results to be on top again, however long the player reads: longer than its
    // countdown here.
    j.Wait(engine::Seconds(7));
    EXPECT_FALSE(Boost()) << "the cash back counts down under the stars tables' popup";
    EXPECT_TRUE(Bg::C().ims->GetIZoneByLocation(CoinsBoostModel::END_GAME_RV_SCALE_IMS_LOCATION))
        << "the cash back was used up unseen";
    j.Tap("GOT IT");
    j.WaitUntil([&] { return !stars(); }, "the stars tables' popup to close", engine::Seconds(10));
    ASSERT_TRUE(Results()) << "the results come back from under it";

    // Then the player sees the whole countdown, from the row's first prize to the explosion.
    j.WaitUntil([] { return static_cast<bool>(Boost()); }, "the cash back", engine::Seconds(10));
    const auto cashBack = WatchTheCashBack(engine::Seconds(30));
    // Guards the range below, which takes the first five steps. What the highlight does after them
    // is left open here.
    ASSERT_GE(cashBack.steps.size(), 5u);
    EXPECT_THAT(std::vector(cashBack.steps.begin(), cashBack.steps.begin() + 5), ::testing::ElementsAre(0, 1, 2, 3, 4));
    EXPECT_TRUE(cashBack.exploded);

    j.Tap("Close");
    j.WaitUntil([] { return Bg::V().IsLobbyDisplayed(); }, "the lobby", engine::Seconds(30));
    j.WaitUntil(
        [] {
            auto rooms = Bg::V().lobby()->GetComponentInChildren<ZuvivaRoomsView>();
            return rooms && rooms->IsLobbyDarkened();
        },
        "the lobby to darken round the opened tables", engine::Seconds(30));
    // The tap that ends it counts once the unlock clips have played.
    j.Wait(engine::Seconds(2));
    EXPECT_TRUE(j.FindVisible("Tap anywhere to continue")) << "the darkened lobby says how it ends";
    j.TapAt({640, 360});
    j.WaitUntil([] { return !Bg::C().tablesUnlockModel->HasNewlyUnlockedTables(); }, "the unlocked tables' turn",
                engine::Seconds(5));
    // Counted at the very end, so a second popup on the way back through the lobby would be found
    // as well.
    EXPECT_EQ(std::ranges::count_if(
                  j.LogLines(),
                  [](const std::string& line) { return line.contains("Creating popup of type StarsUnlocked"); }),
              1);
}

TEST_F(MatchEndJourneyTest, AnOptionalUpdateCanBeClosedAndIsNotOfferedAgainAfterAMatch) {
    auto& j = Start("optional_update");
    // The lock on input is waited out along with the lobby, since the steps after it depend on the
    // lobby's entry being finished.
    j.WaitUntil([&j] { return Bg::HasC() && Bg::V().IsLobbyDisplayed() && !j.FindVisible("InputLock"); }, "the lobby",
                engine::Seconds(60));
    const auto account = Bg::M().player->user_id();
    server->ForceUpdate(account, 2000000, false);
    j.WaitUntil([] { return Bg::M().lobby->IsForceUpdate.has_value(); }, "the news of a new version");
    // The news comes with a lobby entry from the start-up, as after a login.
    std::ignore = Bg::V().ShowLobby(false);
    j.WaitFor("UPDATE");
    j.Picture("optional_update");
    j.Back();
    j.Wait(engine::Seconds(1));
    EXPECT_FALSE(j.FindVisible("UPDATE")) << "an optional update closes with the back key as with its close button";

    // Announced again before a match, it waits for the next start: the way back from a match never offers it.
    server->ForceUpdate(account, 2000000, false);
    j.WaitUntil([] { return Bg::M().lobby->IsForceUpdate.has_value(); }, "the second news");
    j.WaitUntil([&j] { return !j.FindVisible("InputLock"); }, "the lobby's entry");
    PlayFromTheLobby();
    ResignAndSkipTheResults();
    j.Tap("Close");
    j.WaitUntil([] { return Bg::V().IsLobbyDisplayed(); }, "the lobby", engine::Seconds(30));
    j.Wait(engine::Seconds(3));
    EXPECT_FALSE(j.FindVisible("UPDATE"));
    // The news is still held at this point, so the missing popup is a decision of the lobby and
    // not the result of an announcement that got lost.
    EXPECT_TRUE(Bg::M().lobby->IsForceUpdate.has_value());
}

TEST_F(MatchEndJourneyTest, ATestBuildsDebugSwitchCoversNothingOfTheLobbyOrTheMatchOnAnyScreenShape) {
    // Set before the start, so that the app comes up as a test build from its first screen.
    Main::SetTestBuild(true);
    auto& j = StartInLobby("debug_switch_place");
    // The height stays the same and the width changes, which gives 16:9, then a narrower 4:3, then
    // a wider 7:3.
    const glm::ivec2 shapes[] = {{1280, 720}, {960, 720}, {1680, 720}};
    const auto look = [&](std::string_view screen) {
        for (const glm::ivec2 shape : shapes) {
            app->GetWindow().SetSize(shape);
            j.Wait(engine::Seconds(1));
            j.Picture(fmt::format("debug_switch_{}_{}x{}", screen, shape.x, shape.y));
            EXPECT_THAT(UnderTheDebugSwitch(), ::testing::IsEmpty()) << screen << " at " << shape.x << "x" << shape.y;
        }
        // The window goes back to the first shape, so the way into the match is the same as in the
        // other tests.
        app->GetWindow().SetSize(shapes[0]);
        j.Wait(engine::Seconds(1));
    };
    look("lobby");
    PlayFromTheLobby();
    // The match state can come before the first game, so the game's id is waited for before the
    // panels are measured.
    j.WaitUntil([] { return Bg::C().game->Models().collection->firstGameId != 0; }, "the match", engine::Seconds(60));
    j.Wait(engine::Seconds(4));
    look("match");
}

TEST_F(MatchEndJourneyTest, TheBackKeyAsksToLeaveTheMatchAndTakesTheResultsBackToTheLobby) {
    auto& j = StartMatch("match_end_back_key");
    j.WaitUntil(
        [] {
            // The screen may not be there yet and the button may not be ready; both cases count as
            // not yet and are polled again.
            const auto screen = Bg::V().game.Lock();
            const auto info = screen ? screen->GetComponentInChildren<GameInfoView>(true) : nullptr;
            return info && info->IsQuitButtonInteractable();
        },
        "the quit button", engine::Seconds(60));
    j.Back();
    j.WaitUntil([] { return Bg::C().matchShell->HasQuitPopup(); }, "the quit popup", engine::Seconds(5));
    // The same key has two meanings: the first press asked whether to leave, and this one takes
    // the question away. G6 is the message that leaving sends, so it must still be at zero.
    j.Back();
    j.WaitUntil([] { return !Bg::C().matchShell->HasQuitPopup(); }, "the quit popup to close", engine::Seconds(5));
    EXPECT_EQ(Sent("code=G6"), 0u) << "the back key on the quit popup stays in the match";

    ResignAndSkipTheResults();
    ASSERT_TRUE(Results());
    j.Back();
    j.WaitUntil([] { return Bg::V().IsLobbyDisplayed(); }, "the lobby", engine::Seconds(30));
}

TEST_F(MatchEndJourneyTest, ARematchAskedForFromTheResultsIsSentOnceAndGreysTheButtonOut) {
    auto& j = StartMatch("match_end_rematch");
    ResignAndSkipTheResults();
    // The id is kept from before the taps, because a rematch that is taken starts another game and
    // the models may move on.
    const auto firstGame = Bg::C().game->Models().collection->firstGameId;
    j.Tap("Rematch");
    // No wait comes between the two taps, so the second tests the button before any answer from
    // the server can have greyed it out.
    j.Tap("Rematch");
    j.RunFrames(2);
    EXPECT_EQ(Sent(fmt::format("code=L6, params={},0]", firstGame)), 1u) << "a second tap sends nothing";
    auto button = Results()->GetNode()->FindDescendant("Rematch")->GetComponent<engine::ui::Button>();
    EXPECT_FALSE(button->Interactable());
    // The sandbox's opponent nearly always takes the offer, and then the next game of the series starts.
    j.WaitUntil([&] { return Received("code=G2") >= 2 || j.FindVisible("Sorry, got to go"); }, "the opponent's answer",
                engine::Seconds(30));
}

// After a lost match the player reads and collects the level-up, stops the cash back and watches its video, as long
// as a store's, to the end, and only then asks for a rematch: the offer is still open, and the opponent answers it.
TEST_F(MatchEndJourneyTest, ARematchAskedForAfterTheLevelUpAndTheCashBacksVideoIsStillOpen) {
    auto& j = StartMatch("rematch_after_video");
    // The cast to a reference throws when the platform has another ad network, so the test stops
    // here and does not run on without its thirty-second video.
    auto& ads = dynamic_cast<DesktopAdNetwork&>(*Platform().ads);
    ads.SetScreen(std::make_shared<AdPlaceholderScreen>(engine::Seconds(30)));
    const auto game = Bg::C().game->Game().GameId;
    Resign();
    // Taken when the results are on screen, which is a little after the server ended the match.
    // The time measured from here is therefore slightly short of the server's own.
    const auto ended = engine::Time::Realtime();
    ASSERT_TRUE(LastResults().HasMainPlayerLeveledUp());
    j.TapAt({640, 360});
    j.WaitFor("Collect", engine::Seconds(10));
    j.Wait(engine::Seconds(5));
    j.Tap("Collect");
    // The view alone is not enough: a highlighted prize shows that the countdown is running, and
    // that is what STOP is meant to stop.
    j.WaitUntil([] { return Boost() && Boost()->Highlighted(); }, "the cash back's countdown", engine::Seconds(20));
    j.Wait(engine::Seconds(2));
    j.Tap("STOP");
    j.WaitFor("Rewarded video", engine::Seconds(10));
    j.WaitUntil([&] { return !j.FindVisible("Rewarded video"); }, "the end of the video", engine::Seconds(60));
    j.WaitUntil([] { return !Boost(); }, "the cash back's coins", engine::Seconds(30));
    j.WaitFor("Rematch", engine::Seconds(10));
    j.Wait(engine::Seconds(3));
    const auto asked = engine::Time::Realtime() - ended;
    // Earlier answers with this code may already be in the log, so the wait below looks for growth
    // and not for a fixed number.
    const auto answers = Received("code=L6");
    j.Tap("Rematch");
    j.WaitUntil([&] { return Received("code=L6") > answers; }, "the server's answer", engine::Seconds(10));
    ASSERT_EQ(Received(fmt::format("code=L6, params={},0,0,", game)), 1u)
        << "the offer stands " << asked.count() << " s after the end";
    j.WaitUntil(
        [&] {
            // The third value tells the answers apart: 0 was the offer standing, and 1 or 2 is the
            // opponent's answer. Either will do, as the test asks whether the offer reached the
            // opponent and not what was decided.
            return Received(fmt::format("code=L6, params={},0,1,", game)) +
                       Received(fmt::format("code=L6, params={},0,2,", game)) >
                   0;
        },
        "the opponent's answer", engine::Seconds(10));
    // The video's 30 seconds and the pauses of 5, 2 and 3 add up to 40. A shorter time would mean
    // that some part was skipped and the upper limit below had proved little.
    EXPECT_GT(asked.count(), 40) << "the results took that long";
    EXPECT_LT(asked.count(), sandbox::Match::RematchWindowMs / 1000.0);
}

TEST_F(MatchEndJourneyTest, ANewGameCancelledFromTheResultsGoesBackToTheResultsAndTheirWayToTheLobby) {
    auto& j = StartMatch("match_end_new_game_cancelled");
    ResignAndSkipTheResults();
    // Kept as a base because the match before may have sent searches too; the cancel must leave
    // the number where it was.
    const auto searches = Sent("code=L2");
    j.Tap("New Game");
    j.WaitFor("CANCEL");
    EXPECT_TRUE(Results()) << "the search opens over the results, which stay beneath it";
    j.Tap("CANCEL");
    j.Wait(engine::Seconds(1));
    EXPECT_FALSE(j.FindVisible("CANCEL"));
    EXPECT_EQ(Sent("code=L2"), searches) << "a cancel within the first seconds asks for nothing";
    ASSERT_TRUE(Results()) << "without the results the player would be left on an empty table";
    j.Tap("Close");
    j.WaitUntil([] { return Bg::V().IsLobbyDisplayed(); }, "the lobby", engine::Seconds(30));
}

TEST_F(MatchEndJourneyTest, ALostMatchOffersACashBackBesideTheButtonsThatRunsOutWithoutAClaim) {
    int claims = 0;
    // The handler is in place before the start, so a claim at any time in the test is counted. The
    // count has to be zero at the end.
    server->SetRestHandler("claimDynamicBonus", [&claims](const sandbox::RestCall&) {
        ++claims;
        return engine::Json::Object();
    });
    auto& j = StartMatch("cash_back");
    Resign();
    const auto results = LastResults();
    j.TapAt({640, 360});
    if (results.HasMainPlayerLeveledUp()) {
        j.WaitFor("Collect", engine::Seconds(10));
        j.Wait(engine::Seconds(2));
        j.Tap("Collect");
    }
    const auto boost = [] {
        auto popup = Results();
        return popup ? popup->GetNode()->GetComponentInChildren<EndGameCoinsBoostView>()
                     : engine::Ref<EndGameCoinsBoostView>{};
    };
    j.WaitUntil([&] { return static_cast<bool>(boost()); }, "the cash back", engine::Seconds(20));
    // The path is kept to recognise the cash back's nodes later, as those inside it have paths
    // that begin with it.
    const std::string boostPath = boost()->GetNode()->Path();

    // The highlight walks the row from its first prize, held on each for the configured time; at the countdown's end
    // the countdown explodes.
    std::vector<int> steps;
    bool exploded = false;
    // Both waits below call this, so the steps carry on from one to the other. The explosion is
    // remembered once seen, because the view that shows it goes away soon after.
    const auto watch = [&] {
        const auto view = boost();
        if (!view)
            return;
        const auto shown = view->Highlighted();
        if (shown && (steps.empty() || steps.back() != *shown))
            steps.push_back(*shown);
        exploded = exploded || view->GetNode()->FindDescendant("Explode")->ActiveInHierarchy();
    };
    j.WaitUntil(
        [&] {
            watch();
            return steps.size() >= 3;
        },
        "the highlight's first steps", engine::Seconds(12));
    j.Picture("cash_back");

    // While it counts down, the buttons take taps and the winnings' +XP star is in sight.
    const auto popup = Results()->GetNode();
    for (const char* name : {"Box/Buttons/Rematch", "Box/Buttons/NewGame", "Box/Xp/Star"}) {
        // The first hit is what a tap at that point would reach. Nothing hit at all is accepted
        // too, since the star need not take taps; what must not happen is a hit inside the cash
        // back.
        auto hits = engine::Service<engine::ui::Ui>().Events().Raycast(j.ScreenCentre(*popup->Find(name)));
        const auto top = hits.empty() ? nullptr : hits.front().node.Lock();
        EXPECT_TRUE(!top || !top->Path().starts_with(boostPath)) << name << " is under the cash back";
    }

    // Left to run out it closes without claiming anything.
    j.WaitUntil(
        [&] {
            watch();
            return !boost();
        },
        "the cash back to run out", engine::Seconds(30));
    ASSERT_GE(steps.size(), 5u) << "a countdown of at least five seconds";
    EXPECT_THAT(std::vector(steps.begin(), steps.begin() + 5), ::testing::ElementsAre(0, 1, 2, 3, 4));
    EXPECT_TRUE(exploded);
    EXPECT_EQ(claims, 0);
    // An offer that ran out in sight of the player is used up. In the stars test above the zone is
    // still there, because the countdown had not begun.
    EXPECT_FALSE(Bg::C().ims->GetIZoneByLocation(CoinsBoostModel::END_GAME_RV_SCALE_IMS_LOCATION));
    j.Tap("Rematch");
}

TEST_F(MatchEndJourneyTest, AMatchAtTheFiveHundredTableAsksForItsMessagesShowsTheInterstitialAndTheCashBackOnce) {
    // A player at level two whose next match, won or lost, raises the level.
    engine::Service<engine::StoredSettings>().SetString("orvantabg_DeviceId", "five-hundred-device");
    sandbox::Account player;
    player.deviceId = "five-hundred-device";
    player.nickname = "Five Hundred";
    player.balance = 5000;
    player.level = 2;
    // One point below the start of level three: if that level began at 100, the player would have
    // 99, and the points of any match would be enough.
    player.xp = sandbox::progression::LevelStartXp(3) - 1;
    player.gamesPlayed = 3;
    // Registered a month ago.
    player.registeredAt = engine::Time::UtcMilliseconds() - 30LL * 24 * 3600 * 1000;
    const std::int64_t id = server->SetUpAccount(player).id;
    int claims = 0;
    server->SetRestHandler("claimDynamicBonus", [&claims](const sandbox::RestCall&) {
        ++claims;
        return engine::Json::Object();
    });
    auto& j = StartInLobby("five_hundred_table");
    j.Wait(engine::Seconds(1));
    // The match's messages ask for an interstitial.
    server->QueueImsEvent(id, "26", engine::Json::Parse(R"({"des": [{"id": 1, "iZs": ["advert"]}],
                                                            "iZMp": {"advert": {"tId": "IA"}}})"));
    // The lobby's card of the 500 table starts a match there.
    int tableId = 0;
    // Used for both matches. The table's id is kept outside, as the message requests are later
    // compared with it.
    const auto playAtTheFiveHundredTable = [&] {
        engine::Ref<LobbyTableView> card;
        for (const auto& view : Bg::V().lobby()->GetComponentsInChildren<LobbyTableView>())
            if (view->TableData() && view->TableData()->bet == 500)
                card = view;
        ASSERT_TRUE(card) << "the lobby shows the 500 table";
        tableId = card->TableData()->id;
        j.TapAt(j.ScreenCentre(*card->GetNode()->Find("Play")));
        j.WaitUntil(
            [] {
                // The second call comes after a finished match, so the results must be gone and
                // the game not ended; the state alone could still describe the old one.
                return Bg::V().CurrentState() == BgViewState::Game && !Results() && !Bg::C().game->Game().IsGameEnded;
            },
            "the match", engine::Seconds(60));
        j.Wait(engine::Seconds(2));
    };
    playAtTheFiveHundredTable();

    // The match ends; the interstitial plays before the end-game popup comes, on the screen the program shows.
    auto& ads = dynamic_cast<DesktopAdNetwork&>(*Platform().ads);
    ads.SetScreen(std::make_shared<AdPlaceholderScreen>());
    Bg::C().game->ExitGame();
    // Starts as true, so that a wait which never sees the advert cannot pass for results that
    // stayed away.
    bool resultsDuringAdvert = true;
    j.WaitUntil(
        [&] {
            if (!j.FindVisible("Advertisement"))
                return false;
            // Read in the same poll that first sees the advert, before the results have time to
            // follow it.
            resultsDuringAdvert = static_cast<bool>(Results());
            return true;
        },
        "the interstitial", engine::Seconds(60));
    j.Picture("interstitial");
    EXPECT_FALSE(resultsDuringAdvert) << "the advert comes before the results";
    EXPECT_EQ(engine::Time::TimeScale(), 0) << "the game stands still under the advert";
    const auto bodies = ImsBodies("ims");
    // The number is asserted before the entries are indexed: 0 is the login's request and 1 the
    // match's. A request more or less would shift what the checks below read.
    ASSERT_EQ(bodies.size(), 2u) << "the login's and the match's";
    EXPECT_EQ(bodies[1]["eId"].AsInt(), 2);
    EXPECT_EQ(bodies[1]["aVe"]["gLt"][0]["quy"].AsLong(), 500);
    EXPECT_EQ(bodies[1]["tId"].AsInt(), tableId);
    EXPECT_FALSE(bodies[1]["iLp"].AsBool()) << "no level-up before this match";

    // The results come with the level-up and the cash back, whose highlight turns at the row's end.
    j.WaitFor("YOU LOSE", engine::Seconds(30));
    EXPECT_EQ(engine::Time::TimeScale(), 1) << "and goes on once it has gone";
    j.TapAt({640, 360});
    j.WaitFor("Collect", engine::Seconds(20));
    j.Wait(engine::Seconds(2));
    j.Tap("Collect");
    j.WaitUntil([&] { return static_cast<bool>(Boost()); }, "the cash back", engine::Seconds(20));
    const auto cashBack = WatchTheCashBack(engine::Seconds(40), "cash_back_explodes");
    ASSERT_GE(cashBack.steps.size(), 6u) << "a countdown that runs to the offer's end, beyond five seconds";
    // Five prizes take the indices 0 to 4, and the sixth step is 3 again: the highlight turns back
    // at the end of the row and does not jump to its start.
    EXPECT_THAT(std::vector(cashBack.steps.begin(), cashBack.steps.begin() + 6),
                ::testing::ElementsAre(0, 1, 2, 3, 4, 3));
    EXPECT_TRUE(cashBack.exploded);
    EXPECT_TRUE(cashBack.darkAtTheEnd);
    EXPECT_GE(LinesWith("[CoinsBoost] timer for each stage: 0.35"), 1u) << "the configuration's highlight time";
    EXPECT_EQ(claims, 0);
    EXPECT_EQ(ads.GetRecord().shows.size(), 1u);

    // The level-up asks for the match's messages once more, so that they can offer what the new level opened.
    j.WaitUntil([&] { return ImsBodies("ims").size() == 3; }, "the level-up's request", engine::Seconds(20));
    const auto afterLevelUp = ImsBodies("ims")[2];
    EXPECT_EQ(afterLevelUp["eId"].AsInt(), 2);
    EXPECT_EQ(afterLevelUp["aVe"]["gLt"][0]["quy"].AsLong(), 500);
    EXPECT_EQ(afterLevelUp["tId"].AsInt(), tableId);
    EXPECT_TRUE(afterLevelUp["iLp"].AsBool()) << "the first request after the level-up says so";

    // The next match's messages bring no boost zone and no interstitial, so the next results offer neither; they
    // bring a message for the results and one for the lobby after them.
    server->QueueImsEvent(id, "2", engine::Json::Parse(R"({"des": [{"id": 1, "iZs": ["results"]}], "iZMp": {
        "results": {"mTe": "P", "tId": "", "src": "ims/popup_coins.png", "acn": {"id": 1}}}})"));
    server->QueueImsEvent(id, "11", engine::Json::Parse(R"({"des": [{"id": 1, "iZs": ["lobby"]}], "iZMp": {
        "lobby": {"mTe": "P", "tId": "", "src": "ims/popup_coins.png", "acn": {"id": 1}}}})"));
    // Back in the lobby, the same table again.
    j.WaitFor("Rematch", engine::Seconds(10));
    j.TapAt(j.ScreenCentre(*Results()->GetNode()->Find("Box/Close")));
    j.WaitUntil([] { return Bg::V().IsLobbyDisplayed() && !Results(); }, "the lobby", engine::Seconds(30));
    j.Wait(engine::Seconds(2));
    playAtTheFiveHundredTable();
    // Without a boost zone the countdown has nothing to count to, which the match's end reports.
    j.ExpectError("[CoinsBoostModel.SetTimerByiZone] [iZone (END_GAME_COINS_BOOST) is null]");
    Bg::C().game->ExitGame();
    j.WaitUntil([&] { return ImsBodies("ims").size() == 4; }, "the next match's messages", engine::Seconds(60));
    EXPECT_FALSE(ImsBodies("ims")[3]["iLp"].AsBool()) << "the level-up was told once";
    j.WaitFor("YOU LOSE", engine::Seconds(30));
    j.TapAt({640, 360});
    // An empty string stands for no message, so the same question serves for waiting until one
    // comes and until it has closed.
    const auto message = [] {
        auto popup = Bg::V().BgPopupsLayer->GetComponentInChildren<IMSActionPopup>();
        return popup ? popup->Zone()->id : std::string();
    };
    j.WaitUntil([&] { return message() == "results"; }, "the results' message", engine::Seconds(20));
    EXPECT_TRUE(Results()) << "it comes over the results";
    j.Wait(engine::Seconds(1));
    j.Picture("results_message");
    j.TapAt(j.ScreenCentre(
        *Bg::V().BgPopupsLayer->GetComponentInChildren<IMSActionPopup>()->GetNode()->FindDescendant("Close")));
    j.WaitUntil([&] { return message().empty(); }, "the message to close");
    j.WaitFor("Rematch", engine::Seconds(20));
    j.Wait(engine::Seconds(2));
    EXPECT_FALSE(Boost());
    // Still the one show from the first match, so the second ended without an interstitial.
    EXPECT_EQ(ads.GetRecord().shows.size(), 1u);
    j.Picture("next_results");
    j.TapAt(j.ScreenCentre(*Results()->GetNode()->Find("Box/Close")));
    j.WaitUntil([&] { return message() == "lobby"; }, "the lobby's message", engine::Seconds(20));
    EXPECT_TRUE(Bg::V().IsLobbyDisplayed());
}

TEST_F(MatchEndJourneyTest, WithoutAVideoToWatchALostMatchOffersNoCashBackAndTheVideoButtonWaitsForOne) {
    auto& j = StartInLobby("no_video");
    auto& ads = dynamic_cast<DesktopAdNetwork&>(*Platform().ads);
    // The button is looked for among the lobby's banners by its location, hidden ones included,
    // because the checks below need the node just when it is not active.
    const auto videoButton = [] {
        for (const auto& banner : Bg::V().lobby()->GetComponentsInChildren<IMSBannerView>(true))
            if (banner->Location() == "H4")
                return banner->GetNode();
        return engine::Ref<engine::Node>{};
    };
    // Seen active first, so that its absence after the next step can be put down to the missing
    // video.
    j.WaitUntil([&] { return videoButton() && videoButton()->ActiveInHierarchy(); }, "the video button",
                engine::Seconds(10));
    ads.SetUnavailable(true);
    j.RunFrames(2);
    EXPECT_FALSE(videoButton()->ActiveInHierarchy()) << "no video, no button";

    PlayFromTheLobby();
    j.Wait(engine::Seconds(2));
    // Resigning sets off this error, so it is announced beforehand, as in the other tests.
    j.ExpectError("[CoinsBoost] the ads controller has no videos available");
    Resign();
    j.TapAt({640, 360});
    CollectALevelUpIfAny();
    j.WaitFor("Rematch", engine::Seconds(20));
    j.Wait(engine::Seconds(3));
    EXPECT_FALSE(Boost()) << "a cash back needs a video to pay for it";
    // The offer was held back and not used up, so its zone is still there, unlike after a
    // countdown that ran out.
    EXPECT_TRUE(Bg::C().ims->GetIZoneByLocation(CoinsBoostModel::END_GAME_RV_SCALE_IMS_LOCATION))
        << "the offer not made stays for later";
    j.TapAt(j.ScreenCentre(*Results()->GetNode()->Find("Box/Close")));
    j.WaitUntil([] { return Bg::V().IsLobbyDisplayed() && !Results(); }, "the lobby", engine::Seconds(30));
    j.Wait(engine::Seconds(2));
    EXPECT_FALSE(videoButton()->ActiveInHierarchy());

    // A video to be had brings the button back by itself.
    ads.SetUnavailable(false);
    // The lobby is neither left nor entered again here, so the button has to notice the video on
    // its own.
    j.WaitUntil([&] { return videoButton()->ActiveInHierarchy(); }, "the video button again", engine::Seconds(5));
    j.Wait(engine::Seconds(1));
    j.Picture("video_button_back");
}

} // namespace
} // namespace zuviva
