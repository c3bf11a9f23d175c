/*
 * Plays real matches on screen against the sandbox, with taps and drags that go through the
 * window's input. EnterMatch brings a new account straight into its first match, whose variant the
 * fixture's Variant method chooses; derived fixtures override it for the draw game and for the run
 * over several variants. PlayToTheEnd then alternates between waiting for the player's move and
 * making one, with CanPlay and CanDraw deciding what is possible. The tests judge the outcome from
 * the views, the sound history and the app's log, where sent moves and refusals can be found.
 */
#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"

#include "comms/models/game/GameModel.h"
#include "core/app/AppMessages.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/app/Journey.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "lobby/ingame/GameplayRulesPopup.h"
#include "sandbox/Sandbox.h"
#include "services/profile/AccountScreens.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/services/AudioController.h"
#include "zuviva/screen/ZuvivaGameScreen.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/hud/BoneyardTileElementView.h"
#include "zuviva/screen/hud/BoneyardView.h"
#include "zuviva/screen/hud/InGameSettingsView.h"
#include "zuviva/screen/tiles/PlayerHandView.h"

#include <algorithm>

#include <fmt/ranges.h>

namespace zuviva {
namespace {

using testing::SandboxJourney;

// Gives null while there is no game node or it carries no match screen. The returned pointer keeps
// the screen alive while it is held, so code that waits across a reconnect or the match's end
// should ask again instead of keeping it.
std::shared_ptr<ZuvivaGameScreen> Screen() {
    auto node = Bg::V().game.Lock();
    return node ? node->GetComponent<ZuvivaGameScreen>().Lock() : nullptr;
}

/// A newcomer's first match, played on screen through taps on the window.
class MatchJourneyTest : public SandboxJourney {
protected:
    // Zero games played makes the account a newcomer, which leads into a match without a tap in
    // the lobby.
    int NewAccountGames() const override { return 0; }
    int FirstMatchVariant() const override { return static_cast<int>(Variant()); }
    // The one place to choose the variant: FirstMatchVariant passes it on to the sandbox as a
    // number. It is virtual so that a derived fixture can change it before the match is set up.
    virtual ZuvivaGameVariant Variant() const { return ZuvivaGameVariant::Block; }

    engine::Journey& EnterMatch(std::string name) {
        auto& j = Start(std::move(name));
        j.WaitUntil([] { return Screen() && Bg::V().CurrentState() == BgViewState::Game; }, "the match screen",
                    engine::Seconds(60));
        return j;
    }

    /// Taps the player's tiles, the board and the boneyard as a person would, until the match is over: the first tile
    /// that takes a touch, at the first place offered. Every move goes through the window's input.
    void PlayToTheEnd(engine::Journey& j, int& movesPlayed, int& draws) {
        // The controller is tested before its game is read, since leaving a match may take it
        // away. A missing screen counts as over too, because there is nothing left to tap.
        const auto over = [] { return !Bg::C().game || Bg::C().game->Game().IsGameEnded || !Screen(); };
        // The limit of 400 steps, draws included, keeps a match that never finishes from looping
        // without end. Reaching it is no failure here, so callers check the result themselves.
        for (int step = 0; step < 400 && !over(); ++step) {
            // The match can end during the opponent's move, so the end also completes this wait
            // and is tested again right after it.
            j.WaitUntil([&] { return over() || CanPlay() || CanDraw(); }, "the player's move", engine::Seconds(120));
            if (over())
                break;
            auto screen = Screen();
            // Drawing comes before playing. One tile is drawn per step, and the next step decides
            // anew whether to draw again or play.
            if (CanDraw()) {
                for (const auto& slot : screen->Boneyard()->Slots())
                    if (slot && slot->GetNode()->ActiveInHierarchy() && slot->IsDisplayed()) {
                        const auto before = screen->Hand()->Tiles().size();
                        j.TapAt(j.ScreenCentre(*slot->GetNode()));
                        // The hand must grow before the next step; otherwise the same draw could
                        // be tapped and counted twice.
                        j.WaitUntil([&] { return over() || screen->Hand()->Tiles().size() > before; }, "the drawn tile",
                                    engine::Seconds(30));
                        ++draws;
                        break;
                    }
                continue;
            }
            const auto hand = screen->Hand();
            engine::Ref<GameplayTileView> chosen;
            // An enabled view with an active collider is the same test as in CanPlay, so after
            // that wait at least one tile should qualify.
            for (const auto& [key, view] : hand->Tiles())
                if (view && view->IsEnabled() && view->ColliderEnabled()) {
                    chosen = view;
                    break;
                }
            // The size of the hand is kept now, because the move is recognised by the hand getting
            // smaller.
            const auto before = hand->Tiles().size();
            const glm::ivec2 size = hand->TargetSize();
            // Tiles live in world space, so the hand's own camera turns the position into a point
            // of the window. The board has a different camera, used in the same way below.
            j.TapAt(glm::vec2(hand->HandCamera().WorldToScreen(chosen->GetNode()->WorldPosition(), size)));
            // Gives the screen time to either lay the tile by itself or ask for a place on the
            // board.
            j.RunFrames(30);
            if (screen->IsWaitingForBoardPick()) {
                // The tile fits two board tiles: a tap on the first one lays it there.
                const auto& matches = Bg::C().game->MatchesForCurrentTile().Matches();
                // A failed assertion leaves this helper only, not the test that called it.
                ASSERT_FALSE(matches.empty());
                const auto board = screen->Board();
                const auto target = board->TryGetTileViewFromBoard(matches.front().MatchingNode->Tile().UniqueIndex());
                ASSERT_TRUE(target);
                j.TapAt(glm::vec2(board->Camera()->Camera().WorldToScreen(target->GetNode()->WorldPosition(), size)));
            }
            j.WaitUntil([&] { return over() || hand->Tiles().size() < before; }, "the move", engine::Seconds(30));
            // Counts first and compares then, so the picture is taken once, after the third move,
            // provided the caller's counter started at zero.
            if (++movesPlayed == 3)
                j.Picture("third_move");
        }
    }

    // A missing screen or locked input means no, so this can be polled at moments when the match
    // is not on screen.
    static bool CanPlay() {
        auto screen = Screen();
        if (!screen || screen->Hand()->IsInputLocked())
            return false;
        return std::ranges::any_of(screen->Hand()->Tiles(), [](const auto& entry) {
            return entry.second && entry.second->IsEnabled() && entry.second->ColliderEnabled();
        });
    }

    // An open boneyard is not enough: it must also take input.
    static bool CanDraw() {
        auto screen = Screen();
        return screen && screen->Boneyard() && screen->Boneyard()->IsOpen() && screen->Boneyard()->IsInputOpen();
    }
};

TEST_F(MatchJourneyTest, TheFirstMatchOpensOnScreenWithTheDealtHand) {
    auto& j = EnterMatch("first_match");
    j.WaitUntil([] { return Screen()->Hand()->Tiles().size() == 7; }, "the dealt hand", engine::Seconds(30));
    j.Wait(engine::Seconds(3));
    j.Picture("opening");
}

TEST_F(MatchJourneyTest, ADragDroppedOnTheStandPlaysNothingAndOneDroppedOnTheTablePlaysTheTile) {
    auto& j = EnterMatch("drag");
    j.WaitUntil(CanPlay, "the player's turn", engine::Seconds(120));
    auto screen = Screen();
    auto hand = screen->Hand();
    engine::Ref<GameplayTileView> tile;
    // No break, so the last playable tile is taken, unlike in PlayToTheEnd, which takes the first.
    for (const auto& [key, view] : hand->Tiles())
        if (view->IsEnabled() && view->ColliderEnabled())
            tile = view;
    ASSERT_TRUE(tile);
    const glm::ivec2 size = hand->TargetSize();
    // Reads the position at each call, so it follows the tile as it moves and can show whether it
    // came back to its slot.
    const auto at = [&] { return glm::vec2(hand->HandCamera().WorldToScreen(tile->GetNode()->WorldPosition(), size)); };
    const auto count = hand->Tiles().size();
    // Counts the sent messages of code F1 in the log so far. Compared with the count before, a
    // returned tile must add none and a played one exactly one.
    const auto sent = [&] {
        return std::ranges::count_if(
            j.LogLines(), [](const std::string& line) { return line.contains("SEND") && line.contains("code=F1"); });
    };
    const auto before = sent();

    // Along the stand and back down onto it: the tile goes back to its slot.
    const glm::vec2 slot = at();
    j.DragAt(slot, slot + glm::vec2(60, 30));
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(hand->Tiles().size(), count);
    EXPECT_EQ(sent(), before);
    EXPECT_NEAR(at().x, slot.x, 2);
    for (const auto& view : screen->Board()->GetNode()->GetComponentsInChildren<GameplayTileView>())
        EXPECT_FALSE(view->HeadGlow().active || view->TailGlow().active)
            << view->Tile().UniqueIndex() << " stays lit after the return";

    // Up over the table: the nearest end takes it.
    j.DragAt(at(), {size.x / 2.0F, size.y / 2.0F}, 16);
    // Exactly one tile fewer, so a drop that played two would not pass.
    j.WaitUntil([&] { return hand->Tiles().size() == count - 1; }, "the dropped tile's move", engine::Seconds(10));
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(sent(), before + 1);
    EXPECT_GE(screen->Board()->TilesCount(), 1);
    j.Picture("dropped");
    for (const auto& view : screen->Board()->GetNode()->GetComponentsInChildren<GameplayTileView>())
        EXPECT_FALSE(view->HeadGlow().active || view->TailGlow().active) << view->Tile().UniqueIndex() << " stays lit";
    EXPECT_FALSE(std::ranges::any_of(j.LogLines(), [](const std::string& line) { return line.contains("refused"); }));
}

TEST_F(MatchJourneyTest, ALostConnectionOnThePlayersTurnComesBackToTheSameBoardAndHandAndPlayGoesOn) {
    auto& j = EnterMatch("reconnect");
    for (int i = 0; i < 20; ++i)
        j.ExpectError("");
    j.WaitUntil(CanPlay, "the player's turn", engine::Seconds(120));
    // The keys are copied as text, because the views behind them may be rebuilt when the match
    // comes back.
    std::vector<std::string> hand;
    for (const auto& [key, view] : Screen()->Hand()->Tiles())
        hand.push_back(key);
    const int board = Screen()->Board()->TilesCount();
    const int player = Bg::M().player->user_id();

    server->Drop(player);
    // The popup has to be seen first. Without this, the next wait could succeed at once on the
    // match as it was before the drop was noticed.
    j.WaitUntil([] { return app_popups::IsDisconnectShown(); }, "the disconnect popup");
    j.WaitUntil([] { return !app_popups::IsDisconnectShown() && CanPlay(); }, "the match to come back",
                engine::Seconds(60));
    std::vector<std::string> after;
    for (const auto& [key, view] : Screen()->Hand()->Tiles())
        after.push_back(key);
    EXPECT_EQ(after, hand);
    EXPECT_EQ(Screen()->Board()->TilesCount(), board);
    j.Picture("back");

    int moves = 0;
    int draws = 0;
    // Equal views alone do not prove that the server still takes moves, so the match is played on
    // and the log searched for refusals.
    PlayToTheEnd(j, moves, draws);
    EXPECT_GT(moves, 0);
    EXPECT_FALSE(std::ranges::any_of(j.LogLines(), [](const std::string& line) { return line.contains("refused"); }));
}

class DrawMatchJourneyTest : public MatchJourneyTest {
protected:
    ZuvivaGameVariant Variant() const override { return ZuvivaGameVariant::Draw; }
};

TEST_F(DrawMatchJourneyTest, TheSettingsMenuOpensThisVariantsRules) {
    auto& j = EnterMatch("settings_menu");
    j.Wait(engine::Seconds(3));
    const auto menuButton = Bg::V().game->FindChild("MatchHud")->FindChild("Settings")->FindChild("Button");
    j.TapAt(j.ScreenCentre(*menuButton));
    j.Wait(engine::Seconds(1));
    const auto settings = Bg::V().game->GetComponentInChildren<InGameSettingsView>(true);
    ASSERT_TRUE(settings->IsOpen());
    j.Tap("RULES");
    j.WaitUntil([] { return static_cast<bool>(Bg::V().PopupsLayer->GetComponentInChildren<GameplayRulesPopup>()); },
                "this variant's rules", engine::Seconds(5));
    j.Picture("rules");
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
    // On failure the whole history is printed, to show what was played instead.
    EXPECT_TRUE(played("Tiles_Deal")) << fmt::format("{}", fmt::join(mixer.History(), ", "));
    EXPECT_FALSE(std::ranges::any_of(j.LogLines(), [](const std::string& line) {
        return line.contains("could not play") || line.contains("No gameplay music");
    }));

    const auto hud = Bg::V().game->FindChild("MatchHud");
    j.TapAt(j.ScreenCentre(*hud->FindChild("Settings")->FindChild("Button")));
    j.Wait(engine::Seconds(1));
    j.TapAt(j.ScreenCentre(*hud->Find("Settings/Menu/Rows/MusicRow/Music")));
    j.Wait(engine::Seconds(1));
    // One tap is checked in three places: the mixer, the match's audio controller and the switches
    // that the settings popup reads.
    EXPECT_EQ(mixer.MusicMuted(), true) << "the switch is stored";
    EXPECT_FALSE(Bg::C().audio->IsMusicOn());
    EXPECT_FALSE(AccountScreens::ReadSwitches().music) << "the settings popup shows the same";
}

class WholeMatchJourneyTest : public MatchJourneyTest, public ::testing::WithParamInterface<ZuvivaGameVariant> {
protected:
    // The test parameter reaches the sandbox through this override; the test then checks that the
    // game really has that variant.
    ZuvivaGameVariant Variant() const override { return GetParam(); }
};

TEST_P(WholeMatchJourneyTest, AWholeMatchIsPlayedByTapsAndTheRefereeTakesEveryMove) {
    auto& j = EnterMatch("whole_match");
    EXPECT_EQ(Bg::C().game->Game().Variant, GetParam());
    int moves = 0;
    int draws = 0;
    PlayToTheEnd(j, moves, draws);
    j.Picture("end");
    EXPECT_GT(moves, 0);
    // Recorded and not checked, since a match can end without a single draw.
    RecordProperty("draws", draws);
    // Taken once after the match, so both checks below read the same lines.
    const auto lines = j.LogLines();
    EXPECT_FALSE(std::ranges::any_of(lines, [](const std::string& line) { return line.contains("refused"); }))
        << "the referee refused a move";
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) { return line.contains("code=G5"); }))
        << "the match ended";
}

// Each value becomes a test of its own, with its own fixture and so its own account and match.
INSTANTIATE_TEST_SUITE_P(Variants, WholeMatchJourneyTest,
                         ::testing::Values(ZuvivaGameVariant::Block, ZuvivaGameVariant::Draw,
                                           ZuvivaGameVariant::AllFives));

} // namespace
} // namespace zuviva
