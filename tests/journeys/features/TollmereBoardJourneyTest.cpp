#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"

#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "economy/goods/PackModel.h"
#include "engine/anim/animator/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/Input.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/Rect.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasTree.h"
#include "engine/ui/text/Text.h"
#include "features/albums/models/CollectiblesModel.h"
#include "features/tollmere/controllers/BaseTollmereController.h"
#include "features/tollmere/lounge/board/TollmereBoardViews.h"
#include "features/tollmere/lounge/board/TollmereCameraViews.h"
#include "features/tollmere/lounge/board/TollmereRollDiceButtonView.h"
#include "features/tollmere/lounge/board/TollmereSideViews.h"
#include "features/tollmere/views/TollmerePopup.h"
#include "ims/popups/IMSActionPopup.h"
#include "sandbox/Sandbox.h"
#include "sandbox/boardgame/BoardGameService.h"
#include "tests/support/Journey.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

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

    engine::Journey& OpenLounge(int rolls, std::string name = "tollmere_board") {
        auto& j = Start(std::move(name));
        WaitForLobby();
        server->Get<sandbox::BoardGameService>().SetRolls(AccountId(), rolls);
        j.WaitFor("Board Game");
        return TapIntoLounge(j);
    }
    engine::Journey& TapIntoLounge(engine::Journey& j) {
        j.Tap("Tollmere");
        j.WaitUntil([] { return Popup() && Popup()->IsDisplayed(); }, "the lounge", engine::Seconds(20));
        j.WaitUntil([] { return Find<TollmereBoardView>() && Find<TollmereBoardView>()->TilesAmount() == 28; },
                    "the board's 28 tiles");
        j.Wait(engine::Seconds(1));
        return j;
    }

    static bool Shown(const engine::Ref<engine::Node>& node) { return node && node.Lock()->ActiveInHierarchy(); }
    /// The roll button's own part of that name.
    static engine::Ref<engine::Node> RollPart(std::string_view name) {
        return Find<TollmereRollDiceButtonView>()->GetNode()->Find(name);
    }
    /// Every tile's highlight switch, in board order.
    static std::vector<bool> DoubleSwitches() {
        auto board = Find<TollmereBoardView>();
        std::vector<bool> lit;
        for (int tile = 0; tile < board->TilesAmount(); ++tile)
            lit.push_back(board->TileAnimator(tile).Lock()->GetBool(TollmereBoardView::PARAMETER_DOUBLE));
        return lit;
    }

    /// Rolls with a tap and waits until the turn has been played to its end.
    void TapRoll(engine::Journey& j, int die) {
        server->Get<sandbox::BoardGameService>().ScriptDice({die});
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

    // The boss takes its hit: the camera swings to the whole board, the bar moves when the attack lands, and the
    // camera comes back.
    auto cameras = Find<TollmereCameraView>();
    server->Get<sandbox::BoardGameService>().ScriptDice({1});
    j.Tap("Roll");
    j.WaitUntil([&] { return cameras->Priority(TollmereCameraView::Centre) > 0; }, "the swing to the centre camera");
    EXPECT_EQ(TextOf("BossHealth"), "3/3") << "the bar waits for the hit";
    j.WaitUntil([] { return TextOf("BossHealth") == "2/3"; }, "the boss's health to drop");
    j.WaitUntil(AtRest, "the turn to end", engine::Seconds(20));
    EXPECT_EQ(PieceTile(), 7);
    j.WaitUntil([&] { return cameras->Priority(TollmereCameraView::Pan) > 0; }, "the camera to come back");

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
    server->Get<sandbox::BoardGameService>().ScriptDice({1, 3});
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
    const auto rest = cameras->CurrentPose();
    const glm::vec2 bar = j.ScreenCentre(*j.Find("GoBar"));
    j.DragAt(bar, bar + glm::vec2(0, -80));
    EXPECT_EQ(cameras->CurrentPose().position, rest.position);
    j.DragAt({640, 300}, {440, 300});
    EXPECT_GT(cameras->CurrentPose().position.x, rest.position.x);

    // Leaving mid-walk stops the turn with the lounge; the next lounge shows the piece where the server has it.
    server->Get<sandbox::BoardGameService>().ScriptDice({3});
    j.Tap("Roll");
    j.WaitUntil([] { return PieceTile() == 6; }, "the walk to be under way");
    j.Tap("Exit");
    j.WaitUntil([] { return !Popup(); }, "the lounge to close");
    EXPECT_FALSE(BaseTollmereController::Instance()->IsTurnRunning());
    TapIntoLounge(j);
    EXPECT_EQ(BaseTollmereController::Instance()->playerCurrentTile(), 8);
    EXPECT_EQ(PieceTile(), 8);
    EXPECT_TRUE(AtRest());
    j.Tap("Exit");
    j.WaitUntil([] { return !Popup(); }, "the lounge to close");
}

TEST_F(TollmereBoardJourneyTest, APushedTutorialHoldsItsRollsBackUntilCollectedAndShowsOnlyOnce) {
    auto& j = Start("tollmere_tutorial");
    WaitForLobby();
    server->Get<sandbox::BoardGameService>().SetRolls(AccountId(), 5);
    j.WaitFor("Board Game");
    ASSERT_TRUE(server->Push(AccountId(), sandbox::Message{"Q9", {0, 5}}));
    j.WaitUntil([] { return BaseTollmereController::Instance()->hasNewPlanFtue(); }, "the tutorial's push");
    TapIntoLounge(j);

    // Once the lounge has loaded the tutorial shows, and the counter keeps its five rolls back.
    j.WaitFor("WELCOME!");
    EXPECT_EQ(TextOf("RollCount"), "X0");
    EXPECT_TRUE(Shown(RollPart("Buy")));
    j.Picture("tutorial");

    j.Tap("COLLECT");
    j.WaitUntil([this] { return server->Get<sandbox::BoardGameService>().TutorialsEnded(AccountId()) == 1; },
                "the tutorial's end");
    j.WaitUntil([] { return TextOf("RollCount") == "X5"; }, "the award to count up", engine::Seconds(5));
    EXPECT_FALSE(j.FindVisible("WELCOME!"));
    EXPECT_FALSE(Shown(RollPart("Buy")));
    EXPECT_TRUE(Shown(RollPart("Hand"))) << "the hand points at the roll button";
    j.Picture("tutorial collected");

    j.Tap("Exit");
    j.WaitUntil([] { return !Popup(); }, "the lounge to close");
    TapIntoLounge(j);
    j.Wait(engine::Seconds(2));
    EXPECT_FALSE(j.FindVisible("WELCOME!")) << "a collected tutorial does not come back";
    EXPECT_EQ(TextOf("RollCount"), "X5");
    EXPECT_EQ(server->Get<sandbox::BoardGameService>().TutorialsEnded(AccountId()), 1);
}

TEST_F(TollmereBoardJourneyTest, TheDoubleTileLightsTheBoardTileByTileAndItsBannerCountsDownToZero) {
    auto& j = OpenLounge(6, "tollmere_double");
    auto banner = Find<TollmereDoublePrizeView>();
    auto timer = banner->GetNode()->Find("Timer")->GetComponent<engine::ui::Text>();
    const auto bannerAlpha = [&banner] { return banner->GetNode()->GetComponent<engine::ui::CanvasGroup>()->Alpha(); };
    EXPECT_EQ(banner->State(), BaseEnterExitAnimatedView::state::outside);
    EXPECT_THAT(DoubleSwitches(), ::testing::Each(false));

    // Two sixes and a two land on the double tile, past the banana and the teleport.
    TapRoll(j, 6);
    TapRoll(j, 6);
    TapRoll(j, 2);
    ASSERT_EQ(PieceTile(), 14);
    EXPECT_TRUE(BaseTollmereController::Instance()->isDoublePrizeActive());

    // The highlight runs round the board after the turn, a tile and a sound at a time; the feature's sounds all play
    // in the app's group of sounds that come with content.
    auto& mixer = engine::Service<engine::AudioMixer>();
    mixer.ClearHistory();
    std::vector<std::size_t> litBySound;
    j.WaitUntil(
        [&]() -> bool {
            const auto lit = DoubleSwitches();
            if (!mixer.History().empty())
                litBySound.push_back(static_cast<std::size_t>(std::ranges::count(lit, true)));
            mixer.ClearHistory();
            return lit.back();
        },
        "the highlight to reach the last tile", engine::Seconds(5));
    EXPECT_THAT(DoubleSwitches(), ::testing::Each(true));
    ASSERT_GE(litBySound.size(), 28U) << "a sound for each tile";
    EXPECT_EQ(litBySound.front(), 1U);
    EXPECT_TRUE(std::ranges::is_sorted(litBySound));
    j.WaitUntil([&] { return bannerAlpha() > 0.99F; }, "the banner to come in");
    EXPECT_EQ(banner->State(), BaseEnterExitAnimatedView::state::inside);
    EXPECT_THAT(timer->Value(), ::testing::StartsWith("00:09:5"));
    j.Picture("double prize");

    // After a pause of five minutes the countdown has caught up, not stood still.
    app->Clock()->Advance(engine::Seconds(300));
    j.RunFrames(3);
    j.Wait(engine::Seconds(1.1));
    EXPECT_THAT(timer->Value(), ::testing::StartsWith("00:04:5"));

    // A lounge opened again during the double prize shows its banner and countdown at once.
    j.Tap("Exit");
    j.WaitUntil([] { return !Popup(); }, "the lounge to close");
    TapIntoLounge(j);
    banner = Find<TollmereDoublePrizeView>();
    timer = banner->GetNode()->Find("Timer")->GetComponent<engine::ui::Text>();
    j.WaitUntil([&] { return bannerAlpha() > 0.99F; }, "the banner in the new lounge");
    EXPECT_EQ(banner->State(), BaseEnterExitAnimatedView::state::inside);
    EXPECT_THAT(timer->Value(), ::testing::StartsWith("00:04:"));
    EXPECT_TRUE(std::ranges::none_of(j.LogLines(), [](const std::string& line) {
        return line.contains("could not find a state matching");
    })) << "the banner's animator has its states from the start";

    // At zero the banner goes, and the board's highlight with it. The minutes up to it pass a second a frame, within
    // the time the connection's keep-alive allows an answer.
    app->Clock()->SetStep(engine::Seconds(1));
    j.WaitUntil([] { return !BaseTollmereController::Instance()->isDoublePrizeActive(); }, "the double prize to end",
                engine::Seconds(330));
    app->Clock()->SetStep(testing::FINE_STEP);
    j.WaitUntil([&] { return bannerAlpha() < 0.01F; }, "the banner to go");
    EXPECT_EQ(banner->State(), BaseEnterExitAnimatedView::state::outside);
    EXPECT_THAT(DoubleSwitches(), ::testing::Each(false));
    j.Picture("double prize over");
}

TEST_F(TollmereBoardJourneyTest, APackTilePutsItsPackInTheAlbumForGood) {
    // A player of the album's level, whose packs go somewhere.
    auto& j = StartAtLevel("tollmere_pack", 10, "Packer");
    server->Get<sandbox::BoardGameService>().SetRolls(AccountId(), 6);
    j.WaitFor("Board Game");
    j.WaitUntil([] { return Bg::M().Get<HeldAlbum>()->album != nullptr; }, "the album", engine::Seconds(20));
    TapIntoLounge(j);
    const auto packs = [] { return Bg::M().Get<HeldAlbum>()->album->packs().size(); };
    const auto before = packs();

    // The random pack on tile 3, and then the pack of rarity 3 on tile 16.
    TapRoll(j, 3);
    ASSERT_EQ(PieceTile(), 3);
    j.WaitUntil([&] { return packs() == before + 1; }, "the random pack in the album", engine::Seconds(10));
    for (const int die : {6, 6, 1})
        TapRoll(j, die);
    ASSERT_EQ(PieceTile(), 16);
    j.WaitUntil([&] { return packs() == before + 2; }, "the rare pack in the album", engine::Seconds(10));
    // The album's data, asked for again after each pack, keeps them.
    j.Wait(engine::Seconds(5));
    EXPECT_EQ(packs(), before + 2);
    EXPECT_TRUE(std::ranges::any_of(Bg::M().Get<HeldAlbum>()->album->packs(),
                                    [](const auto& pack) { return pack->MaxRarity == 3; }));
}

TEST_F(TollmereBoardJourneyTest, PayWithoutGemsAndARollWithoutRollsEachSayWhereMoreComeFrom) {
    // The server has no offer for the gems of this player: the app tells why the button did nothing.
    const auto answer = server->GetRestHandler("ims");
    server->SetRestHandler("ims", [answer](const sandbox::RestCall& call) {
        auto reply = answer(call);
        if (call.body["eId"].AsInt() == 34) {
            auto data = reply["ims"];
            data.Set("evs", engine::Json::Object());
            reply.Set("ims", std::move(data));
        }
        return reply;
    });
    // Out of rolls, the roll button brings the server's offer of more.
    auto& j = OpenLounge(0, "tollmere_shortages");
    j.Tap("Roll");
    const auto message = [] { return Bg::V().BgPopupsLayer->GetComponentInChildren<IMSActionPopup>(); };
    j.WaitUntil([&] { return message() && message()->IsDisplayed(); }, "the message of rolls", engine::Seconds(20));
    j.Wait(engine::Seconds(1));
    j.Picture("no rolls");
    message()->Close();
    j.WaitUntil([&] { return !message(); }, "the message to close");
    if (Popup()) {
        j.Tap("Exit");
        j.WaitUntil([] { return !Popup(); }, "the lounge to close");
    }

    // Three sixes and a three, past the wheel, land in the prison with the last roll: the rolls on tiles 6 and 12
    // keep two rolls going that far.
    server->Get<sandbox::BoardGameService>().SetRolls(AccountId(), 2);
    TapIntoLounge(j);
    for (int die : {6, 6, 6, 3})
        TapRoll(j, die);
    ASSERT_EQ(PieceTile(), 21);
    j.WaitFor("PRISON");
    j.Wait(engine::Seconds(1));
    j.Tap("Pay");
    j.WaitUntil([] { return app_popups::ActiveText().contains("NOT ENOUGH GEMS"); }, "the gems' message");
    j.Picture("no gems");
    j.Tap("OK");
    j.WaitUntil([&j] { return !j.FindVisible("NOT ENOUGH GEMS"); }, "the message to close");
}

/// Where the element is drawn on the screen, in pixels from the bottom-left; for the board world's elements, where
/// they fall in the lounge's picture, which fills the screen.
engine::Rect ScreenRect(const engine::Node& node) {
    auto rect = node.GetComponent<engine::RectTransform>().Lock();
    auto canvas = node.GetComponentInParent<engine::ui::Canvas>().Lock();
    if (!rect || !canvas)
        return {};
    const glm::ivec2 screen = engine::Service<engine::ui::Ui>().ScreenSize();
    const auto camera = engine::ui::CanvasTree::RootOf(*canvas)->ViewCamera(screen);
    glm::vec2 min(std::numeric_limits<float>::max());
    glm::vec2 max(std::numeric_limits<float>::lowest());
    for (const auto& corner : rect->WorldCorners()) {
        const glm::vec2 at(camera.WorldToScreen(corner, screen));
        min = glm::min(min, at);
        max = glm::max(max, at);
    }
    return engine::Rect::FromMinMax(min, max);
}

TEST_F(TollmereBoardJourneyTest, OnEveryScreenShapeTheBoardKeepsItsProportionsAndStaysClearOfTheControls) {
    auto& j = OpenLounge(5, "tollmere_shapes");
    struct Shape {
        glm::ivec2 size;
        float lensFactor;
    };
    std::optional<float> boardAspect;
    for (const auto& [shape, lensFactor] : {Shape{{1280, 720}, 1}, Shape{{960, 720}, 1}, Shape{{2400, 1080}, 0.8F}}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.x, shape.y));
        j.Tap("Exit");
        j.WaitUntil([] { return !Popup(); }, "the lounge to close");
        app->GetWindow().SetSize(shape);
        j.RunFrames(3);
        TapIntoLounge(j);
        j.Picture(fmt::format("lounge {}x{}", shape.x, shape.y));

        auto cameras = Find<TollmereCameraView>();
        const std::pair<TollmereCameraView::Cam, float> designed[] = {{TollmereCameraView::Follow, 310},
                                                                      {TollmereCameraView::Centre, 450},
                                                                      {TollmereCameraView::Zoom, 170},
                                                                      {TollmereCameraView::Pan, 430}};
        for (const auto& [cam, size] : designed)
            EXPECT_NEAR(cameras->Camera(cam)->OrthographicSize(), size * lensFactor, 0.01) << "camera " << cam;

        // The lounge's own controls, the double prize's banner among them though it is hidden now, apart.
        std::vector<std::pair<std::string, engine::Rect>> controls;
        for (std::string_view control : {"GoBar", "Roll", "TierRow", "PlanPrize", "Ribbon", "Exit", "Info"})
            controls.emplace_back(control, ScreenRect(*j.Find(control)));
        // Hidden, the banner waits shrunk: it is measured at the size it comes in at.
        const auto banner = Find<TollmereDoublePrizeView>()->GetNode();
        const auto shrunk = ScreenRect(*banner);
        const glm::vec2 full = shrunk.Size() / glm::vec2(banner->LocalScale());
        controls.emplace_back("DoublePrize",
                              engine::Rect::FromMinMax(shrunk.Center() - full / 2.0F, shrunk.Center() + full / 2.0F));
        for (std::size_t a = 0; a < controls.size(); ++a)
            for (std::size_t b = a + 1; b < controls.size(); ++b)
                EXPECT_FALSE(controls[a].second.Overlaps(controls[b].second))
                    << controls[a].first << " over " << controls[b].first;

        const glm::vec2 screen(shape);
        const engine::Rect whole{0, 0, screen.x, screen.y};
        auto board = Find<TollmereBoardView>();
        glm::vec2 min(screen);
        glm::vec2 max(0);
        for (int tile = 0; tile < board->TilesAmount(); ++tile) {
            const auto rect = ScreenRect(*board->GetTile(tile)->Parent()->Parent());
            min = glm::min(min, rect.Min());
            max = glm::max(max, rect.Max());
            EXPECT_TRUE(whole.Contains(rect.Min()) && whole.Contains(rect.Max() - glm::vec2(1))) << "tile " << tile;
            for (const auto& [control, place] : controls)
                EXPECT_FALSE(rect.Overlaps(place)) << "tile " << tile << " under " << control;
        }
        const float aspect = (max.x - min.x) / (max.y - min.y);
        if (!boardAspect)
            boardAspect = aspect;
        EXPECT_NEAR(aspect, *boardAspect, 0.01F) << "the board keeps its proportions";
    }
    app->GetWindow().SetSize({1280, 720});
}

} // namespace
} // namespace zuviva
