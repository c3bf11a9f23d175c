#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"

#include "core/app/Bg.h"
#include "core/app/BgView.h"
#include "engine/app/Journey.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/text/Text.h"
#include "features/tollmere/controllers/BaseTollmereController.h"
#include "features/tollmere/lounge/board/TollmereBoardViews.h"
#include "features/tollmere/lounge/board/TollmereCameraViews.h"
#include "features/tollmere/lounge/board/TollmereRollDiceButtonView.h"
#include "features/tollmere/views/TollmerePopup.h"

namespace zuviva {
namespace {

/// The board game played on the sandbox's board by real taps: rolls by a tap and by a hold, a banana, the boss, a
/// teleport, and a walk past the go tile.
class TollmereBoardJourneyTest : public testing::SandboxJourney {
protected:
    static engine::Ref<TollmerePopup> Popup() { return Bg::V().BgPopupsLayer->GetComponentInChildren<TollmerePopup>(); }
    template <typename T>
    static std::shared_ptr<T> Find() {
        auto found = engine::Scene::FindComponents<T>();
        return found.empty() ? nullptr : found.front().Lock();
    }
    static int PieceTile() { return Find<TollmerePlayerCharacterView>()->lastTileId(); }
    static bool AtRest() {
        auto controller = BaseTollmereController::Instance();
        return controller && !controller->IsTurnRunning() && controller->isInteractable();
    }
    /// The text of the node of that name, in the lounge or in the board world that it shows.
    static std::string TextOf(std::string_view name) {
        for (const auto& text : engine::Scene::FindComponents<engine::ui::Text>())
            if (auto live = text.Lock(); live && live->GetNode()->Name() == name)
                return live->Value();
        return "none named " + std::string(name);
    }

    engine::Journey& OpenLounge(int rolls) {
        auto& j = Start("tollmere_board");
        WaitForLobby();
        server->SetBoardGameRolls(AccountId(), rolls);
        j.WaitFor("Board Game");
        j.Tap("Tollmere");
        j.WaitUntil([] { return Popup() && Popup()->IsDisplayed(); }, "the lounge", engine::Seconds(20));
        j.WaitUntil([] { return Find<TollmereBoardView>() && Find<TollmereBoardView>()->TilesAmount() == 28; },
                    "the board's 28 tiles");
        j.Wait(engine::Seconds(1));
        return j;
    }

    /// Rolls with a tap and waits until the turn has been played to its end.
    void TapRoll(engine::Journey& j, int die) {
        server->ScriptBoardGameDice({die});
        j.Tap("Roll");
        j.WaitUntil([] { return !AtRest(); }, "the turn to start");
        j.WaitUntil(AtRest, "the turn to end", engine::Seconds(20));
    }
};

TEST_F(TollmereBoardJourneyTest, TapsAndAHoldRollAndThePieceSlidesStrikesTeleportsAndPassesGo) {
    auto& j = OpenLounge(12);
    EXPECT_EQ(TextOf("RollCount"), "X12");
    EXPECT_EQ(PieceTile(), 0);
    j.Picture("lounge");

    // A banana slides the piece on, two tiles further.
    TapRoll(j, 4);
    EXPECT_EQ(PieceTile(), 6);

    // The boss takes its hit: the bar moves when the attack lands.
    TapRoll(j, 1);
    EXPECT_EQ(PieceTile(), 7);
    j.WaitUntil([] { return TextOf("BossHealth") == "2/3"; }, "the boss's health to drop");

    // The teleport jumps the piece to the go tile.
    TapRoll(j, 4);
    EXPECT_EQ(PieceTile(), 0);

    // Round the board and past the go tile, where the bar's points come from.
    for (int die : {6, 6, 5, 5, 5})
        TapRoll(j, die);
    EXPECT_EQ(PieceTile(), 27);
    const std::string before = TextOf("GoCount");
    TapRoll(j, 2);
    EXPECT_EQ(PieceTile(), 1);
    // The go tile's points fly to the bar after the landing, and the bar then counts them.
    j.WaitUntil([&before] { return TextOf("GoCount") != before; }, "the go bar to fill");
    j.Picture("past go");

    // A short press that is no tap does nothing.
    auto& input = app->GetInput();
    const glm::vec2 button = j.ScreenCentre(*j.Find("Roll"));
    input.Press(button);
    j.Wait(engine::Seconds(0.5));
    input.Release(button);
    j.RunFrames(2);
    j.Wait(engine::Seconds(0.5));
    EXPECT_TRUE(AtRest());
    EXPECT_EQ(PieceTile(), 1);

    // A hold of a second rolls, and rolls again after each turn until a tap stops it.
    server->ScriptBoardGameDice({1, 3, 1});
    input.Press(button);
    j.Wait(engine::Seconds(1.2));
    input.Release(button);
    j.RunFrames(2);
    EXPECT_TRUE(Find<TollmereRollDiceButtonView>()->isAutoRoll());
    j.WaitUntil([] { return PieceTile() == 5; }, "the second roll of the hold", engine::Seconds(30));
    j.Tap("Roll");
    EXPECT_FALSE(Find<TollmereRollDiceButtonView>()->isAutoRoll());
    j.WaitUntil(AtRest, "the last turn to end", engine::Seconds(20));
    j.Wait(engine::Seconds(2));
    EXPECT_TRUE(AtRest());
    EXPECT_EQ(PieceTile(), 5);

    // A drag pans the board only while the finger is over the board's picture, not over the go bar.
    auto cameras = Find<TollmereCameraView>();
    const auto rest = cameras->CurrentPose();
    const glm::vec2 bar = j.ScreenCentre(*j.Find("GoBar"));
    j.DragAt(bar, bar + glm::vec2(0, -80));
    EXPECT_EQ(cameras->CurrentPose().position, rest.position);
    j.DragAt({640, 300}, {440, 300});
    EXPECT_GT(cameras->CurrentPose().position.x, rest.position.x);

    j.Tap("Exit");
    j.WaitUntil([] { return !Popup(); }, "the lounge to close");
}

} // namespace
} // namespace zuviva
