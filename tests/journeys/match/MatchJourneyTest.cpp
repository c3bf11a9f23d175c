/*
 * Plays matches of a tile game on screen against a sandbox server, through taps, drags and window
 * clicks, and compares what the screen shows with the server's records and the message log. One
 * base fixture enters matches, plays them turn by turn and reads the log; the others derive from
 * it and change the variant, the account or the deal. A fixed deal is put on the server before the
 * match is entered. Many checks take a count or a picture of the state first, act, then wait until
 * the log or the screen has moved on from it.
 */
#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"
#include "tests/support/MatchPlayer.h"

#include "assets/skins/TileSkinsModel.h"
#include "comms/codec/Decoder.h"
#include "comms/connection/CommsController.h"
#include "comms/models/game/GameModel.h"
#include "comms/models/player/OpponentModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "core/app/shell/MatchShell.h"
#include "economy/goods/views/GoodsGroupView.h"
#include "economy/goods/views/MiniHeaderViews.h"
#include "engine/anim/animator/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/object/Service.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/window/Window.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/packs/PackCounters.h"
#include "features/albums/packs/PacksHeader.h"
#include "features/albums/packs/PacksViews.h"
#include "features/albums/views/AlbumPageViews.h"
#include "features/albums/views/CollectiblesView.h"
#include "features/albums/views/FooterButtons.h"
#include "ims/service/BgIMSController.h"
#include "lobby/ingame/GameplayRulesPopup.h"
#include "lobby/screen/LobbyTableView.h"
#include "progression/boost/CoinsBoostModel.h"
#include "progression/boost/views/EndGameCoinsBoostView.h"
#include "progression/endgame/EndGamePopup.h"
#include "progression/goods/UICoinsView.h"
#include "progression/profile/AvatarSettings.h"
#include "progression/results/ResultMessages.h"
#include "progression/stars/StarsBarView.h"
#include "progression/stars/StarsPointGapPopup.h"
#include "sandbox/Lobby.h"
#include "sandbox/Sandbox.h"
#include "sandbox/economy/Progression.h"
#include "services/profile/AccountScreens.h"
#include "tests/support/Journey.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/Cameras.h"
#include "ui/views/loading/Preloader.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/model/rules/GameVariant.h"
#include "zuviva/match/model/tiles/ZuvivaTile.h"
#include "zuviva/match/services/AudioController.h"
#include "zuviva/match/services/TutorialController.h"
#include "zuviva/screen/ZuvivaGameScreen.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/hud/boneyard/BoneyardTileElementView.h"
#include "zuviva/screen/hud/boneyard/BoneyardView.h"
#include "zuviva/screen/hud/players/PlayerPanelView.h"
#include "zuviva/screen/hud/settings/InGameSettingsView.h"
#include "zuviva/screen/tiles/hand/PipSelectionView.h"
#include "zuviva/screen/tiles/hand/PlayerHandView.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>
#include <fmt/ranges.h>

namespace zuviva {
namespace {

using testing::SandboxJourney;

// Goes from the weak handle of the match node to its screen component and locks both, so the
// result keeps the component's owner count up while a caller holds it. Gives null when there is no
// match node, so waits that span a disconnect or the end of a match test it before using it. After
// a reconnect, call it again rather than reuse a pointer taken earlier.
std::shared_ptr<ZuvivaGameScreen> Screen() {
    auto node = Bg::V().game.Lock();
    return node ? node->GetComponent<ZuvivaGameScreen>().Lock() : nullptr;
}

/// A newcomer's first match, played on screen through taps on the window.
class MatchJourneyTest : public SandboxJourney {
protected:
    // Zero earlier games make the account a newcomer, which the tutorial tests depend on.
    // StarsMatchJourneyTest answers 1 instead, and so gets to the lobby before its match.
    int NewAccountGames() const override { return 0; }
    // Passes the variant on to the base as a plain number, so a derived fixture changes the kind
    // of match by overriding `Variant` alone. DrawMatchJourneyTest, JokerMatchJourneyTest and
    // WholeMatchJourneyTest do just that.
    int FirstMatchVariant() const override { return static_cast<int>(Variant()); }
    virtual ZuvivaGameVariant Variant() const { return ZuvivaGameVariant::Block; }

    // Starts the app and returns once both conditions hold: the screen exists and the view has
    // switched to the game state. The hand may still be on its way at that point, so tests that
    // read it wait for seven tiles or for `CanPlay` themselves. Whatever the server has to know
    // beforehand, such as a fixed deal, must be set before this call.
    engine::Journey& EnterMatch(std::string name) {
        auto& j = Start(std::move(name));
        j.WaitUntil([] { return Screen() && Bg::V().CurrentState() == BgViewState::Game; }, "the match screen",
                    engine::Seconds(60));
        return j;
    }

    /// Taps the player's tiles, the board and the boneyard as a person would, until the match is over: the first tile
    /// that takes a touch, at the first place offered. Every move goes through the window's input.
    void PlayToTheEnd(engine::Journey& j, int& movesPlayed, int& draws) {
        // The match counts as over in three ways: the game controller is gone, the game is marked
        // as ended, or the screen has left. The controller is tested first because the second
        // condition reads through it. The waits below include this condition too, so that a match
        // ending during a move releases them.
        const auto over = [] { return !Bg::C().game || Bg::C().game->Game().IsGameEnded || !Screen(); };
        std::size_t roundsChecked = 0;
        // A step is one draw, one laid tile or one cancelled joker. The cap of 400 bounds the loop
        // should the match never reach its end.
        for (int step = 0; step < 400 && !over(); ++step) {
            j.WaitUntil([&] { return over() || CanPlay() || CanDraw(); }, "the player's move", engine::Seconds(120));
            // Runs before the check for the end, so a round that closed since the last step has
            // its totals compared while the screen is still there. `roundsChecked` lives outside
            // the loop and lets each call take up where the previous one stopped.
            CheckRoundScores(j, roundsChecked);
            if (over())
                break;
            auto screen = Screen();
            // A draw is looked at before a move, and the step then starts over, since the drawn
            // tile may change what can be played. The slot must be active as well as displayed,
            // because its centre on the screen is what gets tapped.
            if (CanDraw()) {
                for (const auto& slot : screen->Boneyard()->Slots())
                    if (slot && slot->GetNode()->ActiveInHierarchy() && slot->IsDisplayed()) {
                        // The hand's size before the tap is what tells a finished draw: with 7
                        // tiles, the wait ends at 8. The count is read before the tap so that a
                        // quick draw cannot slip in ahead of it.
                        const auto before = screen->Hand()->Tiles().size();
                        j.TapAt(j.ScreenCentre(*slot->GetNode()));
                        // The second tap follows with no wait in between, while the first pick is
                        // still being handled. It goes to a different slot, so it is a second
                        // request and not a repeat on the same tile.
                        // TwoQuickTapsOnTheBoneyardTakeOneTileForEachOffer later compares the
                        // picks sent with the offers received.
                        if (doubleTapBoneyard)
                            for (const auto& other : screen->Boneyard()->Slots())
                                if (other && other != slot && other->GetNode()->ActiveInHierarchy() &&
                                    other->IsDisplayed()) {
                                    j.TapAt(j.ScreenCentre(*other->GetNode()));
                                    break;
                                }
                        j.WaitUntil([&] { return over() || screen->Hand()->Tiles().size() > before; }, "the drawn tile",
                                    engine::Seconds(30));
                        ++draws;
                        break;
                    }
                continue;
            }
            const auto hand = screen->Hand();
            // A joker goes first when one can be played.
            engine::Ref<GameplayTileView> chosen;
            // Takes the first tile that is lit and touchable, but keeps looking for a joker, which
            // replaces an ordinary choice and ends the search. With lit tiles A, B and a joker, A
            // is chosen, B is passed over and the joker wins.
            for (const auto& [key, view] : hand->Tiles())
                if (view && view->IsEnabled() && view->ColliderEnabled() && (!chosen || view->Tile().IsJoker())) {
                    chosen = view;
                    if (view->Tile().IsJoker())
                        break;
                }
            const auto before = hand->Tiles().size();
            const glm::ivec2 size = hand->TargetSize();
            // The hand has a camera of its own, so the tile's world position is projected with
            // that camera and the hand's target size. The point then goes through the window's
            // input like a real touch, instead of calling the view directly.
            j.TapAt(glm::vec2(hand->HandCamera().WorldToScreen(chosen->GetNode()->WorldPosition(), size)));
            j.Wait(engine::Seconds(0.06));
            // A tile with two possible places is not laid by the first tap: the screen waits for a
            // board tile to be picked. With one place this branch is skipped and the move is
            // already under way.
            if (screen->IsWaitingForBoardPick()) {
                // The tile fits two board tiles: a tap on the first one lays it there.
                const auto& matches = Bg::C().game->MatchesForCurrentTile().Matches();
                // A fatal assertion leaves this helper only, and the calling test carries on with
                // its next line. It guards the `front()` below, which must not be called on an
                // empty list.
                ASSERT_FALSE(matches.empty());
                const auto board = screen->Board();
                const auto target = board->TryGetTileViewFromBoard(matches.front().MatchingNode->Tile().UniqueIndex());
                ASSERT_TRUE(target);
                // The target lies on the board, so it is projected with the board's camera; the
                // hand's camera would give another point on the screen.
                j.TapAt(glm::vec2(board->Camera()->Camera().WorldToScreen(target->GetNode()->WorldPosition(), size)));
                j.Wait(engine::Seconds(0.06));
            }
            // The picker opens some time after the tap, and `PickPips` answers `None` when it
            // finds it closed. Without this wait a joker would pass for an ordinary tile and its
            // pips would never be chosen.
            if (chosen->Tile().IsJoker())
                j.WaitUntil([&] { return over() || PickerOpen(); }, "the joker's pips", engine::Seconds(10));
            // A cancelled joker is back in the hand, so waiting for the hand to shrink would run
            // into the timeout. The step is given up uncounted, and the next one picks again; the
            // cancel flag is cleared by then, so the joker is laid.
            if (PickPips(j, chosen) == PipPick::Cancelled)
                continue;
            // The move is finished when the hand holds fewer tiles than before the tap, or when
            // the move ended the match. A new round's deal refills the hand, which is why `before`
            // is read afresh in each step.
            j.WaitUntil([&] { return over() || hand->Tiles().size() < before; }, "the move", engine::Seconds(30));
            if (++movesPlayed == 3)
                j.Picture("third_move");
        }
        // The last round ends together with the match, after the final check inside the loop may
        // have run, so its totals are compared here.
        CheckRoundScores(j, roundsChecked);
    }

    // `None` means that no picker was open, the usual case for a tile that is not a joker.
    // `Played` lets the caller wait for the move, while `Cancelled` tells it that there is no move
    // to wait for.
    enum class PipPick { None, Played, Cancelled };

    /// A joker asks for the pip of its open half, a first joker for both: the highest pip is pressed and approved.
    /// The first joker's choice is cancelled once when `cancelFirstJoker` is set, which must give the tile back
    /// untouched and send nothing.
    static engine::Ref<PipSelectionView> Picker() {
        // Without a match node it gives an empty reference instead of reaching through a null one.
        // This allows `PickerOpen` to be polled while the match may be closing.
        return Bg::V().game ? Bg::V().game->GetComponentInChildren<PipSelectionView>(true)
                            : engine::Ref<PipSelectionView>();
    }
    static bool PickerOpen() { return Picker() && Picker()->IsOpen(); }

    PipPick PickPips(engine::Journey& j, const engine::Ref<GameplayTileView>& tile) {
        const auto picker = Picker();
        if (!picker || !picker->IsOpen())
            return PipPick::None;
        // Counts cancelled pickers as well as approved ones. A match with one cancelled and one
        // laid joker ends at 2, the least that
        // JokersAreDealtAndLaidAndTheRefereeAgreesWithEveryBoard accepts.
        ++jokersPicked;
        const auto pickerNode = picker->GetNode();
        if (cancelFirstJoker) {
            // Cleared at once, so that a single joker is cancelled per request. The test reads the
            // flag afterwards: still true would mean that no joker ever got as far as its picker.
            cancelFirstJoker = false;
            const auto movesSent = SentCount(j, "code=F1");
            j.Picture("joker_pips");
            j.TapAt(j.ScreenCentre(*pickerNode->FindDescendant("Cancel")));
            j.WaitUntil([&] { return !picker->IsOpen(); }, "the picker to close", engine::Seconds(5));
            // Gives a move that was wrongly sent a second to turn up in the log before the counts
            // are compared. Checking right after the picker closes could miss it.
            j.Wait(engine::Seconds(1));
            EXPECT_TRUE(std::ranges::any_of(Screen()->Hand()->Tiles(), [&](const auto& entry) {
                return entry.second == tile;
            })) << "a cancelled joker goes back to the hand";
            // A joker takes on pips when they are chosen, so a cancelled one must show the
            // wildcard on both halves again. Otherwise it would go back as an ordinary tile of the
            // pips last pressed.
            EXPECT_TRUE(tile->Tile().IsJoker() && tile->Tile().Head() == WILDCARD_PIP &&
                        tile->Tile().Tail() == WILDCARD_PIP)
                << "and is wild again";
            EXPECT_EQ(SentCount(j, "code=F1"), movesSent) << "a cancelled joker sends nothing";
            return PipPick::Cancelled;
        }
        // One pass presses a pip and approves if the picker allows it. A joker that needs both
        // halves takes a further press before approval is possible; four passes leave room for
        // that and still end if the picker never closes. Expectations are used here instead of
        // fatal assertions, which need a function that returns nothing.
        for (int press = 0; press < 4 && picker->IsOpen(); ++press) {
            j.TapAt(j.ScreenCentre(*pickerNode->FindDescendant("Pip6")));
            j.Wait(engine::Seconds(0.04));
            // The picker is asked whether it is still open after the pip press, since the press
            // itself may have finished the choice and the button would then no longer be there to
            // tap.
            if (picker->IsOpen() && picker->CanApprove()) {
                j.TapAt(j.ScreenCentre(*pickerNode->FindDescendant("Approve")));
                j.Wait(engine::Seconds(0.04));
            }
        }
        EXPECT_FALSE(picker->IsOpen()) << "the joker's pips were chosen";
        return PipPick::Played;
    }

    static std::ptrdiff_t SentCount(engine::Journey& j, std::string_view code) {
        // Searches the whole log of the journey, not just the current match, so a bare number says
        // little. Callers note the count before an action and wait for it to rise, or compare the
        // two afterwards. The code is matched as a piece of text, as in "code=F1".
        return std::ranges::count_if(
            j.LogLines(), [&](const std::string& line) { return line.contains("SEND") && line.contains(code); });
    }
    static std::ptrdiff_t ReceivedCount(engine::Journey& j, std::string_view code) {
        return std::ranges::count_if(
            j.LogLines(), [&](const std::string& line) { return line.contains("RCVD") && line.contains(code); });
    }

    // Set by a test before `PlayToTheEnd`; `PickPips` resets it when it cancels.
    bool cancelFirstJoker = false;
    /// Taps a second boneyard tile right after the first, as an impatient player does while the boneyard slides in.
    bool doubleTapBoneyard = false;
    int jokersPicked = 0;

    /// The rounds' results as the server sent them, oldest first.
    std::vector<EndRoundData> RoundResults(engine::Journey& j) const {
        // The text that stands directly before a round result's parameters in a log line. Its
        // length is needed twice below, to find where the parameters start and how long they are.
        constexpr std::string_view tag = "code=R2, params=";
        std::vector<EndRoundData> rounds;
        for (const auto& line : j.LogLines())
            if (const auto at = line.find(tag); line.contains("RCVD") && at != std::string::npos) {
                // Cuts out what lies between the tag and the line's last closing bracket. From a
                // line ending in "code=R2, params=7,8]" it takes "7,8", and the decoder is then
                // given "R2{7,8}", the message's own written form. The result goes through the
                // app's own reader, with the player's id telling it which side is the main player.
                const auto params = line.substr(at + tag.size(), line.rfind(']') - at - tag.size());
                rounds.push_back(ResultMessages::ReadEndRound(Decoder().DecodeText("R2{" + params + "}"),
                                                              Bg::M().player->user_id(), nullptr));
            }
        return rounds;
    }

    /// Once a round has ended, both panels come to show the totals the referee sent.
    void CheckRoundScores(engine::Journey& j, std::size_t& checked) const {
        // The results are read from the log anew at each call, and `checked` is the caller's count
        // of those already compared. With 2 checked and 3 in the log, only the third is looked at.
        // Nothing happens while no new round has ended.
        const auto rounds = RoundResults(j);
        for (; checked < rounds.size(); ++checked) {
            const EndRoundData& round = rounds[checked];
            const std::string mine = std::to_string(round.MainPlayerData().TotalScore);
            const std::string theirs = std::to_string(round.OpponentData().TotalScore);
            const auto shown = [&] {
                auto screen = Screen();
                return screen && screen->PlayerPanel()->ShownScore() == mine &&
                       screen->OpponentPanelView()->ShownScore() == theirs;
            };
            // Also ends when the screen goes away, because the panels can then no longer show
            // anything. The assertion below turns that case into a clear message, and keeps the
            // two reads after it from going through a null screen.
            j.WaitUntil([&] { return shown() || !Screen(); }, "the round's scores on the panels", engine::Seconds(30));
            ASSERT_TRUE(Screen()) << "the match left the screen before round " << checked + 1 << "'s scores showed";
            EXPECT_EQ(Screen()->PlayerPanel()->ShownScore(), mine) << "round " << checked + 1;
            EXPECT_EQ(Screen()->OpponentPanelView()->ShownScore(), theirs) << "round " << checked + 1;
        }
    }

    /// Waits for the match's results, skips their chain, collects a level-up that comes with them, and waits for
    /// one of their buttons.
    static std::function<engine::Ref<EndGamePopup>()> WaitForTheResultsButton(engine::Journey& j,
                                                                              std::string_view button) {
        // Looks the popup up at each call instead of holding on to it. The function is handed back
        // to the caller, who can therefore also use it to see that the popup has gone.
        const auto results = [] { return Bg::C().popups->TryGetActivePopup(PopupType::End_Game).As<EndGamePopup>(); };
        j.WaitUntil([&] { return static_cast<bool>(results()); }, "the end-game popup", engine::Seconds(90));
        j.Wait(engine::Seconds(1));
        // A tap in the middle of a 1280 by 720 screen, meant for the results' running animations
        // and not for a button. The second of waiting before it lets them begin.
        j.TapAt({640, 360});
        const auto levelUp = [] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup(PopupType::Level_Up)); };
        // Either may come first, and a level-up covers the results. Waiting for the button alone
        // would stall behind a level-up that nobody collects.
        j.WaitUntil([&] { return levelUp() || j.FindVisible(button); }, "the results' buttons or a level-up",
                    engine::Seconds(20));
        if (levelUp()) {
            j.WaitFor("Collect", engine::Seconds(10));
            j.Wait(engine::Seconds(2));
            j.Tap("Collect");
            j.WaitUntil([&] { return !levelUp(); }, "the level-up to close", engine::Seconds(10));
        }
        j.WaitFor(button, engine::Seconds(20));
        return results;
    }

    /// The opponent leads the double six and the player can only answer 5|6; the opponent can then only lay 4|6, and
    /// 4|5 fits both ends.
    void GiveATwoEndsDeal() {
        // Builds tile ids from their pips, so the deal below can be read as dominoes. The first
        // seven entries are the player's hand and the next seven the opponent's.
        const auto id = [](int a, int b) { return ZuvivaTile(a, b).UniqueIndex(); };
        // Traced: 6|6 opens, and 5|6 is the player's one six, which leaves the ends 6 and 5. The
        // opponent holds no five, so 4|6 goes on the six and leaves 4 and 5. The player's 4|5 then
        // fits both ends and is the one tile in the hand that fits at all. Three tiles are down at
        // that moment, which the tests wait for.
        server->GiveFixedDeal(
            engine::Json::Array({id(5, 6), id(4, 5), id(2, 3), id(3, 3), id(2, 2), id(1, 3), id(0, 3), id(6, 6),
                                 id(4, 6), id(0, 0), id(0, 1), id(1, 1), id(0, 2), id(1, 2)}));
    }

    /// Where a tile of the hand shows on the screen, while it is in the hand.
    static std::optional<glm::vec2> HandTilePoint(const ZuvivaTile& tile) {
        // Needs a match screen, as it does not test for one. The empty result for a tile that has
        // left the hand makes callers assert before tapping, instead of tapping a stale point.
        const auto hand = Screen()->Hand();
        const auto view = hand->FindTile(tile);
        if (!view)
            return std::nullopt;
        return glm::vec2(hand->HandCamera().WorldToScreen(view->GetNode()->WorldPosition(), hand->TargetSize()));
    }

    /// Every round: the opponent leads the double six and holds only threes, fours and fives besides, so it never
    /// moves again and the player's light hand takes the round however the player plays.
    void DealEveryRoundToThePlayer() {
        // Seven entries for the player, then seven for the opponent, beginning with the double
        // six. Set it before the match is entered. Tests that need a won match or a sure end of it
        // build on this deal.
        server->GiveFixedDeal(
            engine::Json::Array({"0", "1", "2", "3", "4", "5", "23", "27", "9", "13", "14", "18", "19", "20"}));
    }

    /// Waits for `next` or a level-up over the results, and collects the level-up if it came first.
    static void CollectALevelUpBefore(engine::Journey& j, const std::function<bool()>& next, std::string_view what) {
        const auto levelUp = [] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup(PopupType::Level_Up)); };
        // `next` is what the caller is really waiting for, and it ends the wait as well, so a
        // match without a level-up costs no extra time. When both hold at once the level-up is
        // still collected, since it lies on top.
        j.WaitUntil([&] { return levelUp() || next(); }, what, engine::Seconds(40));
        if (levelUp()) {
            j.WaitFor("Collect", engine::Seconds(10));
            // The button is there before the level-up has finished coming in, so the tap is held
            // back for two seconds. The wait after the tap makes sure that later taps reach the
            // results and not this popup.
            j.Wait(engine::Seconds(2));
            j.Tap("Collect");
            j.WaitUntil([&] { return !levelUp(); }, "the level-up to close", engine::Seconds(10));
        }
    }

    /// Waits for the results' buttons, collecting the level-up that may come over them first.
    static void CollectALevelUpOverTheResults(engine::Journey& j) {
        // The rematch button stands for the whole row of buttons. It is awaited again below
        // because collecting a level-up ends the first wait before the buttons are up.
        CollectALevelUpBefore(
            j, [&j] { return static_cast<bool>(j.FindVisible("Rematch")); }, "the buttons or a level-up");
        j.WaitFor("Rematch", engine::Seconds(20));
    }

    // Empty when no end-game popup is active, so it can be polled both for the popup's coming and
    // for its going.
    static engine::Ref<EndGamePopup> Results() {
        return Bg::C().popups->TryGetActivePopup(PopupType::End_Game).As<EndGamePopup>();
    }

    /// Plays the fixed deal to a won match and waits for its results.
    engine::Journey& WinAMatch(std::string name) {
        // The deal has to be on the server before the match starts, hence its place ahead of
        // `EnterMatch`. The move and draw counts are needed by `PlayToTheEnd` but are of no
        // interest here. On return the popup is up, with its animations possibly still running.
        DealEveryRoundToThePlayer();
        auto& j = EnterMatch(std::move(name));
        int moves = 0;
        int draws = 0;
        PlayToTheEnd(j, moves, draws);
        j.WaitUntil([] { return static_cast<bool>(Results()); }, "the end-game popup", engine::Seconds(90));
        return j;
    }

    /// The hand's tiles, in its order.
    static std::vector<std::string> HandTiles() {
        // The keys are copied out, so a list taken before a disconnect can be compared with one
        // taken after it, when the hand may have been rebuilt. The comparison covers the order of
        // the tiles as well as which tiles there are.
        std::vector<std::string> keys;
        for (const auto& [key, view] : Screen()->Hand()->Tiles())
            keys.push_back(key);
        return keys;
    }

    /// Plays the match on to its end, with at least one move of the player's and no move refused.
    void PlayOnToTheEnd(engine::Journey& j) {
        // Used after a reconnect, where it shows that the client and the server still agree: a
        // client with a stale board would have moves refused. The refusal check covers the whole
        // log, including what came before the line was lost.
        int moves = 0;
        int draws = 0;
        PlayToTheEnd(j, moves, draws);
        EXPECT_GT(moves, 0);
        EXPECT_FALSE(
            std::ranges::any_of(j.LogLines(), [](const std::string& line) { return line.contains("refused"); }));
    }

    /// Taps the first boneyard slot that still shows a tile.
    static void TapAFreeBoneyardSlot(engine::Journey& j) {
        // Taps nothing when no slot shows a tile, so a caller has to wait for an open boneyard
        // first if it relies on a draw. It does not wait for the drawn tile either.
        for (const auto& slot : Screen()->Boneyard()->Slots())
            if (slot && slot->GetNode()->ActiveInHierarchy() && slot->IsDisplayed()) {
                j.TapAt(j.ScreenCentre(*slot->GetNode()));
                return;
            }
    }

    /// Taps the first tile of the hand that takes a touch, and the first board tile offered when it fits two; gives
    /// the tile's index.
    static std::string TapAPlayableTile(engine::Journey& j) {
        const auto screen = Screen();
        const auto hand = screen->Hand();
        // Must be called on the player's turn: with no lit tile `chosen` stays empty and the next
        // use of it is invalid. Callers wait for `CanPlay` beforehand.
        engine::Ref<GameplayTileView> chosen;
        for (const auto& [key, view] : hand->Tiles())
            if (view && view->IsEnabled() && view->ColliderEnabled()) {
                chosen = view;
                break;
            }
        // Read before the tap, since the tile may have left the hand by the time the function
        // returns.
        const std::string index = chosen->Tile().UniqueIndex();
        const glm::ivec2 size = hand->TargetSize();
        j.TapAt(glm::vec2(hand->HandCamera().WorldToScreen(chosen->GetNode()->WorldPosition(), size)));
        // Runs two frames instead of waiting for a length of time, and does not wait for the tile
        // to land. The tests that cut the line in mid-flight depend on getting control back this
        // early.
        j.RunFrames(2);
        if (screen->IsWaitingForBoardPick()) {
            const auto& matches = Bg::C().game->MatchesForCurrentTile().Matches();
            const auto board = screen->Board();
            const auto target = board->TryGetTileViewFromBoard(matches.front().MatchingNode->Tile().UniqueIndex());
            j.TapAt(glm::vec2(board->Camera()->Camera().WorldToScreen(target->GetNode()->WorldPosition(), size)));
            j.RunFrames(2);
        }
        return index;
    }

    static bool CanPlay() {
        auto screen = Screen();
        // A locked hand may still hold tiles that look playable, so the lock is tested before the
        // tiles. Without a screen the answer is no, which makes this usable as a wait condition
        // across a reconnect.
        if (!screen || screen->Hand()->IsInputLocked())
            return false;
        return std::ranges::any_of(screen->Hand()->Tiles(), [](const auto& entry) {
            return entry.second && entry.second->IsEnabled() && entry.second->ColliderEnabled();
        });
    }

    static bool CanDraw() {
        auto screen = Screen();
        // The boneyard can be open before it takes input, for instance while it slides in, and
        // both must hold for a tap to count. The tests before them cover a missing screen and a
        // missing boneyard.
        return screen && screen->Boneyard() && screen->Boneyard()->IsOpen() && screen->Boneyard()->IsInputOpen();
    }
};

// Looks at the opening only and plays no move. It compares the avatars on the two panels with
// those in the player models, then changes the tile skin and expects the hand to follow.
TEST_F(MatchJourneyTest, TheFirstMatchOpensOnScreenWithTheDealtHand) {
    auto& j = EnterMatch("first_match");
    j.WaitUntil([] { return Screen()->Hand()->Tiles().size() == 7; }, "the dealt hand", engine::Seconds(30));
    j.Wait(engine::Seconds(3));
    j.Picture("opening");

    // Both panels show the avatars the server names, as the lobby and the results do.
    const auto avatar = [](std::string_view panel) {
        return Bg::V()
            .game->FindDescendant(panel)
            ->FindDescendant("AvatarImage")
            ->GetComponent<engine::ui::Image>()
            ->SpriteName();
    };
    // An avatar that the server did not name becomes an empty string, which keeps the comparisons
    // below well defined. The opponent's sprite path is the id after a fixed folder, while the
    // player's goes through the app's own mapping.
    const auto theirs = Bg::M().opponent->GetAvatarId().value_or("");
    EXPECT_TRUE(AccountScreens::AvatarCatalogue().HasAvatar(theirs)) << "the server names one of the app's avatars";
    EXPECT_EQ(avatar("OpponentPanel"), "progression/avatars/" + theirs);
    EXPECT_EQ(avatar("PlayerPanel"), AvatarSettings::AppAvatarSprite(Bg::M().player->GetAvatarId().value_or("")));

    // The hand wears the player's skin, and follows it when it changes.
    const auto skin = Bg::M().TileSkin->TileSkinMaterial();
    ASSERT_TRUE(skin);
    // Jokers are left out because they do not wear the player's skin.
    for (const auto& [key, view] : Screen()->Hand()->Tiles())
        if (!view->Tile().IsJoker())
            EXPECT_EQ(view->Material(), skin) << key;
    // A copy with a new name is a different object holding the same look, so the second loop can
    // be met only by tiles that have been given the new material.
    auto other = std::make_shared<TileSkinMaterial>(*skin);
    other->name = "Tile Material_other";
    Bg::M().TileSkin->SetTileSkinMaterial(other);
    for (const auto& [key, view] : Screen()->Hand()->Tiles())
        if (!view->Tile().IsJoker())
            EXPECT_EQ(view->Material(), other) << key;
}

// The game ships two board looks: a table's board 2 wears the second, and a board without a look the first.
TEST_F(MatchJourneyTest, ATableNamingAnUnknownBoardIsPlayedOnTheFirstBoard) {
    // The table is changed on the server before the app starts, so the lobby data arrives with the
    // unknown board already in it.
    server->GetLobby().Find(1)->boardId = 3;
    auto& j = Start("unknown_board");
    // The test calls `Start` itself because the error must be announced as expected before the
    // match screen comes up. `EnterMatch` would return only after the line had been logged.
    j.ExpectError("Could not find board visual settings for board id 3");
    j.WaitUntil([] { return Screen() && Bg::V().CurrentState() == BgViewState::Game; }, "the match screen",
                engine::Seconds(60));
    EXPECT_EQ(Bg::M().lobby->SelectedTableId, 1);
    EXPECT_EQ(Bg::M().game->BoardId, 1);
    EXPECT_TRUE(std::ranges::any_of(j.LogLines(), [](const std::string& line) {
        return line.contains("Could not find board visual settings for board id 3");
    }));
    j.WaitUntil([] { return Screen()->Hand()->Tiles().size() == 7; }, "the dealt hand", engine::Seconds(30));
    // The fallback shows in two numbers: the model's board id is 1, counted from one, while the
    // board's visual id is 0, counted from zero.
    EXPECT_EQ(Screen()->Board()->BoardMaterial(), "zuviva/screen/board/felt_green");
    EXPECT_EQ(Screen()->Board()->BoardVisualId(), 0);
}

// Counterpart of the test above for a board that the app does know: the look changes, the frame
// hangs under its own node, and the fallback's log line must not appear. The cameras are compared
// here too.
TEST_F(MatchJourneyTest, ATableOfTheSecondBoardIsPlayedOnItsLook) {
    server->GetLobby().Find(1)->boardId = 2;
    auto& j = Start("second_board");
    j.WaitUntil([] { return Screen() && Screen()->Hand()->Tiles().size() == 7; }, "the dealt hand",
                engine::Seconds(60));
    EXPECT_EQ(Bg::M().game->BoardId, 2);
    EXPECT_EQ(Screen()->Board()->BoardMaterial(), "zuviva/screen/board/felt_blue");
    ASSERT_TRUE(Screen()->Board()->BoardFrame());
    EXPECT_EQ(Screen()->Board()->BoardFrame()->Parent()->Name(), "BoardFrame");
    EXPECT_FALSE(std::ranges::any_of(
        j.LogLines(), [](const std::string& line) { return line.contains("Could not find board visual settings"); }));
    const Cameras& cameras = Bg::V().GetCameras();
    ASSERT_TRUE(cameras.BoardCamera && cameras.PlayerCamera && cameras.UIcamera) << "the match screen's cameras";
    EXPECT_FALSE(cameras.EffectsCamera) << "flying and dragged tiles are drawn with the hand";
    // The shared board camera and the match screen's own must agree on the field of view for a
    // 1280 by 720 target. Were they to differ, points projected with one would miss what is drawn
    // with the other.
    EXPECT_FLOAT_EQ(cameras.BoardCamera->Lens({1280, 720}).fieldOfView,
                    Screen()->Board()->Camera()->Camera().fieldOfView);
}

// A newcomer leads the first round with the double six: the first tooltip waits on the empty board and goes with the
// move. The opponent's only six, 1|6, follows, so the player's next turn has two tiles down, the third tooltip, and
// the one-one as the only tile that fits: a click on it, held as a mouse holds it, plays it from under the tooltip.
TEST_F(MatchJourneyTest, ANewcomerSeesTheTooltipsOfTheFirstRoundByTheTilesOnTheBoard) {
    // The player opens with the double six and the opponent's 1|6 answers, leaving the ends 6 and
    // 1. With the double six gone the player has no six left, and the one-one, id "2", is the sole
    // tile with a one, so the next turn has a single playable tile.
    server->GiveFixedDeal(
        engine::Json::Array({"27", "2", "0", "3", "5", "6", "8", "22", "9", "13", "14", "18", "19", "20"}));
    auto& j = EnterMatch("tutorial");
    EXPECT_LE(Bg::M().player->level(), 2);
    j.WaitUntil(CanPlay, "the player's turn", engine::Seconds(120));
    j.WaitUntil([&] { return static_cast<bool>(j.FindVisible("Tutorial1")); }, "the first tooltip", engine::Seconds(5));
    j.Wait(engine::Seconds(1));
    j.Picture("first_tooltip");
    auto screen = Screen();
    auto hand = screen->Hand();

    // A tile held over the tooltip shows above it: hiding the tile changes what is drawn under the finger.
    {
        engine::Ref<GameplayTileView> held;
        // No break here, so the last playable tile is the one that is held.
        for (const auto& [key, view] : hand->Tiles())
            if (view->IsEnabled() && view->ColliderEnabled())
                held = view;
        ASSERT_TRUE(held);
        const glm::ivec2 size = hand->TargetSize();
        const glm::vec2 slot(hand->HandCamera().WorldToScreen(held->GetNode()->WorldPosition(), size));
        const glm::vec2 over = j.ScreenCentre(*j.FindVisible("Tutorial1")->FindChild("Box")->FindChild("InfoBox"));
        auto& input = app->GetInput();
        input.Press(slot);
        j.RunFrames(1);
        // The pointer travels from the tile to the tooltip in eight equal parts, one frame for
        // each, so the app sees a drag and not a jump. Step 4, for example, is the halfway point.
        for (int step = 1; step <= 8; ++step) {
            input.MoveTo(slot + (over - slot) * (static_cast<float>(step) / 8));
            j.RunFrames(1);
        }
        j.RunFrames(2);
        // Two captures are compared, with the held tile and without it. If the tooltip were drawn
        // above the tile, hiding the tile would change almost nothing at this point. The node is
        // switched on again right after, because the drag is still going on.
        const engine::Image shown = app->Capture();
        held->GetNode()->SetActive(false);
        j.RunFrames(1);
        const engine::Image bare = app->Capture();
        held->GetNode()->SetActive(true);
        // Rows from the top; the pointer's point is from the bottom.
        const glm::ivec2 at{static_cast<int>(over.x), shown.height - 1 - static_cast<int>(over.y)};
        int changed = 0;
        for (int dy = -10; dy <= 10; ++dy)
            for (int dx = -10; dx <= 10; ++dx) {
                const auto a = shown.Pixel(at.x + dx, at.y + dy);
                const auto b = bare.Pixel(at.x + dx, at.y + dy);
                // The differences of the three colour channels are added up, and a pixel counts as
                // changed above 60. Differences of 25, 20 and 16 make 61 and count; 20, 20 and 20
                // make 60 and do not. The square runs from -10 to 10 both ways, which gives 21
                // times 21, or 441 pixels.
                changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60 ? 1 : 0;
            }
        EXPECT_GT(changed, 300) << "of 441 pixels under the finger, the held tile changes only " << changed;
        // The tile is carried back the same way and let go on its own slot, so the drag plays
        // nothing and the tooltip must still be up for the rest of the test.
        for (int step = 7; step >= 0; --step) {
            input.MoveTo(slot + (over - slot) * (static_cast<float>(step) / 8));
            j.RunFrames(1);
        }
        input.Release(slot);
        j.RunFrames(2);
        j.Wait(engine::Seconds(1));
        ASSERT_TRUE(static_cast<bool>(j.FindVisible("Tutorial1")));
    }
    // Looks for the playable tile again at the time of the call, as the hand may have changed
    // since the drag. The returned flag lets the test fail clearly when there was nothing to tap.
    const auto tapFirstPlayable = [&] {
        for (const auto& [key, view] : hand->Tiles())
            if (view->IsEnabled() && view->ColliderEnabled()) {
                j.TapAt(
                    glm::vec2(hand->HandCamera().WorldToScreen(view->GetNode()->WorldPosition(), hand->TargetSize())));
                return true;
            }
        return false;
    };
    ASSERT_TRUE(tapFirstPlayable());
    j.WaitUntil([&] { return !j.FindVisible("Tutorial1"); }, "the first tooltip to go", engine::Seconds(5));
    // The next turn that the player can play: the tooltip that the board's tiles call for, or none past three.
    j.WaitUntil([&] { return !CanPlay(); }, "the opponent's turn", engine::Seconds(10));
    // The wait before this one sees the player's turn end. Without it this condition could be met
    // at once by the turn that has just been played.
    j.WaitUntil(CanPlay, "the player's next turn", engine::Seconds(60));
    j.Wait(engine::Seconds(1));
    const int onBoard = screen->Board()->TilesCount();
    const auto due = TutorialController::TooltipForBoard(onBoard);
    const std::map<int, std::string> names{{TutorialController::Tutorial_1, "Tutorial1"},
                                           {TutorialController::Tutorial_2, "Tutorial2"},
                                           {TutorialController::Tutorial_3, "Tutorial3"}};
    // Checks all three tooltips in both directions: the one that is due must show and the other
    // two must not.
    for (const auto& [type, name] : names)
        EXPECT_EQ(static_cast<bool>(j.FindVisible(name)), due == type) << name << " with " << onBoard << " tiles down";
    ASSERT_EQ(due, TutorialController::Tutorial_3);
    j.Picture("third_tooltip");

    const auto oneOne = hand->FindTile(ZuvivaTileFactory::CreateZuvivaTile("2"));
    ASSERT_TRUE(oneOne && oneOne->IsEnabled() && oneOne->ColliderEnabled()) << "the one-one is lit";
    const auto moves = SentCount(j, "code=F1");
    const glm::vec2 at(hand->HandCamera().WorldToScreen(oneOne->GetNode()->WorldPosition(), hand->TargetSize()));
    // Fifty frames between press and release make this a held click, not a quick tap, and the tile
    // must be played all the same. The press goes to the tile although the tooltip is up.
    app->GetInput().Press(at);
    j.RunFrames(50);
    app->GetInput().Release(at);
    j.WaitUntil([&] { return SentCount(j, "code=F1") > moves; }, "the move from under the third tooltip",
                engine::Seconds(5));
    j.WaitUntil([&] { return !j.FindVisible("Tutorial3"); }, "the third tooltip to go", engine::Seconds(5));
}

// Carries one tile through three drags in turn: with the line down, along the stand, and up onto
// the table. Only the last may send a move. The tile, its slot and the number of moves sent are
// noted at the start and serve all three.
TEST_F(MatchJourneyTest, ADragDroppedOnTheStandPlaysNothingAndOneDroppedOnTheTablePlaysTheTile) {
    auto& j = EnterMatch("drag");
    j.WaitUntil(CanPlay, "the player's turn", engine::Seconds(120));
    auto screen = Screen();
    auto hand = screen->Hand();
    engine::Ref<GameplayTileView> tile;
    for (const auto& [key, view] : hand->Tiles())
        if (view->IsEnabled() && view->ColliderEnabled())
            tile = view;
    ASSERT_TRUE(tile);
    const glm::ivec2 size = hand->TargetSize();
    // Projects the tile's position anew at each call, which is how the test sees whether the tile
    // has moved. `slot` below keeps the resting point for comparison.
    const auto at = [&] { return glm::vec2(hand->HandCamera().WorldToScreen(tile->GetNode()->WorldPosition(), size)); };
    const auto count = hand->Tiles().size();
    const auto sent = [&] {
        return std::ranges::count_if(
            j.LogLines(), [](const std::string& line) { return line.contains("SEND") && line.contains("code=F1"); });
    };
    const auto before = sent();
    const glm::vec2 slot = at();
    auto& input = app->GetInput();

    // While the line is down the tile stays put and nothing rises over the HUD.
    Bg::C().IsDisconnected = true;
    // The flag is set directly and the real connection stays up, so nothing but the drag rule is
    // tested here. The drag covers 160 pixels in four steps, while the tile may be off by 2 at
    // most.
    input.Press(slot);
    j.RunFrames(1);
    for (int step = 1; step <= 4; ++step) {
        input.MoveTo(slot + glm::vec2(0, -40.0F * static_cast<float>(step)));
        j.RunFrames(1);
    }
    EXPECT_NEAR(at().y, slot.y, 2) << "a drag while disconnected moved the tile";
    EXPECT_FALSE(hand->LiftedTile());
    input.Release(slot + glm::vec2(0, -160));
    j.RunFrames(2);
    Bg::C().IsDisconnected = false;
    EXPECT_EQ(sent(), before);

    // Along the stand, towards its middle, and back down onto it: the tile rides over the HUD, then goes back to
    // its slot and the hand's own order.
    const float along = slot.x > static_cast<float>(size.x) / 2 ? -15.0F : 15.0F;
    input.Press(slot);
    j.RunFrames(1);
    for (int step = 1; step <= 4; ++step) {
        input.MoveTo(slot + glm::vec2(along * static_cast<float>(step), 0));
        j.RunFrames(1);
    }
    EXPECT_TRUE(hand->LiftedTile() == tile) << "the dragged tile is drawn over the HUD";
    input.Release(slot + glm::vec2(4 * along, 30));
    j.Wait(engine::Seconds(1));
    EXPECT_FALSE(hand->LiftedTile()) << "the returned tile is still drawn over the HUD";
    EXPECT_EQ(hand->Tiles().size(), count);
    EXPECT_EQ(sent(), before);
    EXPECT_NEAR(at().x, slot.x, 2);
    // While a tile is dragged the board may light the ends that it fits. The glow has to go with
    // the returned tile, so each tile view on the board is checked on both halves.
    for (const auto& view : screen->Board()->GetNode()->GetComponentsInChildren<GameplayTileView>())
        EXPECT_FALSE(view->HeadGlow().active || view->TailGlow().active)
            << view->Tile().UniqueIndex() << " stays lit after the return";

    // Up over the table: the nearest end takes it.
    j.DragAt(at(), {size.x / 2.0F, size.y / 2.0F}, 16);
    j.WaitUntil([&] { return hand->Tiles().size() == count - 1; }, "the dropped tile's move", engine::Seconds(10));
    j.Wait(engine::Seconds(1));
    EXPECT_FALSE(hand->LiftedTile()) << "the board draws a laid tile, not the drag layer";
    // One more than before the first drag, which also confirms that neither of the earlier two
    // sent a move late.
    EXPECT_EQ(sent(), before + 1);
    EXPECT_GE(screen->Board()->TilesCount(), 1);
    j.Picture("dropped");
    for (const auto& view : screen->Board()->GetNode()->GetComponentsInChildren<GameplayTileView>())
        EXPECT_FALSE(view->HeadGlow().active || view->TailGlow().active) << view->Tile().UniqueIndex() << " stays lit";
    EXPECT_FALSE(std::ranges::any_of(j.LogLines(), [](const std::string& line) { return line.contains("refused"); }));
}

// Takes the hand, the board and the player's id before the cut and compares them after the
// reconnect, then plays on to show that both sides still agree.
TEST_F(MatchJourneyTest, ALostConnectionOnThePlayersTurnComesBackToTheSameBoardAndHandAndPlayGoesOn) {
    auto& j = EnterMatch("reconnect");
    j.WaitUntil(CanPlay, "the player's turn", engine::Seconds(120));
    const std::vector<std::string> hand = HandTiles();
    const int board = Screen()->Board()->TilesCount();
    const int player = Bg::M().player->user_id();

    // The missions may have moved while the player was away: they are asked for once the match is back.
    std::size_t features = 0;
    const auto answer = server->GetRestHandler("getFeatures");
    // Wraps the former handler, counting the calls and passing each one on, so the app gets its
    // usual answer. The counter starts here, after the login's own requests, so it measures what
    // the reconnect asks for.
    server->SetRestHandler("getFeatures", [&features, answer](const sandbox::RestCall& call) {
        ++features;
        return answer(call);
    });

    const auto shown = DisconnectPopupsShown();
    server->Drop(player);
    // Compares the number of popups shown instead of asking whether one is up. A quick reconnect
    // could close it again between two looks, but the count stays raised.
    j.WaitUntil([&] { return DisconnectPopupsShown() > shown; }, "the disconnect popup");
    j.WaitUntil([] { return !app_popups::IsDisconnectShown() && CanPlay(); }, "the match to come back",
                engine::Seconds(60));
    const std::vector<std::string> after = HandTiles();
    EXPECT_EQ(after, hand);
    EXPECT_EQ(Screen()->Board()->TilesCount(), board);
    j.Picture("back");
    j.WaitUntil([&] { return features > 0; }, "the missions to be asked for", engine::Seconds(10));
    // The wait above ends with the first request; these two seconds give a superfluous second one
    // time to arrive before the count is compared with 1.
    j.Wait(engine::Seconds(2));
    EXPECT_EQ(features, 1u);

    PlayOnToTheEnd(j);
}

// Separates the two ends of the line: the server goes on and finishes the match while the app
// cannot log in. The test watches the server's account for the end, since the app hears nothing of
// it.
TEST_F(MatchJourneyTest, AMatchThatEndsOnTheServerWhileTheLineIsDownGivesWayToTheLobbyAtTheNextLogin) {
    auto& j = EnterMatch("ended_while_away");
    j.WaitUntil(CanPlay, "the player's turn", engine::Seconds(120));
    const int player = Bg::M().player->user_id();

    // Logins go unanswered while the player's turn and reserve run out and the server ends the match.
    server->SetFault("L1", {.kind = sandbox::Fault::Kind::Refuse});
    server->Drop(player);
    j.WaitUntil([] { return app_popups::IsDisconnectShown(); }, "the disconnect popup");
    j.WaitUntil([&] { return server->FindAccount(player)->activeGameId == 0; }, "the server to end the match",
                engine::Seconds(300));
    // The fault is lifted before the line is dropped again, so the login that follows the second
    // drop gets its answer. That answer carries no match, and the app has to give up the screen it
    // still shows.
    server->ClearFaults();
    server->Drop(player);
    j.WaitUntil([] { return Bg::V().IsLobbyDisplayed() && !app_popups::IsDisconnectShown(); }, "the lobby",
                engine::Seconds(60));
    EXPECT_FALSE(Bg::V().HasGame());
    EXPECT_EQ(Bg::C().comms->GetState(), CommsController::State::Connected);
}

// The line goes with the match's last message: back online, the server has no match to resume, and the screen must
// not wait on one that is over.
TEST_F(MatchJourneyTest, AMatchWhoseEndIsLostWithTheConnectionLeavesForTheLobby) {
    auto& j = EnterMatch("end_lost");
    // Cuts the line once, at the message that ends the match. The fault may be set this late
    // because that message comes last.
    server->SetFault("G5", {.kind = sandbox::Fault::Kind::Cut, .times = 1});
    // The last round's scores may not get to show: the way out comes with the next login.
    const auto start = engine::Time::Realtime();
    // Uses the step-wise harness in place of `PlayToTheEnd`, which insists on seeing the scores of
    // each round. When there is nothing to do it pauses briefly before looking again. The limit of
    // 600 seconds ends the loop if the match never does.
    while (!harness::MatchOver() && engine::Time::Realtime() - start < engine::Seconds(600))
        if (harness::PlayOneStep(j) == harness::MatchStep::Nothing)
            harness::LookAgainShortly(j);
    j.WaitUntil([] { return Bg::V().IsLobbyDisplayed(); }, "the lobby", engine::Seconds(60));
    j.Picture("lobby");
    EXPECT_EQ(Bg::V().CurrentState(), BgViewState::Lobby);
    // The app missed the end of the match, so its balance must come from the new login and agree
    // with the server's account.
    EXPECT_EQ(Bg::M().player->balance(), server->FindAccount(Bg::M().player->user_id())->balance);
}

// The same newcomer at a Draw table, where a player with no fitting tile takes tiles from the
// boneyard. Its tests cover the boneyard, and some menu behaviour that does not depend on drawing.
class DrawMatchJourneyTest : public MatchJourneyTest {
protected:
    ZuvivaGameVariant Variant() const override { return ZuvivaGameVariant::Draw; }
};

// The opponent leads the double six and the player has no six: the boneyard is open when the line goes, and is open
// again at once when the match comes back, with the same hand, board and tiles left to draw.
TEST_F(DrawMatchJourneyTest, ALostConnectionWithTheBoneyardOpenComesBackToTheOpenBoneyard) {
    server->GiveFixedDeal(
        engine::Json::Array({"0", "1", "2", "3", "4", "5", "6", "27", "9", "13", "14", "18", "19", "20"}));
    auto& j = EnterMatch("reconnect_boneyard");
    j.WaitUntil(CanDraw, "the boneyard", engine::Seconds(120));
    j.Wait(engine::Seconds(1));
    auto screen = Screen();
    const std::vector<std::string> hand = HandTiles();
    const int board = screen->Board()->TilesCount();
    // The tiles left are noted along with the hand and the board, so a draw that was lost or made
    // twice over the reconnect would show as a different number.
    const int left = screen->Boneyard()->AvailableTilesCount();

    const auto shown = DisconnectPopupsShown();
    server->Drop(Bg::M().player->user_id());
    j.WaitUntil([&] { return DisconnectPopupsShown() > shown; }, "the disconnect popup");
    j.WaitUntil([] { return !app_popups::IsDisconnectShown() && Screen(); }, "the match to come back",
                engine::Seconds(60));
    // The short limit of five seconds is part of the check: the boneyard must open with the
    // restored match, not after another round of messages.
    j.WaitUntil(CanDraw, "the boneyard to be open again", engine::Seconds(5));
    // Fetched again, so that the comparisons read the screen in use after the reconnect.
    screen = Screen();
    const std::vector<std::string> after = HandTiles();
    EXPECT_EQ(after, hand);
    EXPECT_EQ(screen->Board()->TilesCount(), board);
    EXPECT_EQ(screen->Boneyard()->AvailableTilesCount(), left);
    j.Picture("back_at_the_boneyard");

    // Drawing goes on: a slot gives a tile.
    for (const auto& slot : screen->Boneyard()->Slots())
        if (slot && slot->GetNode()->ActiveInHierarchy() && slot->IsDisplayed()) {
            j.TapAt(j.ScreenCentre(*slot->GetNode()));
            break;
        }
    j.WaitUntil([&] { return screen->Hand()->Tiles().size() == hand.size() + 1; }, "the drawn tile",
                engine::Seconds(30));
    EXPECT_FALSE(std::ranges::any_of(j.LogLines(), [](const std::string& line) { return line.contains("refused"); }));
}

// The opponent leads the double six and the player holds no six: draw after draw goes to the boneyard's slots in
// turn, down into its second row, and every tap lands where the slot is drawn.
TEST_F(DrawMatchJourneyTest, ALongDrawTakesEverySlotItTapsIntoTheSecondRow) {
    // The player's seven tiles hold no six, so the first turn has to start with draws against the
    // double six. How many it takes depends on the tiles left in the boneyard.
    server->GiveFixedDeal(
        engine::Json::Array({"0", "1", "2", "3", "4", "5", "6", "27", "9", "13", "14", "18", "19", "20"}));
    auto& j = EnterMatch("long_draw");
    int draws = 0;
    bool tappedTheSecondRow = false;
    // Ends as soon as a tile can be played. The check is repeated inside because the wait also
    // ends for that reason, and a tap on the boneyard would then be out of place.
    while (!CanPlay()) {
        j.WaitUntil([] { return CanPlay() || CanDraw(); }, "a draw or a move", engine::Seconds(60));
        if (CanPlay())
            break;
        auto screen = Screen();
        const auto& slots = screen->Boneyard()->Slots();
        const auto slot = std::ranges::find_if(slots, [](const auto& each) { return each && each->IsDisplayed(); });
        ASSERT_NE(slot, slots.end());
        const auto before = screen->Hand()->Tiles().size();
        // Slots are counted from zero with eight in the first row, so index 8 is the first slot of
        // the second row. The flag stays set once it has been raised.
        tappedTheSecondRow = tappedTheSecondRow || (*slot)->Index >= 8;
        j.TapAt(j.ScreenCentre(*(*slot)->GetNode()));
        j.WaitUntil([&] { return screen->Hand()->Tiles().size() > before; },
                    fmt::format("the tile of draw {} from slot {}", draws + 1, (*slot)->Index), engine::Seconds(30));
        // The draw is counted after its tile has arrived. A tap that missed its slot would
        // therefore fail in the wait, which names the draw and the slot.
        if (++draws == 9)
            j.Picture("ninth_draw");
    }
    EXPECT_TRUE(tappedTheSecondRow) << draws << " draws";
    j.Picture("after_the_draws");
}

// Plays a whole match with an extra tap after each boneyard tap, then counts in the log. The match
// itself must stay playable, and the second taps must not have sent picks of their own.
TEST_F(DrawMatchJourneyTest, TwoQuickTapsOnTheBoneyardTakeOneTileForEachOffer) {
    auto& j = EnterMatch("boneyard_double_tap");
    doubleTapBoneyard = true;
    int moves = 0;
    int draws = 0;
    PlayToTheEnd(j, moves, draws);
    // The deal is not fixed here, so a match may go by without any draw. There is nothing to
    // measure then, and the test is skipped instead of passing for no reason.
    if (draws == 0)
        GTEST_SKIP() << "this deal needed no draw";
    const auto lines = j.LogLines();
    const auto count = [&](std::string_view what) {
        return std::ranges::count_if(lines, [&](const std::string& line) { return line.contains(what); });
    };
    // The offers made to this player: "P3" names the game, then the player.
    const std::string mine = "," + std::to_string(Bg::M().player->user_id()) + ",{";
    const auto offers = std::ranges::count_if(lines, [&](const std::string& line) {
        return line.contains("RCVD OpenBoneyardCommand") && line.contains(mine);
    });
    // One pick per offer means that the extra taps sent nothing. Two picks for one offer would
    // make the count on the left larger.
    EXPECT_EQ(count("SEND TakeTileFromBoneyardCommand"), offers) << "one pick for each offer";
    EXPECT_EQ(count(": refused "), 0);
}

// The server's clock runs ten minutes ahead of the device's. The opponent leads the double six and the player has no
// six: two draws bring none, and then the player does nothing more. The turn's warnings sound once each, at their
// moments, and the server's end of the match on time shows the loser's title, takes no more taps and ends in results.
TEST_F(DrawMatchJourneyTest, AnIdleTurnSoundsEachWarningOnceAndRunningOutOfTimeEndsTheMatch) {
    // Set before the app starts, so that the very first time the app hears from the server is
    // already ten minutes ahead. The turn clock must work from the difference and not run out at
    // once.
    serverClockAhead = std::chrono::minutes(10);
    server->GiveFixedDeal(
        engine::Json::Array({"0", "1", "2", "3", "4", "5", "6", "27", "9", "13", "14", "18", "19", "20"}));
    auto& j = EnterMatch("time_out");
    for (int draw = 0; draw < 2; ++draw) {
        j.WaitUntil(CanDraw, "the boneyard", engine::Seconds(120));
        TapAFreeBoneyardSlot(j);
        // The hand grows from 7 to 8 with the first draw and to 9 with the second, so the number
        // awaited is 8 plus the loop's counter. Waiting for it keeps the two draws apart.
        j.WaitUntil([&] { return Screen()->Hand()->Tiles().size() == 8u + static_cast<std::size_t>(draw); },
                    "the drawn tile", engine::Seconds(30));
    }
    j.WaitUntil(CanDraw, "the boneyard offered again", engine::Seconds(30));

    auto& mixer = engine::Service<engine::AudioMixer>();
    for (std::string_view sound : {"Boneyard_Tile_Taken", "Boneyard_Drag"})
        EXPECT_NE(std::ranges::find(mixer.History(), sound), mixer.History().end()) << "a draw sounds " << sound;
    // Emptied after the check on the draw sounds, so that from here on the history holds just what
    // the idle turn plays.
    mixer.ClearHistory();
    const auto timer = Screen()->PlayerPanel()->TurnTimer();
    ASSERT_TRUE(timer && timer->GetNode()->ActiveInHierarchy());
    const auto ring = timer->GetNode()->Find("Ring")->GetComponent<engine::ui::Image>();
    const auto seconds = timer->GetNode()->Find("Global/Seconds")->GetComponent<engine::ui::Text>();
    // One timer sound: its name, the seconds on display when it was noticed and the time of that.
    // The text is empty if the digits were not showing.
    struct Heard {
        std::string sound;
        std::string shown;
        engine::Seconds at;
    };
    std::vector<Heard> heard;
    std::optional<engine::Seconds> zeroShown;
    std::vector<float> fills;
    // Called from inside the wait conditions, so it runs at each look. It notes the ring's fill
    // while the digits are hidden, the first moment that a 0 shows, and the timer sounds heard
    // since the last call. Emptying the history at the end makes each sound count once, so a count
    // of 2 means that it was really played twice.
    const auto listen = [&] {
        const bool counting = seconds->GetNode()->ActiveInHierarchy();
        if (!counting)
            fills.push_back(ring->FillAmount());
        if (counting && seconds->Value() == "0" && !zeroShown)
            zeroShown = engine::Time::Realtime();
        for (const auto& name : mixer.History())
            if (name.starts_with("Global_Timer"))
                heard.push_back({name, counting ? seconds->Value() : "", engine::Time::Realtime()});
        mixer.ClearHistory();
    };
    const auto count = [&](std::string_view sound) { return std::ranges::count(heard, sound, &Heard::sound); };
    j.WaitUntil(
        [&] {
            listen();
            return count("Global_Timer_End") > 0;
        },
        "the turn to run out", engine::Seconds(200));
    j.RunFrames(2);
    EXPECT_TRUE(Screen()->Hand()->IsInputLocked()) << "nothing may be played once the time is up";
    const auto ended = [] { return Bg::C().game && Bg::C().game->Game().IsGameEnded; };
    j.WaitUntil(
        [&] {
            // Goes on listening until the server ends the match, so a time-up sound that is
            // repeated after the first would still be counted.
            listen();
            return ended();
        },
        "the server's end of the match", engine::Seconds(10));

    // At least two fills are needed for the comparison of first and last to mean anything, and
    // `front` and `back` must not be called on an empty list.
    ASSERT_GE(fills.size(), 2u);
    EXPECT_GT(fills.front(), fills.back()) << "the ring drains";
    // Sorted by `greater` allows equal neighbours: 0.9, 0.9, 0.8 passes, while any rise fails. So
    // the ring may rest for a frame but never fill up again.
    EXPECT_TRUE(std::ranges::is_sorted(fills, std::greater<>{}));
    ASSERT_EQ(count("Global_Timer_Start"), 1) << "the reserve starts once";
    ASSERT_EQ(count("Global_Timer_10_Sec"), 1) << "one warning";
    ASSERT_EQ(count("Global_Timer_End"), 1) << "one time-up";
    // Takes the first entry with this name without testing that there is one, so it may be called
    // only after the count assertions above have passed.
    const auto at = [&](std::string_view sound) { return *std::ranges::find(heard, sound, &Heard::sound); };
    EXPECT_EQ(at("Global_Timer_10_Sec").shown, "10");
    ASSERT_TRUE(zeroShown);
    // The digit 0 stays for its full second before the time is up. The margin of 0.05 seconds
    // allows for the moment of noticing falling on a frame.
    EXPECT_NEAR((at("Global_Timer_End").at - *zeroShown).count(), 1.0, 0.05) << "time is up a second after 0";
    EXPECT_LT(at("Global_Timer_Start").at, at("Global_Timer_10_Sec").at);

    j.WaitUntil([&] { return static_cast<bool>(j.FindVisible("OUT OF TIME")); }, "the loser's title",
                engine::Seconds(10));
    j.Picture("out_of_time");
    // The screen is shut: neither the hand nor the boneyard takes a tap any more.
    const auto sent = [&] { return SentCount(j, "code=F1") + SentCount(j, "code=F2"); };
    const auto before = sent();
    if (auto screen = Screen()) {
        for (const auto& [key, view] : screen->Hand()->Tiles())
            if (view) {
                j.TapAt(glm::vec2(screen->Hand()->HandCamera().WorldToScreen(view->GetNode()->WorldPosition(),
                                                                             screen->Hand()->TargetSize())));
                break;
            }
        if (screen->Boneyard())
            TapAFreeBoneyardSlot(j);
    }
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(sent(), before);
    j.WaitUntil([] { return static_cast<bool>(Results()); }, "the end-game popup", engine::Seconds(90));
}

// The line goes while the player's tile is on its way to the board: the match comes back with the tile laid, the
// rest of the hand as it was, the server's scores, and play goes on.
TEST_F(MatchJourneyTest, ALostConnectionWhileTheTileFliesComesBackWithTheTileLaid) {
    auto& j = EnterMatch("reconnect_flight");
    j.WaitUntil(CanPlay, "the player's turn", engine::Seconds(120));
    auto screen = Screen();
    const int board = screen->Board()->TilesCount();
    const auto moves = SentCount(j, "code=F1");
    // The server's answers are counted separately from the app's requests. The line must not go
    // before the server has the move, and only its echo proves that it has.
    const auto echoes = ReceivedCount(j, "code=F1");
    const auto played = TapAPlayableTile(j);
    j.WaitUntil([&] { return SentCount(j, "code=F1") > moves; }, "the move", engine::Seconds(5));
    // The line goes only once the server has taken the move, or the match rightly comes back without it.
    j.WaitUntil([&] { return ReceivedCount(j, "code=F1") > echoes; }, "the server's echo of the move",
                engine::Seconds(5));
    const std::vector<std::string> hand = HandTiles();
    // These two assertions pin down the moment: the tile is gone from the hand and not yet on the
    // board. If either failed, the drop below would test a different situation.
    ASSERT_EQ(std::ranges::find(hand, played), hand.end()) << "the tile has left the hand";
    ASSERT_EQ(screen->Board()->TilesCount(), board) << "and has not landed yet";
    const auto logins = SentCount(j, "code=L1");
    const auto rejoins = SentCount(j, "code=G1");

    const auto shown = DisconnectPopupsShown();
    server->Drop(Bg::M().player->user_id());
    j.WaitUntil([&] { return DisconnectPopupsShown() > shown; }, "the disconnect popup");
    j.WaitUntil([] { return !app_popups::IsDisconnectShown() && Screen() && !Screen()->Hand()->Tiles().empty(); },
                "the match to come back", engine::Seconds(60));
    j.Wait(engine::Seconds(1));
    // Both counts must rise, which shows that the app logged in again and then rejoined its match,
    // instead of going on with the old state.
    EXPECT_GT(SentCount(j, "code=L1"), logins);
    EXPECT_GT(SentCount(j, "code=G1"), rejoins);
    screen = Screen();
    const std::vector<std::string> after = HandTiles();
    EXPECT_EQ(after, hand);
    // At least one more tile, not exactly one: the opponent may have answered by the time the
    // match is back.
    EXPECT_GE(screen->Board()->TilesCount(), board + 1);
    EXPECT_TRUE(screen->Board()->TryGetTileViewFromBoard(played)) << "the flying tile is on the board";
    const auto& game = Bg::C().game->Game();
    // The panels are compared with the game model after the rejoin, as the screen must show the
    // restored totals and not the ones from before the cut.
    EXPECT_EQ(screen->PlayerPanel()->ShownScore(), std::to_string(game.CurrentPlayerScore));
    EXPECT_EQ(screen->OpponentPanelView()->ShownScore(), std::to_string(game.CurrentOpponentScore));
    j.Picture("back_after_the_flight");

    PlayOnToTheEnd(j);
}

// The line goes as the match's last tile flies: its echo, the round's end and the match's end have come and wait
// behind the move's lock. The lost line starts none of them, and the next login finds the match over.
TEST_F(MatchJourneyTest, ALineLostAsTheLastTileFliesRunsNoneOfTheMessagesWaitingBehindIt) {
    DealEveryRoundToThePlayer();
    auto& j = EnterMatch("lost_under_the_last_tile");
    // Announced in advance because the loss is provoked on purpose and the app logs this line as
    // an error. Without it the expected line would count against the test.
    j.ExpectError("[ZuvivaGameController.HandleSpecificDisconnectCases] [G5 has been RCVD but not EXEC]");
    const auto ended = [&] { return ReceivedCount(j, "code=G5") > 0; };
    bool caught = false;
    // Tries move after move until the match's end is received while a tile is in the air. The
    // limit of 40 moves ends the search if that never happens.
    for (int move = 0; move < 40 && !caught; ++move) {
        j.WaitUntil([&] { return CanPlay() || ended(); }, "the player's move", engine::Seconds(120));
        ASSERT_FALSE(ended()) << "the match ended with no move of the player's in flight";
        const int laid = Screen()->Board()->TilesCount();
        TapAPlayableTile(j);
        // The server answers the move within a few frames; the tile takes longer to land.
        j.WaitUntil([&] { return ended() || Screen()->Board()->TilesCount() > laid; }, "the move", engine::Seconds(10));
        // With 9 tiles down before the tap, the moment is caught if the end has come and the board
        // still counts 9. At 10 the tile has landed and nothing would be waiting behind it any
        // more.
        caught = ended() && Screen()->Board()->TilesCount() == laid;
    }
    ASSERT_TRUE(caught) << "the match's end came after its last tile had landed";
    // Confirms the setup before the line is cut: the move's echo, the round's end and the match's
    // end are received but still queued. The queue may hold other messages too, so a superset is
    // enough.
    std::vector<std::string> waiting;
    for (const auto& message : Bg::C().commander().CommandQueue())
        waiting.push_back(message.Code());
    EXPECT_THAT(waiting, ::testing::IsSupersetOf({"F1", "R2", "G5"}));

    // The tile stands still in the air: the clock holds while the app hears of the loss, within a few frames.
    const auto dropped = j.LogLines().size();
    const auto loginsBefore = ReceivedCount(j, "RCVD LoginCommand");
    const auto step = app->Clock()->Step();
    // With a step of zero, frames still run and messages are still handled, but no time passes for
    // the animation. The tile cannot land and release the queue before the app hears of the loss.
    // Nothing between this and the restoring of the step leaves the test early.
    app->Clock()->SetStep(engine::Seconds{0});
    server->Drop(Bg::M().player->user_id());
    // Stops as soon as the app has noticed, and after five frames at most. The assertion below
    // tells the two cases apart.
    for (int frame = 0; frame < 5 && !Bg::C().IsDisconnected; ++frame)
        j.RunFrames(1);
    app->Clock()->SetStep(step);
    ASSERT_TRUE(Bg::C().IsDisconnected) << "the app heard nothing of the loss";
    // The queue must be emptied with the loss. Messages left in it would run against the next
    // login's state.
    EXPECT_TRUE(Bg::C().commander().CommandQueue().empty());
    const auto logins = [&] { return ReceivedCount(j, "RCVD LoginCommand"); };
    j.WaitUntil(
        [&] { return logins() > loginsBefore && Bg::V().IsLobbyDisplayed() && !app_popups::IsDisconnectShown(); },
        "the new login and the lobby", engine::Seconds(60));
    std::vector<std::string> after = j.LogLines();
    after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(dropped));
    // All three were received before the cut, so finding them run afterwards would mean that the
    // app had kept them. The test looks for "EXEC : " because a line with "RCVD" alone does no
    // harm here.
    for (const auto* code : {"code=F1", "code=R2", "code=G5"})
        EXPECT_FALSE(std::ranges::any_of(
            after, [&](const std::string& line) { return line.contains("EXEC : ") && line.contains(code); }))
            << code << " ran after the line was lost";
    EXPECT_FALSE(Bg::V().HasGame());
    EXPECT_EQ(Bg::M().player->balance(), server->FindAccount(Bg::M().player->user_id())->balance);
}

// The player raises a tile that fits two board tiles and then leaves the match: the tile goes back down and grey with
// the rest of the hand, and the table no longer waits for its place.
TEST_F(MatchJourneyTest, ATileRaisedWhenTheMatchEndsGoesBackDownWithTheHand) {
    GiveATwoEndsDeal();
    auto& j = EnterMatch("raised_at_the_end");
    // The assertion inside ends this lambda only, not the test. It keeps the point from being read
    // when the tile is no longer in the hand.
    const auto tap = [&](int a, int b) {
        const auto at = HandTilePoint(ZuvivaTile(a, b));
        ASSERT_TRUE(at);
        j.TapAt(*at);
    };
    j.WaitUntil(CanPlay, "the player's turn", engine::Seconds(120));
    tap(5, 6);
    j.WaitUntil([] { return Screen()->Hand()->Tiles().size() == 6; }, "the first move", engine::Seconds(10));
    // Three tiles are the double six, the player's 5|6 and the opponent's 4|6. Both conditions are
    // needed, since the tile can be down before the hand takes touches again.
    j.WaitUntil([] { return CanPlay() && Screen()->Board()->TilesCount() == 3; }, "the opponent's answer",
                engine::Seconds(60));
    // A tile at rest is kept beside the raised one as a measure of the hand's level, so the test
    // needs no fixed height. 2|3 serves because it fits neither open end and stays down.
    const auto raised = Screen()->Hand()->FindTile(ZuvivaTile(4, 5));
    const auto resting = Screen()->Hand()->FindTile(ZuvivaTile(2, 3));
    tap(4, 5);
    j.WaitUntil([] { return Screen()->IsWaitingForBoardPick(); }, "the raised tile", engine::Seconds(5));
    j.Wait(engine::Seconds(0.5));
    // Makes sure that the tile really is up before the match is left. Otherwise the final check
    // would hold without anything having gone back down.
    ASSERT_GT(raised->GetNode()->LocalPosition().y, resting->GetNode()->LocalPosition().y + 0.1F);

    const auto menuButton = Bg::V().game->FindChild("MatchHud")->FindChild("Settings")->FindChild("Button");
    j.TapAt(j.ScreenCentre(*menuButton));
    j.Wait(engine::Seconds(1));
    j.Tap("LEAVE");
    j.WaitUntil([] { return Bg::C().matchShell->HasQuitPopup(); }, "the quit popup", engine::Seconds(5));
    const auto leave = Bg::V().PopupsLayer->FindDescendant("QuitPopup")->FindDescendant("Leave");
    j.WaitUntil([&] { return leave->ActiveInHierarchy(); }, "the popup's buttons", engine::Seconds(5));
    j.TapAt(j.ScreenCentre(*leave));
    j.WaitUntil([] { return Bg::C().game->Game().IsGameEnded; }, "the match's end", engine::Seconds(30));
    j.WaitUntil(
        [&] {
            // The view is tested first, as the reference may be empty if the hand was cleared. The
            // heights must then agree to a thousandth, so a tile stopped halfway does not pass.
            return raised && !Screen()->IsWaitingForBoardPick() &&
                   std::abs(raised->GetNode()->LocalPosition().y - resting->GetNode()->LocalPosition().y) < 1e-3F;
        },
        "the raised tile back in the hand", engine::Seconds(2));
    EXPECT_FALSE(raised->IsEnabled()) << "it is as grey as the rest of the hand";
    j.Picture("raised_tile_back_down");
}

/// A click as the window reports one at sixty frames a second: the pointer travels over to the point, the button goes
/// down, and comes up a tenth of a second later.
void ClickThroughTheWindow(engine::Application& app, engine::Journey& j, glm::vec2 screen) {
    // Works on the real window's event queue, so the click goes through the same path as one made
    // with a mouse, including the conversion of coordinates. The events carry the window's id,
    // which ties them to this window.
    auto* window = static_cast<SDL_Window*>(app.GetWindow().Handle());
    const Uint32 id = SDL_GetWindowID(window);
    const int height = app.GetWindow().Size().y;
    // Screen points count from the bottom and window events from the top, so y is turned over: in
    // a window 720 high, 200 from the bottom becomes 520 from the top.
    const glm::ivec2 at{static_cast<int>(std::lround(screen.x)), height - static_cast<int>(std::lround(screen.y))};
    const auto step = app.Clock()->Step();
    // Fixes a frame at a sixtieth of a second, whatever step the journey normally uses, so that
    // counts of frames below are lengths of time. The former step is put back at the end.
    app.Clock()->SetStep(engine::Seconds{1.0 / 60});
    const glm::vec2 from = app.GetInput().PointerPosition();
    const glm::ivec2 start{static_cast<int>(from.x), height - static_cast<int>(from.y)};
    // Moves in twelve parts, one per frame. Multiplying before dividing keeps the whole-number
    // steps even and makes the last one exact: from 100 to 220 the first is 110 and the twelfth is
    // 220.
    for (int i = 1; i <= 12; ++i) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = id;
        motion.motion.x = start.x + (at.x - start.x) * i / 12;
        motion.motion.y = start.y + (at.y - start.y) * i / 12;
        SDL_PushEvent(&motion);
        j.RunFrames(1);
    }
    // The pointer rests on the target for ten frames first, so the press meets whatever state
    // hovering has brought about.
    j.RunFrames(10);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.windowID = id;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.x = at.x;
    button.button.y = at.y;
    SDL_PushEvent(&button);
    // Six frames at a sixtieth of a second are the tenth of a second for which the button is held.
    // The same event is then reused with a new type; this works because pushing it copies it into
    // the queue.
    j.RunFrames(6);
    button.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&button);
    j.RunFrames(2);
    app.Clock()->SetStep(step);
}

// Under the tutorial's tooltip the player lays the only tile that fits with one click on it, then raises a tile that
// fits two ends with one click and lays it with one click on the lit end it is to go to.
TEST_F(MatchJourneyTest, OneClickOnATileAndOneOnALitEndPlayUnderTheTooltip) {
    const auto id = [](int a, int b) { return ZuvivaTile(a, b).UniqueIndex(); };
    GiveATwoEndsDeal();
    auto& j = EnterMatch("click_a_lit_end");
    // Finds the tile's present place and clicks it through the window's events. The assertion ends
    // only this lambda, so a tile that is missing is reported and no click is made.
    const auto click = [&](int a, int b) {
        const auto at = HandTilePoint(ZuvivaTile(a, b));
        ASSERT_TRUE(at);
        ClickThroughTheWindow(*app, j, *at);
    };
    j.WaitUntil(CanPlay, "the player's turn", engine::Seconds(120));
    // Counted again before the second tile below, because the wait for a rise must start from the
    // number of moves sent so far.
    auto moves = SentCount(j, "code=F1");
    click(5, 6);
    j.WaitUntil([&] { return SentCount(j, "code=F1") > moves; }, "the move of the one click", engine::Seconds(2));
    j.WaitUntil([] { return CanPlay() && Screen()->Board()->TilesCount() == 3; }, "the opponent's answer",
                engine::Seconds(60));
    ASSERT_TRUE(j.FindVisible("Tutorial3")) << "the tooltip is up";
    moves = SentCount(j, "code=F1");
    click(4, 5);
    j.WaitUntil([] { return Screen()->IsWaitingForBoardPick(); }, "the raised tile", engine::Seconds(2));
    j.Wait(engine::Seconds(0.5));
    const auto board = Screen()->Board();
    // Copies the end that belongs to 4|6 out of the list. Two ends may be lit, since 4|5 also fits
    // the five of 5|6, and the lit test together with the tile's id picks out one of them.
    std::optional<BoardView::OpenEnd> lit;
    for (const auto& end : board->OpenEnds())
        if (end.IsLit && end.Match.MatchingNode && end.Match.MatchingNode->Tile().UniqueIndex() == id(4, 6))
            lit = end;
    ASSERT_TRUE(lit) << "the four of 4|6 is lit";
    // The end's position is relative to the board, so it is first turned into a world position and
    // then projected with the board's camera.
    const glm::vec3 at = board->Camera()->Camera().WorldToScreen(
        board->GetNode()->TransformPoint(lit->Placement.Position), Screen()->Hand()->TargetSize());
    j.Picture("lit_ends");
    ClickThroughTheWindow(*app, j, glm::vec2(at));
    j.WaitUntil([&] { return SentCount(j, "code=F1") > moves; }, "the move of the click on the lit end",
                engine::Seconds(2));
    const auto& lines = j.LogLines();
    // Searches from the back for the latest move, as the first tile's move is in the log too. The
    // wait above guarantees that there is one, so the result can be read. The commas around the
    // ids keep a short id from matching inside a longer one.
    const auto sent = std::ranges::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) {
        return line.contains("SEND") && line.contains("code=F1");
    });
    EXPECT_TRUE(sent->contains("," + id(4, 5) + ",") && sent->contains("," + id(4, 6) + ",")) << *sent;
}

// The app is closed and opened again on the player's turn: the login goes straight back into the match, with the
// same hand and board, and play goes on.
TEST_F(MatchJourneyTest, ARestartInTheMiddleOfAMatchGoesBackIntoIt) {
    auto& j = EnterMatch("reconnect_restart");
    j.WaitUntil(CanPlay, "the player's turn", engine::Seconds(120));
    const std::vector<std::string> hand = HandTiles();
    const int board = Screen()->Board()->TilesCount();
    const auto rejoins = SentCount(j, "code=G1");

    // The old controller's address is kept for comparison only and must not be read through after
    // the restart. A different address, with a controller present, shows that the app has been
    // built anew.
    auto* old = &Bg::C();
    Bg::C().RestartApp();
    // `HasC` comes first because there is a time during the restart with no controller at all.
    j.WaitUntil([old] { return Bg::HasC() && &Bg::C() != old; }, "the restart", engine::Seconds(30));
    j.WaitUntil([] { return Screen() && Bg::V().CurrentState() == BgViewState::Game && CanPlay(); }, "the match again",
                engine::Seconds(60));
    EXPECT_GT(SentCount(j, "code=G1"), rejoins);
    const std::vector<std::string> after = HandTiles();
    EXPECT_EQ(after, hand);
    EXPECT_EQ(Screen()->Board()->TilesCount(), board);
    j.Picture("back_after_a_restart");

    PlayOnToTheEnd(j);
}

// Opens the menu during a match and checks that it names the running game by its id. It then opens
// the rules from there and expects their popup on the popup layer.
TEST_F(DrawMatchJourneyTest, TheSettingsMenuOpensThisVariantsRulesAndNamesTheMatch) {
    auto& j = EnterMatch("settings_menu");
    j.Wait(engine::Seconds(3));
    const auto menuButton = Bg::V().game->FindChild("MatchHud")->FindChild("Settings")->FindChild("Button");
    j.TapAt(j.ScreenCentre(*menuButton));
    j.Wait(engine::Seconds(1));
    const auto settings = Bg::V().game->GetComponentInChildren<InGameSettingsView>(true);
    ASSERT_TRUE(settings->IsOpen());
    const auto gameId = settings->GetNode()->FindDescendant("GameId");
    ASSERT_TRUE(gameId);
    EXPECT_EQ(gameId->GetComponentInChildren<engine::ui::Text>()->Value(),
              "Game ID: " + std::to_string(Bg::C().game->Game().GameId));
    j.Tap("RULES");
    j.WaitUntil([] { return static_cast<bool>(Bg::V().PopupsLayer->GetComponentInChildren<GameplayRulesPopup>()); },
                "this variant's rules", engine::Seconds(5));
    j.Picture("rules");
}

// Follows a resignation from the menu to the end of the match: the popup asks the server for the
// amount at stake, shows it, and a confirmation sends one resignation however often it is tapped.
TEST_F(DrawMatchJourneyTest, LeavingFromTheSettingsMenuShowsTheLossAndAConfirmationResignsOnce) {
    auto& j = EnterMatch("quit");
    j.WaitUntil(CanPlay, "the player's turn", engine::Seconds(120));
    const auto sent = [&](std::string_view code) {
        return std::ranges::count_if(
            j.LogLines(), [&](const std::string& line) { return line.contains("SEND") && line.contains(code); });
    };
    const auto menuButton = Bg::V().game->FindChild("MatchHud")->FindChild("Settings")->FindChild("Button");
    j.TapAt(j.ScreenCentre(*menuButton));
    j.Wait(engine::Seconds(1));
    j.Tap("LEAVE");
    j.WaitUntil([] { return Bg::C().matchShell->HasQuitPopup(); }, "the quit popup", engine::Seconds(5));
    j.WaitUntil([&] { return sent("code=GA") == 1; }, "the amount's request", engine::Seconds(5));

    // The amount the server names, written as the lobby writes coins.
    constexpr std::string_view tag = "code=GA, params=";
    std::string amount;
    j.WaitUntil(
        [&] {
            for (const auto& line : j.LogLines())
                if (const auto at = line.find(tag); line.contains("RCVD") && at != std::string::npos) {
                    const auto params = line.substr(at + tag.size());
                    // Takes the second parameter. From "7,250,1]" the first comma is at 1 and the
                    // next at 5, so three characters from position 2 are cut out: "250". The
                    // string stays empty until the answer is in the log, which is what the wait
                    // tests.
                    const auto first = params.find(',');
                    amount = params.substr(first + 1, params.find(',', first + 1) - first - 1);
                }
            return !amount.empty();
        },
        "the amount", engine::Seconds(10));
    const auto popup = Bg::V().PopupsLayer->FindDescendant("QuitPopup");
    ASSERT_TRUE(popup);
    const auto shown = popup->FindDescendant("Amount");
    j.WaitUntil([&] { return shown->ActiveInHierarchy(); }, "the amount on the popup", engine::Seconds(5));
    const std::string text = shown->GetComponent<engine::ui::Text>()->Value();
    std::string digits;
    // Keeps the digits alone, so a text with separators can be compared with the bare number:
    // "1,250" becomes "1250".
    std::ranges::copy_if(text, std::back_inserter(digits), [](char c) { return std::isdigit(c) != 0; });
    EXPECT_EQ(digits, amount) << "shown: " << text;
    j.Wait(engine::Seconds(1));
    j.Picture("quit_popup");

    const auto leave = popup->FindDescendant("Leave");
    ASSERT_TRUE(leave);
    j.TapAt(j.ScreenCentre(*leave));
    // The second tap follows without a wait, as an impatient player would do it. The count of
    // resignations is taken only after the match's end has come, when a second one would have been
    // logged.
    j.TapAt(j.ScreenCentre(*leave));
    j.WaitUntil([&] { return sent("code=G6") > 0; }, "the resignation", engine::Seconds(5));
    j.WaitUntil([] { return !Bg::C().matchShell->HasQuitPopup(); }, "the quit popup to close", engine::Seconds(5));
    EXPECT_TRUE(Screen()->Hand()->IsInputLocked()) << "the hand takes no more moves";
    j.WaitUntil(
        [&] {
            return std::ranges::any_of(j.LogLines(), [](const std::string& line) {
                return line.contains("RCVD") && line.contains("code=G5");
            });
        },
        "the match's end", engine::Seconds(30));
    EXPECT_EQ(sent("code=G6"), 1) << "one resignation";
}

// Leaves the match at once, takes the rematch from the results and waits for the new hand. The
// search popup is watched for the whole way and not just at the end.
TEST_F(MatchJourneyTest, ARematchTakenAfterTheResultsStartsTheNextGameWithoutLookingForAnOpponent) {
    auto& j = EnterMatch("rematch");
    j.WaitUntil(CanPlay, "the player's turn", engine::Seconds(120));
    const auto received = [&](std::string_view code) {
        return std::ranges::count_if(
            j.LogLines(), [&](const std::string& line) { return line.contains("RCVD") && line.contains(code); });
    };
    Bg::C().game->ExitGame();
    const auto results = WaitForTheResultsButton(j, "Rematch");
    j.Wait(engine::Seconds(1));
    // Counted before the tap, because the first match has already left such a message in the log.
    // Only a rise above this number means a new game.
    const auto gamesBefore = received("code=G2");
    j.Tap("Rematch");
    bool findGameShown = false;
    j.WaitUntil(
        [&] {
            // Looked at on each poll and kept, so a search popup that shows for a moment and
            // closes again is still noticed.
            findGameShown = findGameShown || Bg::C().matchShell->IsFindGamePopupActive();
            return received("code=G2") > gamesBefore || j.FindVisible("Sorry, got to go");
        },
        "the opponent's answer", engine::Seconds(60));
    // The opponent may decline, which is a proper answer but leaves no next game to check, so the
    // test is skipped.
    if (j.FindVisible("Sorry, got to go"))
        GTEST_SKIP() << "the opponent declined this time";
    j.WaitUntil(
        [&] {
            findGameShown = findGameShown || Bg::C().matchShell->IsFindGamePopupActive();
            // Seven tiles alone are not enough, since the results could still lie over the new
            // match. The popup is looked up anew on each poll.
            return Screen() && Screen()->Hand()->Tiles().size() == 7 && !results();
        },
        "the next game's hand", engine::Seconds(60));
    EXPECT_FALSE(findGameShown) << "a rematch needs no search for an opponent";
    EXPECT_EQ(Bg::V().CurrentState(), BgViewState::Game);
    j.Wait(engine::Seconds(2));
    j.Picture("rematch");
}

// Follows the popup's coin counter from the old balance to the prize and then to the level-up's
// bonus, and compares it at the end with the server's account.
TEST_F(MatchJourneyTest, AWonMatchHoldsTheOldBalanceUntilItsCoinLandsThenCountsUpToTheServers) {
    auto& j = WinAMatch("match_won");
    // The player went out each round: the last tile rose to the middle of the screen and held before it dropped.
    EXPECT_TRUE(std::ranges::any_of(
        j.LogLines(), [](const std::string& line) { return line.contains("Final Tile Animation: winning move"); }));
    const auto results = [] { return Results(); };
    j.WaitFor(EndGamePopup::WIN_TITLE, engine::Seconds(10));
    // The results and the panel show the avatar the server names, one of the app's own.
    const auto sprite = [](const engine::Ref<engine::Node>& node) {
        return node->GetComponent<engine::ui::Image>()->SpriteName();
    };
    const std::string avatar = sprite(results()->GetNode()->FindDescendant("Box")->Find("Player/Avatar"));
    EXPECT_EQ(avatar, "progression/avatars/" + Bg::M().player->GetAvatarId().value_or(""));
    EXPECT_EQ(sprite(Bg::V().game->FindDescendant("PlayerPanel")->Find("Avatar/AvatarImage")), avatar);
    const auto counter = results()->GetNode()->GetComponentInChildren<UICoinsView>(true);
    ASSERT_TRUE(counter);
    const std::int64_t held = counter->Balance();
    // The player model already has the prize while the counter must not yet, so the counter has to
    // be smaller at this moment.
    EXPECT_LT(held, Bg::M().player->balance()) << "the popup's counter starts from the balance before the prize";

    // The counter keeps the old balance until the coin lands, then runs up to the prize in steps.
    std::vector<std::int64_t> shown{counter->Shown()};
    j.WaitUntil(
        [&] {
            if (counter->Shown() != shown.back())
                shown.push_back(counter->Shown());
            return counter->Balance() > held && counter->Shown() == counter->Balance();
        },
        "the prize's count-up", engine::Seconds(30));
    j.Picture("results_won");
    EXPECT_EQ(shown.front(), held);
    // Four values are the starting one and at least three more, so a jump straight to the prize,
    // which gives two, fails.
    EXPECT_GE(shown.size(), 4u) << "the counter counts up rather than jumping";
    EXPECT_TRUE(std::ranges::is_sorted(shown)) << fmt::format("{}", shown);
    EXPECT_LE(counter->Balance(), Bg::M().player->balance()) << "a counter never passes the real balance";

    // The newcomer's level-up adds its bonus; the popup's counter ends on the server's balance.
    CollectALevelUpOverTheResults(j);
    const auto* account = server->FindAccount(Bg::M().player->user_id());
    ASSERT_TRUE(account);
    j.WaitUntil([&] { return counter->Shown() == account->balance; }, "the server's balance on the counter",
                engine::Seconds(10));
    EXPECT_EQ(Bg::M().player->balance(), account->balance);
}

// Takes the boost through its life: it comes in, its countdown turns red, it is stopped, its video
// pays, and it closes. The sum is checked in the model, the server's account, the claim and the
// counter.
TEST_F(MatchJourneyTest, AWonMatchOffersTheCoinsBoostWhoseVideoPaysThePickedPrizeIntoTheResults) {
    auto& j = WinAMatch("boost_won");
    const auto results = [] { return Results(); };
    // Looked up anew at each call, so it turns empty when the boost has gone. The wait for its
    // closing depends on that.
    const auto boost = [&] {
        auto popup = results();
        return popup ? popup->GetNode()->GetComponentInChildren<EndGameCoinsBoostView>()
                     : engine::Ref<EndGameCoinsBoostView>{};
    };
    CollectALevelUpBefore(j, [&] { return static_cast<bool>(boost()); }, "a level-up or the boost");
    j.WaitUntil([&] { return static_cast<bool>(boost()); }, "the coins boost", engine::Seconds(20));
    // Taken after the level-up, whose bonus must not be counted as part of the boost's prize.
    const std::int64_t before = Bg::M().player->balance();
    const auto node = boost()->GetNode();
    const auto seconds = node->Find("Timer/Seconds")->GetComponent<engine::ui::Text>();
    const auto noThanks = node->Find("NoThanks/Label")->GetComponent<engine::ui::Text>();
    const auto red = [&seconds] {
        const glm::vec4 color = seconds->GetColor();
        return color.r > 0.9F && color.g < 0.1F && color.b < 0.1F;
    };
    // The frame comes in and the picker sweeps; the no-thanks text comes in after three seconds.
    j.Wait(engine::Seconds(2.5));
    EXPECT_LT(noThanks->GetColor().a, 0.1F) << "no no-thanks text yet";
    EXPECT_FALSE(red()) << "the offer counts from its own end, well above five: " << seconds->Value();
    const float picker = node->FindDescendant("Picker")->GetComponent<engine::RectTransform>()->AnchoredPosition().x;
    j.Wait(engine::Seconds(2));
    EXPECT_GT(noThanks->GetColor().a, 0.9F);
    EXPECT_NE(node->FindDescendant("Picker")->GetComponent<engine::RectTransform>()->AnchoredPosition().x, picker)
        << "the picker sweeps";
    j.Picture("coins_boost");
    EXPECT_GT(boost()->Shown(), 0);
    EXPECT_GE(LinesWith("[CoinsBoost] timer for each stage: 1.2"), 1u) << "the configuration's sweep";
    // The digits turn red for the last five seconds.
    j.WaitUntil([&] { return seconds->Value() == "5"; }, "five seconds left", engine::Seconds(20));
    j.RunFrames(2);
    EXPECT_TRUE(red());
    j.Picture("coins_boost_last_seconds");
    j.Tap("STOP");
    // The video plays, its reward claims the picked prize, and the prize's coins fly to the popup's balance.
    j.WaitUntil([&] { return Bg::M().player->balance() > before; }, "the boost's prize", engine::Seconds(30));
    const auto* account = server->FindAccount(Bg::M().player->user_id());
    ASSERT_TRUE(account);
    EXPECT_EQ(Bg::M().player->balance(), account->balance);
    const auto picked = boost() ? boost()->Highlighted() : std::nullopt;
    ASSERT_TRUE(picked) << "the picked prize wears its frame";
    const auto claims = ImsBodies("claimDynamicBonus");
    ASSERT_EQ(claims.size(), 1u);
    // The sum is worked out from the balance: a rise from 1000 to 1500 must have been claimed as
    // "coins:500". The assertion on the size above makes sure that there is exactly one claim to
    // read.
    EXPECT_EQ(claims[0]["aVe"]["vae"].AsString(), fmt::format("coins:{}", Bg::M().player->balance() - before))
        << "the claim names the picked prize, which is what the balance rose by";
    j.WaitUntil([&] { return !boost(); }, "the boost to close", engine::Seconds(20));
    j.WaitFor("Rematch", engine::Seconds(10));
    EXPECT_FALSE(Bg::C().ims->GetIZoneByLocation(CoinsBoostModel::END_GAME_RV_SCALE_IMS_LOCATION))
        << "a shown boost is not offered again";
    const auto counter = results()->GetNode()->GetComponentInChildren<UICoinsView>(true);
    j.Wait(engine::Seconds(3));
    EXPECT_EQ(counter->Shown(), account->balance) << "the prize on the popup's counter";
    j.Picture("coins_boost_paid");
}

/// A returning player who has reached the stars tables.
class StarsMatchJourneyTest : public MatchJourneyTest {
protected:
    // One earlier game means that the app opens in the lobby, from where the stars table is
    // chosen.
    int NewAccountGames() const override { return 1; }
};

// Picks a stars table in the lobby, wins there with the fixed deal, and follows the stars from the
// info bar to the results and their explanation.
TEST_F(StarsMatchJourneyTest, AStarsTableShowsItsStarOnTheInfoBarAndTheResultsExplainTheGap) {
    DealEveryRoundToThePlayer();
    auto& j = Start("stars_match");
    j.WaitUntil([] { return Bg::HasC() && Bg::V().IsLobbyDisplayed() && Bg::M().lobby->Rooms(); }, "the lobby",
                engine::Seconds(60));
    // The level of the first stars table, taken in at the next login.
    ASSERT_TRUE(server->SetProgress(Bg::M().player->user_id(), 4, 40));
    auto* old = &Bg::C();
    Bg::C().RestartApp();
    j.WaitUntil([old] { return Bg::HasC() && &Bg::C() != old && Bg::V().IsLobbyDisplayed() && Bg::M().lobby->Rooms(); },
                "the lobby again", engine::Seconds(60));
    j.Wait(engine::Seconds(2));
    engine::Ref<LobbyTableView> starsCard;
    // Keeps the first card that is worth extra stars and open at the player's level. The table's
    // data is tested before it is read, as a card may have none yet.
    for (const auto& card : Bg::V().lobby()->GetComponentsInChildren<LobbyTableView>())
        if (!starsCard && card->TableData() && card->TableData()->starsMultiplier > 1 &&
            card->TableData()->level <= Bg::M().player->level())
            starsCard = card;
    ASSERT_TRUE(starsCard) << "the room's row has a stars table";
    j.TapAt(j.ScreenCentre(*starsCard->GetNode()->FindDescendant("Play")));
    j.WaitUntil([] { return Screen() && Bg::V().CurrentState() == BgViewState::Game; }, "the match screen",
                engine::Seconds(60));
    j.WaitUntil(CanPlay, "the player's turn", engine::Seconds(60));
    EXPECT_TRUE(Bg::V().game->FindDescendant("StarsArea")->ActiveInHierarchy()) << "the info bar's star";

    int moves = 0;
    int draws = 0;
    PlayToTheEnd(j, moves, draws);
    const auto results = [] { return Bg::C().popups->TryGetActivePopup(PopupType::End_Game).As<EndGamePopup>(); };
    j.WaitUntil([&] { return static_cast<bool>(results()); }, "the end-game popup", engine::Seconds(90));
    j.WaitFor(EndGamePopup::WIN_TITLE, engine::Seconds(10));
    // Read after the match but before the level-up is collected, so that the panel can be shown to
    // have changed with it.
    const int levelBefore = Bg::M().player->level();
    CollectALevelUpOverTheResults(j);
    ASSERT_GT(Bg::M().player->level(), levelBefore) << "the sandbox's curve gives this match a level";
    EXPECT_EQ(
        Bg::V().game->FindDescendant("PlayerPanel")->Find("Level/Label")->GetComponent<engine::ui::Text>()->Value(),
        std::to_string(Bg::M().player->level()))
        << "the panel behind the results shows the new level";
    const auto box = results()->GetNode()->FindDescendant("Box");
    ASSERT_TRUE(box->Find("StarsArea")->ActiveInHierarchy()) << "a stars match shows its bar";
    const auto bar = box->Find("StarsArea/Bar")->GetComponent<StarsBarView>();
    j.WaitUntil([&] { return bar->FillRatio() > 0; }, "the bar to fill", engine::Seconds(20));
    j.Wait(engine::Seconds(2));
    j.Picture("stars_results");
    j.TapAt(j.ScreenCentre(*box->Find("StarsArea/Info")));
    j.RunFrames(10);
    j.Picture("point_gap");
    const auto popup = Bg::C().popups->TryGetActivePopup(PopupType::Stars_BarAndPointGap).As<StarsPointGapPopup>();
    ASSERT_TRUE(popup) << "the explanation comes through the popup queue";
    const auto text = [&](std::string_view path) {
        return popup->GetNode()->Find(path)->GetComponent<engine::ui::Text>()->Value();
    };
    EXPECT_EQ(text("Tooltip/Panel/FirstTitle"), "You");
    EXPECT_EQ(text("Tooltip/Panel/SecondTitle"), "Opponent");
    // The numbers depend on how the match went, so the form is checked and not the values: "12Pt.
    // - 5Pt. = ", for example, would match.
    EXPECT_THAT(text("Tooltip/Panel/WinnerSum"), ::testing::MatchesRegex("[0-9]+Pt\\. - [0-9]+Pt\\. = "));
    EXPECT_EQ(text("Tooltip/Panel/Gap/Winner"),
              box->Find("StarsArea/Points/Gap/Winner")->GetComponent<engine::ui::Text>()->Value())
        << "the results show the gap that the explanation works out";
    // A tap away from the explanation closes it. The reference then turns empty, which is what the
    // wait looks for.
    j.TapAt({100, 600});
    j.WaitUntil([&] { return !popup; }, "a tap to close the explanation", engine::Seconds(5));
    EXPECT_TRUE(results()) << "the results stay under it";
}

// The match plays its music and effects, and its menu's switches are the stored ones that the settings popup shows.
TEST_F(DrawMatchJourneyTest, TheMatchHasSoundAndItsMenuSwitchesAreKept) {
    auto& j = EnterMatch("match_sound");
    j.Wait(engine::Seconds(3));
    auto& mixer = engine::Service<engine::AudioMixer>();
    const auto played = [&](std::string_view name) {
        return std::ranges::find(mixer.History(), name) != mixer.History().end();
    };
    EXPECT_TRUE(played(AudioController::GAMEPLAY_PLAYLIST));
    EXPECT_TRUE(played("Tiles_Deal")) << fmt::format("{}", fmt::join(mixer.History(), ", "));
    EXPECT_FALSE(std::ranges::any_of(j.LogLines(), [](const std::string& line) {
        return line.contains("could not play") || line.contains("No gameplay music");
    }));

    const auto hud = Bg::V().game->FindChild("MatchHud");
    j.TapAt(j.ScreenCentre(*hud->FindChild("Settings")->FindChild("Button")));
    j.Wait(engine::Seconds(1));
    j.TapAt(j.ScreenCentre(*hud->Find("Settings/Menu/Rows/MusicRow/Music")));
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(mixer.MusicMuted(), true) << "the switch is stored";
    EXPECT_FALSE(Bg::C().audio->IsMusicOn());
    EXPECT_FALSE(AccountScreens::ReadSwitches().music) << "the settings popup shows the same";

    // The screen, switched off and on again, keeps the display awake, gives the sound back to the player's switches
    // after an advert that never did, and still listens to each clock once.
    auto screen = Screen();
    // Both clocks are kept across the switching, as the count of their listeners is the measure.
    // If the screen added its listener on each start and did not remove it, the count would grow
    // from round to round.
    const auto timers = {screen->PlayerPanel()->TurnTimer(), screen->OpponentPanelView()->TurnTimer()};
    const auto listeners = [&] {
        std::vector<std::size_t> counts;
        for (const auto& timer : timers)
            counts.push_back(timer->OnTimeUp.Count());
        return counts;
    };
    const auto before = listeners();
    EXPECT_FALSE(engine::Window::IsScreenSleepAllowed());
    // Runs once with the music on and once with it off. While the screen is off, the sound is
    // muted and sleep is allowed, as an advert might leave them; switching the screen on must undo
    // both, yet keep muted what the player has muted.
    for (const bool musicOn : {true, false}) {
        Bg::C().audio->MusicMuteSwitch(!musicOn);
        screen->SetEnabled(false);
        Bg::C().audio->MuteDefaultsMusicSfx();
        engine::Window::SetScreenSleep(true);
        screen->SetEnabled(true);
        j.Wait(engine::Seconds(1));
        EXPECT_FALSE(engine::Window::IsScreenSleepAllowed()) << musicOn;
        EXPECT_EQ(mixer.ArePlaylistsMuted(), !musicOn);
        EXPECT_FALSE(mixer.AreSoundsMuted());
        EXPECT_EQ(Bg::C().audio->IsMusicOn(), musicOn) << "the switch itself is untouched";
        EXPECT_EQ(listeners(), before);
    }
}

// Runs its test once for each variant given to the suite at the end, with the parameter taking the
// place of the fixed variant.
class WholeMatchJourneyTest : public MatchJourneyTest, public ::testing::WithParamInterface<ZuvivaGameVariant> {
protected:
    ZuvivaGameVariant Variant() const override { return GetParam(); }
};

// The broadest check: a match is played from its first tile to the lobby. A move that the referee
// refuses would mean that the app and the server disagree about the rules of the variant.
TEST_P(WholeMatchJourneyTest, AWholeMatchIsPlayedByTapsAndTheRefereeTakesEveryMove) {
    auto& j = EnterMatch("whole_match");
    EXPECT_EQ(Bg::C().game->Game().Variant, GetParam());
    int moves = 0;
    int draws = 0;
    PlayToTheEnd(j, moves, draws);
    j.Picture("end");
    EXPECT_GT(moves, 0);
    // Stored with the test's results, as the number of draws depends on the variant and the deal
    // and is not checked.
    RecordProperty("draws", draws);
    const auto lines = j.LogLines();
    EXPECT_FALSE(std::ranges::any_of(lines, [](const std::string& line) { return line.contains("refused"); }))
        << "the referee refused a move";
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) { return line.contains("code=G5"); }))
        << "the match ended";
    EXPECT_FALSE(RoundResults(j).empty()) << "the match had rounds";

    // The match's results follow its closing animations; leaving them goes back to the lobby.
    const auto results = WaitForTheResultsButton(j, "Close");
    j.Wait(engine::Seconds(2));
    j.Picture("results");
    j.Tap("Close");
    j.WaitUntil([] { return Bg::V().IsLobbyDisplayed(); }, "the lobby", engine::Seconds(30));
    EXPECT_EQ(Bg::V().CurrentState(), BgViewState::Lobby);
}

/// A newcomer's first match at a joker table. Each hand is dealt one joker first, in every round, so that the
/// taps lay jokers on an empty board and on open ends alike.
class JokerMatchJourneyTest : public MatchJourneyTest {
protected:
    ZuvivaGameVariant Variant() const override { return ZuvivaGameVariant::AllFives; }

    void SetUp() override {
        // The base goes first, as the lines below need the server.
        MatchJourneyTest::SetUp();
        auto& lobby = server->GetLobby();
        for (const auto& table : lobby.Tables())
            if (table.room == 1)
                lobby.Find(table.id)->variantCode = sandbox::Lobby::JokerCode;
        server->GiveFixedDeal(
            engine::Json::Array({"J1", "27", "26", "25", "24", "23", "22", "J2", "20", "19", "18", "17", "16", "15"}));
    }
};

// Plays a joker match with the first joker cancelled once, and then looks in the log for a joker
// among the moves sent. A cancelled joker alone would not satisfy it, as it sends nothing.
TEST_F(JokerMatchJourneyTest, JokersAreDealtAndLaidAndTheRefereeAgreesWithEveryBoard) {
    auto& j = EnterMatch("joker_match");
    EXPECT_TRUE(GameVariantCodeTool::IsVariantCodeJoker(Bg::C().game->Game().VariantCode));
    j.WaitUntil([] { return Screen()->Hand()->Tiles().size() == 7; }, "the dealt hand", engine::Seconds(30));
    EXPECT_TRUE(std::ranges::any_of(Screen()->Hand()->Tiles(), [](const auto& entry) {
        return entry.second->Tile().IsJoker();
    })) << "the hand holds a joker";
    cancelFirstJoker = true;
    int moves = 0;
    int draws = 0;
    PlayToTheEnd(j, moves, draws);
    j.Picture("end");
    EXPECT_FALSE(cancelFirstJoker) << "a joker was offered its pips";
    EXPECT_GE(jokersPicked, 2) << "one cancelled, at least one laid";
    const auto lines = j.LogLines();
    // The played tile is the third item of "F1": a joker carries its id there.
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
        constexpr std::string_view tag = "code=F1, params=";
        const auto at = line.find(tag);
        if (!line.contains("SEND") || at == std::string::npos)
            return false;
        std::vector<std::string> items;
        std::string item;
        // Splits the parameters at commas and at the closing bracket, so that the last item is
        // completed too. From "5,42,J1]" it gets "5", "42" and "J1", and the third one carries the
        // J. `exchange` stores an item and empties it for the next in one go.
        for (char c : line.substr(at + tag.size()))
            if (c == ',' || c == ']') {
                items.push_back(std::exchange(item, {}));
            } else {
                item += c;
            }
        return items.size() > 2 && items[2].contains('J');
    })) << "the player laid a joker";
    EXPECT_FALSE(std::ranges::any_of(lines, [](const std::string& line) { return line.contains("refused"); }))
        << "the referee refused a move";
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) { return line.contains("code=G5"); }))
        << "the match ended";
    EXPECT_FALSE(RoundResults(j).empty());
}

INSTANTIATE_TEST_SUITE_P(Variants, WholeMatchJourneyTest,
                         ::testing::Values(ZuvivaGameVariant::Block, ZuvivaGameVariant::Draw,
                                           ZuvivaGameVariant::AllFives));

/// A returning collector of the album's level, who plays a match from the lobby.
class AlbumPacksJourneyTest : public MatchJourneyTest {
protected:
    // Sets up an account of level 8, which is what the album needs. It has to be called before
    // `Start`, like the deal.
    void SetUpCollector(const std::string& name) { SetUpReturningPlayer(name, 8, "Collector"); }

    /// Wins the first table's match, dealt to the player, from the lobby.
    engine::Journey& WinFromTheLobby(std::string name) {
        // The name is used here first and moved into `Start` afterwards, so these two calls must
        // keep their order. The deal is also set before the app starts, as the match is entered
        // from the lobby without a further stop.
        SetUpCollector(name);
        DealEveryRoundToThePlayer();
        auto& j = Start(std::move(name));
        WaitForLobby();
        j.Wait(engine::Seconds(1));
        j.Tap("PLAY");
        j.WaitUntil([] { return Screen() && Bg::V().CurrentState() == BgViewState::Game; }, "the match screen",
                    engine::Seconds(60));
        int moves = 0;
        int draws = 0;
        PlayToTheEnd(j, moves, draws);
        j.WaitUntil([] { return static_cast<bool>(Results()); }, "the end-game popup", engine::Seconds(90));
        return j;
    }

    static engine::Ref<CollectiblesView> Album() {
        // Empty while no album popup is active, so it can be polled until the album opens.
        const auto popup = Bg::C().popups->TryGetActivePopup<BgCollectiblesView>();
        return popup ? popup->collectiblesView() : engine::Ref<CollectiblesView>{};
    }

    std::size_t Sent(std::string_view fragment) const {
        return static_cast<std::size_t>(std::ranges::count_if(journey->LogLines(), [&](const std::string& line) {
            return line.contains("SEND") && line.contains(fragment);
        }));
    }

    static int HeldCards(const CollectiblesAlbumModel& album) {
        // Counts different cards, not copies: a card held three times adds 1. The number therefore
        // rises only when a card is new to the album.
        int held = 0;
        for (const auto& set : album.sets)
            for (const auto& card : set->setCards)
                held += card->counter > 0 ? 1 : 0;
        return held;
    }
};

// Follows one pack from the results to the lobby, into the album and open, then spends a joker on
// a card that is still missing. Later parts build on the numbers taken earlier, such as the packs
// and the cards held.
TEST_F(AlbumPacksJourneyTest, AWonPackFliesToTheLobbyOpensIntoTheAlbumsSetsAndAJokerTakesAMissingCard) {
    auto& j = WinFromTheLobby("album_packs");
    j.WaitFor(EndGamePopup::WIN_TITLE, engine::Seconds(10));
    ASSERT_FALSE(Bg::C().Find<BgCollectiblesController>()->PacksWon().empty())
        << "the results list the pack the match won";
    CollectALevelUpOverTheResults(j);
    const auto host = Bg::C().Find<BgCollectiblesController>();
    const auto album = host->controller()->GetCurrentAlbum(false);
    ASSERT_TRUE(album);
    const int packs = album->regularPacksCount();
    EXPECT_EQ(packs, 3) << "the two the album started with and the one won";

    // Leaving the results, the won pack takes off once the lobby is back and lands on the album's button, whose
    // badge wiggles.
    j.Tap("Close");
    // The flying pack lives on the overlay, which may not be there yet. The reference is empty
    // before the flight and again after it, so both of its ends can be waited for.
    const auto flying = [] {
        return Bg::V().OverlayCanvas ? Bg::V().OverlayCanvas->GetComponentInChildren<PackRecieveView>()
                                     : engine::Ref<PackRecieveView>{};
    };
    j.WaitUntil([&] { return static_cast<bool>(flying()); }, "the pack's flight", engine::Seconds(30));
    EXPECT_FALSE(Results()) << "the pack takes off once the results have gone";
    ASSERT_TRUE(Bg::V().IsLobbyDisplayed());
    const auto button = Bg::V().lobby()->FindDescendant("Albums");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->GetComponent<FooterButton_Collectibles>()->isActive());
    j.Wait(engine::Seconds(1.2));
    j.Picture("pack_flying");
    glm::vec3 landed{0};
    j.WaitUntil(
        [&] {
            const auto pack = flying();
            // The view goes away on landing and cannot be asked afterwards, so its position is
            // saved on each poll. The last one saved is where it came down, give or take a frame,
            // hence the margin of 12 below.
            if (pack)
                landed = pack->GetNode()->WorldPosition();
            return !pack;
        },
        "the pack to land", engine::Seconds(10));
    EXPECT_LT(glm::distance(glm::vec2(landed), glm::vec2(button->WorldPosition())), 12) << "on the album's button";
    EXPECT_FALSE(OpenPacksHeader(Bg::C().cometEffects)) << "no packs header rises for it";
    EXPECT_EQ(PackCounters::Current()->Regular(), packs);
    EXPECT_TRUE(button->Find("Icon/Badge")->ActiveSelf());
    EXPECT_EQ(button->GetComponentInChildren<engine::Animator>()->CurrentState(), "wiggle");
    j.Picture("pack_landed");

    // The album opens on its packs; a pack deals its cards, and the new ones join their sets.
    j.Wait(engine::Seconds(1));
    j.Tap("Albums");
    j.WaitUntil([] { return Album() && !Bg::V().preloader()->IsShown(); }, "the album", engine::Seconds(15));
    const auto view = Album();
    j.Wait(engine::Seconds(1));
    j.Tap("Packs");
    j.WaitUntil([&] { return view->CurrentViewState() == CollectiblesView::State::PacksInventory; }, "the packs");
    const auto inventory = view->packsView();
    ASSERT_TRUE(inventory);
    engine::Ref<CollectiblesPackItemView> rarest;
    // With no break in the loop, this keeps the last pack that takes a touch.
    for (const auto& item : inventory->packViews())
        if (item->button()->Interactable())
            rarest = item;
    ASSERT_TRUE(rarest) << "a pack to open";
    const int held = HeldCards(*album);
    j.Picture("packs_inventory");
    j.TapAt(j.ScreenCentre(*rarest->GetNode()));
    // A second tap while it opens opens nothing more.
    j.RunFrames(2);
    j.TapAt(j.ScreenCentre(*rarest->GetNode()));
    j.Wait(engine::Seconds(3));
    j.Picture("pack_dealing");
    j.WaitUntil([&] { return !inventory->isOpening() && album->regularPacksCount() == packs - 1; }, "the opening",
                engine::Seconds(15));
    EXPECT_EQ(Sent("code=A3"), 1u) << "one pack opened for the two taps";
    EXPECT_GT(HeldCards(*album), held) << "new cards joined their sets";
    // The opening may or may not leave the view on the packs, so the way back is taken only when
    // it is still needed.
    if (view->CurrentViewState() == CollectiblesView::State::PacksInventory)
        j.Tap("Back");
    j.WaitUntil([&] { return view->CurrentViewState() == CollectiblesView::State::Album; }, "the album page");

    // The joker takes a missing card: the inventory, a set, the card, the confirmation, the card held.
    j.Tap("Jokers");
    j.WaitUntil([&] { return view->CurrentViewState() == CollectiblesView::State::JokerInventory; }, "the jokers");
    j.Wait(engine::Seconds(0.5));
    j.Tap("Joker4");
    j.WaitUntil([&] { return view->CurrentViewState() == CollectiblesView::State::JokerSelection; }, "the selection");
    std::shared_ptr<CollectiblesSetModel> target;
    std::shared_ptr<CollectiblesCardModel> missing;
    for (const auto& set : album->sets)
        for (const auto& card : set->setCards)
            if (!missing && set->isParticipating() && card->counter == 0 && card->rarity <= 4) {
                target = set;
                missing = card;
            }
    ASSERT_TRUE(missing) << "a card the joker can take";
    j.Wait(engine::Seconds(0.5));
    j.Picture("joker_pick_set");
    // The names on screen count from one and the model from zero, so the set with index 0 is
    // "Set1".
    j.Tap(fmt::format("Set{}", target->index + 1));
    j.WaitUntil([&] { return view->setPage()->GetNode()->ActiveInHierarchy(); }, "the set's cards", engine::Seconds(3));
    j.Wait(engine::Seconds(0.5));
    engine::Ref<CollectiblesCardItemView> cardView;
    // The page shows views, so the one that belongs to the chosen card is found by comparing
    // models.
    for (const auto& card : view->setPage()->cardViews())
        if (card->model() == missing)
            cardView = card;
    ASSERT_TRUE(cardView);
    j.TapAt(j.ScreenCentre(*cardView->GetNode()));
    j.WaitFor("CONFIRM", engine::Seconds(3));
    j.Wait(engine::Seconds(0.5));
    j.Picture("joker_switch");
    j.Tap("CONFIRM");
    j.WaitUntil([&] { return missing->counter == 1; }, "the joker spent", engine::Seconds(5));
    j.WaitUntil([&] { return view->CurrentViewState() == CollectiblesView::State::Set; }, "the card's set",
                engine::Seconds(8));
    EXPECT_EQ(view->setPage()->model(), target);
    EXPECT_EQ(Sent("code=A9"), 1u);
    j.Picture("joker_card_held");
    j.CheckLog();
}

// Withholds the server's answer once and sends a refusal by hand in its place, so the moment in
// between can be seen, when the inventory is busy.
TEST_F(AlbumPacksJourneyTest, ARefusedPackOpeningShowsItsMessageAndLeavesThePacksToBeTappedAgain) {
    SetUpCollector("album_pack_refused");
    auto& j = Start("album_pack_refused");
    WaitForLobby();
    j.WaitUntil(
        [] { return Bg::C().Find<BgCollectiblesController>()->controller()->GetCurrentAlbum(false) != nullptr; },
        "the album");
    j.Wait(engine::Seconds(1.5));
    j.Tap("Albums");
    j.WaitUntil([] { return Album() && !Bg::V().preloader()->IsShown(); }, "the album popup", engine::Seconds(15));
    const auto view = Album();
    j.Wait(engine::Seconds(1));
    j.Tap("Packs");
    j.WaitUntil([&] { return view->CurrentViewState() == CollectiblesView::State::PacksInventory; }, "the packs");
    const auto inventory = view->packsView();
    // Gives the first pack that takes a touch, or an empty reference. It is looked up anew for the
    // second try, as the views may have changed after the refusal.
    const auto pack = [&] {
        for (const auto& item : inventory->packViews())
            if (item->button()->Interactable())
                return item;
        return engine::Ref<CollectiblesPackItemView>{};
    };
    ASSERT_TRUE(pack());
    const auto album = view->albumModel();
    const std::size_t packs = album->packs().size();

    // The server's answer is a refusal: its message shows, and the packs take taps again.
    server->SetFault("A3", {.kind = sandbox::Fault::Kind::Refuse, .times = 1});
    j.TapAt(j.ScreenCentre(*pack()->GetNode()));
    j.WaitUntil([&] { return Sent("code=A3") == 1; }, "the opening asked for");
    j.Wait(engine::Seconds(0.5));
    // The request has gone out and no answer has come, so the inventory must still count as
    // opening. This shows that the refusal below is what releases it.
    EXPECT_TRUE(inventory->isOpening());
    server->Push(AccountId(), sandbox::Message{"A3", {2}});
    j.WaitUntil([&] { return !inventory->isOpening(); }, "the inventory to take taps again", engine::Seconds(5));
    EXPECT_NE(ActivePopupTexts().find("PackNA"), std::string::npos) << ActivePopupTexts();
    EXPECT_EQ(album->packs().size(), packs) << "nothing was opened";
    j.Picture("pack_refused");
    // The server opened the pack whose answer it withheld, so the second try is refused in turn: what counts is
    // that the tap asks again. The message stays until it is closed.
    j.Tap("CloseMessage");
    j.Wait(engine::Seconds(0.5));
    ASSERT_TRUE(pack());
    j.TapAt(j.ScreenCentre(*pack()->GetNode()));
    // The fault was set for one time and is used up, so this request is answered by the server
    // itself. The count of 2 shows that the tap went through and was not swallowed by a leftover
    // of the first try.
    j.WaitUntil([&] { return Sent("code=A3") == 2; }, "the opening asked for again");
    j.WaitUntil([&] { return !inventory->isOpening(); }, "the second refusal", engine::Seconds(5));
    EXPECT_EQ(Sent("code=A3"), 2u);
    j.CheckLog();
}

} // namespace
} // namespace zuviva
