#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

#include "tests/journeys/SandboxJourney.h"

#include "common/time/DateUtils.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "engine/object/Service.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "engine/ui/text/Text.h"
#include "features/tollmere/InstallTollmere.h"
#include "features/tollmere/controllers/BgTollmereController.h"
#include "features/tollmere/views/TollmereInGameViews.h"
#include "features/tollmere/views/TollmereLoungeViews.h"
#include "features/tollmere/views/TollmereMatchAddOn.h"
#include "features/tollmere/views/TollmerePopup.h"
#include "ims/popups/IMSActionPopup.h"
#include "ims/service/BgIMSController.h"
#include "lobby/footer/LobbyBanner.h"
#include "progression/levels/TablesUnlockModel.h"
#include "qa/features/TollmereTester.h"
#include "sandbox/Sandbox.h"
#include "sandbox/boardgame/BoardGameService.h"
#include "tests/support/Journey.h"
#include "tests/support/MatchPlayer.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/widgets/SimpleNotificationView.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/screen/ZuvivaGameScreen.h"
#include "zuviva/screen/ZuvivaGameView.h"
#include "zuviva/screen/board/BoardCamera.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/tiles/GameplayTileView.h"
#include "zuviva/screen/tiles/hand/PlayerHandView.h"

namespace zuviva {
namespace {

/// The board game in the whole app against the sandbox: the footer's banner, the tables' badges and the lounge.
class TollmereJourneyTest : public testing::SandboxJourney {
protected:
    static engine::Ref<TollmerePopup> Popup() { return Bg::V().BgPopupsLayer->GetComponentInChildren<TollmerePopup>(); }
    static std::string BannerTimer() {
        for (const auto& text : engine::Scene::FindComponents<LobbyBannerRotatingTextView>())
            if (!text->TimerText().empty())
                return text->TimerText();
        return {};
    }
    /// The text of a badge under `node`, empty without one.
    static std::string BadgeText(const engine::Ref<engine::Node>& node) {
        auto badge = node ? node->GetComponentInChildren<SimpleNotificationView>(true) : nullptr;
        auto text = badge ? badge->GetNode()->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        return text ? text->Value() : std::string();
    }
    /// The rolls that the footer's banner shows.
    static std::string BannerRolls() {
        const auto footers = engine::Scene::FindComponents<LobbyFooterView>();
        auto banner = footers.empty() ? nullptr : footers.front()->GetBanner(BOARD_GAME_FOOTER_SLOT);
        return banner ? BadgeText(banner->GetNode()) : std::string();
    }
    static engine::Ref<TollmereInGameProgressBarView> Bar() {
        if (!Bg::HasC() || !Bg::C().game)
            return nullptr;
        for (const auto& addOn : Bg::C().game->AddOns().ScreenAddOns())
            if (const auto boardGame = std::dynamic_pointer_cast<TollmereMatchAddOn>(addOn))
                return boardGame->Bar();
        return nullptr;
    }
    static int MarkedHandTiles() {
        auto screen = harness::MatchScreen();
        int marked = 0;
        if (screen && screen->Hand())
            for (const auto& [index, view] : screen->Hand()->Tiles())
                marked += view && view->Mark() ? 1 : 0;
        return marked;
    }
    static engine::Ref<LobbyBanner> Banner() {
        const auto footers = engine::Scene::FindComponents<LobbyFooterView>();
        return footers.empty() ? nullptr : footers.front()->GetBanner(BOARD_GAME_FOOTER_SLOT);
    }
    static bool LoungeUp() { return Popup() && Popup()->IsDisplayed() && !Popup()->IsClosing(); }
    static engine::Ref<IMSActionPopup> Message() {
        return Bg::V().BgPopupsLayer->GetComponentInChildren<IMSActionPopup>();
    }
    /// A journey in the lobby whose next match the player wins every round of.
    engine::Journey& StartWonMatches(std::string name) {
        auto& j = Start(std::move(name));
        WaitForLobby();
        // Every round goes to the player: the opponent leads the double six and can never move again.
        server->GiveFixedDeal(
            engine::Json::Array({"0", "1", "2", "3", "4", "5", "23", "27", "9", "13", "14", "18", "19", "20"}));
        return j;
    }
    static bool ItemInFlight() {
        for (const auto& item : engine::Scene::FindComponents<TollmereInGameUIView>())
            if (item && item->GetNode()->ActiveInHierarchy())
                return true;
        return false;
    }
};

TEST_F(TollmereJourneyTest, TheBannerShowsTheRollsAndCountdownAndOpensTheLoungeWhoseExitClosesIt) {
    auto& j = Start("tollmere_lounge");
    WaitForLobby();
    j.WaitFor("Board Game");
    j.WaitUntil([] { return !BannerTimer().empty(); }, "the plan's countdown");
    EXPECT_THAT(BannerTimer(), ::testing::StartsWith("1Day"));
    j.WaitFor("1.5");
    j.Picture("lobby");

    j.Tap("Tollmere");
    j.WaitUntil([] { return Popup() && Popup()->IsDisplayed(); }, "the lounge", engine::Seconds(20));
    j.WaitFor("BOARD GAME");
    j.Wait(engine::Seconds(1));
    j.Picture("lounge");
    // The board world is drawn into a texture of the screen's pixels, over the plan's scenery.
    const auto lounge = Popup()->lounge();
    ASSERT_TRUE(lounge->renderTexture());
    EXPECT_EQ(lounge->renderTexture()->Size(), engine::Service<engine::ui::Ui>().ScreenSize());
    ASSERT_TRUE(lounge->externalView());
    const auto scenery = lounge->externalView()->GetComponentInChildren<TollmereExternalBackgroundView>(true);
    EXPECT_TRUE(scenery && scenery->backgroundInstance()) << "the first tier's background";

    j.Tap("Info");
    j.WaitFor("HOW TO PLAY");
    j.Picture("info");
    j.Tap("Close");
    j.Wait(engine::Seconds(1));

    j.Tap("Exit");
    j.WaitUntil([] { return !Popup(); }, "the lounge to close");
    // The back key closes the rules over the lounge first, and then leaves the lounge as its exit does.
    j.Tap("Tollmere");
    j.WaitUntil([] { return Popup() && Popup()->IsDisplayed(); }, "the lounge for the back key", engine::Seconds(20));
    j.Wait(engine::Seconds(1));
    j.Tap("Info");
    j.WaitFor("HOW TO PLAY");
    j.Back();
    j.WaitUntil([&j] { return !j.FindVisible("HOW TO PLAY"); }, "the back key to close the rules");
    j.Wait(engine::Seconds(0.5));
    EXPECT_TRUE(LoungeUp()) << "the rules went, and the lounge stays";
    j.Back();
    j.WaitUntil([] { return !Popup(); }, "the back key to leave the lounge");
    EXPECT_FALSE(Bg::C().popups->ActivePopup()) << "no question about leaving the app";
    // It opens again after it has gone.
    j.Tap("Tollmere");
    j.WaitUntil([] { return Popup() && Popup()->IsDisplayed(); }, "the lounge again", engine::Seconds(20));
    j.Tap("Exit");
    j.WaitUntil([] { return !Popup(); }, "the lounge to close again");

    // A line lost while the lounge is up takes it down, and the lobby comes back with the new login.
    j.Tap("Tollmere");
    j.WaitUntil([] { return Popup() && Popup()->IsDisplayed(); }, "the lounge a third time", engine::Seconds(20));
    j.ExpectError("[ZuvivaGameController.HandleSpecificDisconnectCases] [TollmerePopup]");
    // The lounge's missing-rolls view asks for its offer again when the plan comes back, and the server refuses
    // that request while the line is down.
    j.ExpectError("Ims RequestEventData Error:IMS_TOLLMEREROLLS_INSUFFICIENT_ID std::runtime_error: HTTP status 503");
    server->Drop(Bg::M().player->user_id());
    j.WaitUntil([] { return !Popup(); }, "the lounge to close with the line", engine::Seconds(30));
    WaitForLobby();

    // A level-up asks for the plan again.
    const auto planRequests = [&j] {
        return std::ranges::count_if(
            j.LogLines(), [](const std::string& line) { return line.contains("SEND ") && line.contains("code=Q1,"); });
    };
    const auto asked = planRequests();
    ASSERT_GE(asked, 1) << "the login asked for the plan";

    ASSERT_TRUE(server->PushLevelUp(AccountId(), Bg::M().player->level() + 1));
    j.WaitUntil([&] { return planRequests() > asked; }, "the plan asked for after the level-up", engine::Seconds(20));
}

TEST_F(TollmereJourneyTest, AMarkedMatchFillsTheBarFliesItsItemsAndItsRollsReachTheBanner) {
    auto& j = StartWonMatches("tollmere_match");
    j.WaitUntil([] { return !BannerRolls().empty(); }, "the banner's rolls");
    const int rollsBefore = std::stoi(BannerRolls());
    j.WaitFor("1.5");
    j.Tap("PLAY");
    j.WaitUntil([] { return Bg::V().CurrentState() == BgViewState::Game; }, "the match", engine::Seconds(60));
    j.WaitUntil([] { return static_cast<bool>(Bar()); }, "the board game's bar", engine::Seconds(30));
    EXPECT_EQ(BadgeText(Bar()->GetNode()), "x0");
    EXPECT_EQ(Bar()->itemValueTxt()->Value(), "5");
    EXPECT_EQ(Bar()->valueForRoll()->Value(), "20");
    // The deal's award comes once the hand is in: the tiles already held take their marks.
    j.WaitUntil([] { return MarkedHandTiles() > 0; }, "the marked tiles in the hand", engine::Seconds(30));
    j.Wait(engine::Seconds(0.5));
    j.Picture("marked_hand");

    // The bar, grown to its full size, is among the HUD's rectangles that the board keeps its tiles out of.
    const glm::vec2 barCentre = j.ScreenCentre(*Bar()->GetNode());
    std::optional<engine::Rect> barRect;
    for (const engine::Rect& rect : harness::MatchScreen()->Board()->UiElementRects())
        if (rect.Contains(barCentre) && rect.width > 200 && rect.height > 80)
            barRect = rect;
    ASSERT_TRUE(barRect) << "the board does not keep clear of the bar";
    int tilesUnderTheBar = 0;
    const auto tilesUnder = [&barRect] {
        auto screen = harness::MatchScreen();
        auto board = screen ? screen->Board() : nullptr;
        if (!board || !board->Camera())
            return 0;
        const glm::ivec2 size = screen->Hand()->TargetSize();
        int under = 0;
        for (const auto& tile : board->GetNode()->GetComponentsInChildren<GameplayTileView>()) {
            if (std::ranges::any_of(board->TilesInFlight(),
                                    [&tile](const auto& flying) { return flying.Get() == tile.Get(); }))
                continue;
            const glm::vec3 at = board->Camera()->Camera().WorldToScreen(tile->GetNode()->WorldPosition(), size);
            under += barRect->Contains(glm::vec2(at)) ? 1 : 0;
        }
        return under;
    };

    bool flew = false;
    bool filling = false;
    bool rolled = false;
    const auto watch = [&] {
        flew = flew || ItemInFlight();
        const auto bar = Bar();
        const auto data = bar ? bar->progressBar()->currentData() : nullptr;
        filling = filling || (data && data->CurrentAmountOfPoints > 0);
        rolled = rolled || (bar && BadgeText(bar->GetNode()) == "x1");
    };
    while (!harness::MatchOver()) {
        const auto step = harness::PlayOneStep(j);
        // Every frame is watched for a while after each move.
        const auto until =
            engine::Time::Realtime() + engine::Seconds(step == harness::MatchStep::Nothing ? 0.02 : 0.18);
        int frame = 0;
        j.WaitUntil(
            [&] {
                watch();
                if (flew && !filling && ItemInFlight() && frame++ % 3 == 0)
                    j.Picture("item_flying");
                return engine::Time::Realtime() + engine::TimeTolerance >= until;
            },
            "the move's time to pass");
        tilesUnderTheBar += step == harness::MatchStep::Nothing ? 0 : tilesUnder();
    }
    EXPECT_EQ(tilesUnderTheBar, 0) << "laid tiles drawn under the bar";
    EXPECT_TRUE(flew) << "a marked tile's item flies to the bar";
    EXPECT_TRUE(filling) << "the bar fills from the marked tiles";
    EXPECT_TRUE(rolled) << "four marked tiles fill the bar once: one roll";

    // The results, and the level-up that may come over them, lead back to the lobby.
    j.WaitUntil([] { return Bg::V().CurrentState() != BgViewState::Game || Bg::C().popups->ActivePopup(); },
                "the results", engine::Seconds(90));
    for (int step = 0; step < 8 && !Bg::V().IsLobbyDisplayed(); ++step) {
        j.Wait(engine::Seconds(2));
        if (j.FindVisible("Collect"))
            j.Tap("Collect");
        else if (j.FindVisible("Close"))
            j.Tap("Close");
        else
            j.TapAt({640, 360});
    }
    j.WaitUntil([] { return Bg::V().IsLobbyDisplayed(); }, "the lobby", engine::Seconds(30));
    j.Wait(engine::Seconds(3));
    if (Bg::C().tablesUnlockModel->HasNewlyUnlockedTables())
        j.TapAt({640, 360});
    WaitForLobby();
    const int won = server->Get<sandbox::BoardGameService>().Rolls(AccountId()) - rollsBefore;
    EXPECT_GE(won, 1) << "the match's rolls are paid";
    j.WaitUntil([&] { return BannerRolls() == std::to_string(rollsBefore + won); }, "the won rolls on the banner",
                engine::Seconds(20));
    j.Picture("lobby_after");
}

TEST_F(TollmereJourneyTest, TheLoginAsksForThePlanBeforeTheRooms) {
    // The award that would ask for the plan as well comes late.
    server->SetFault("Q2", {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::seconds{10}, .times = 1});
    auto& j = Start("tollmere_login_order");
    WaitForLobby();
    const auto lines = j.LogLines();
    const auto firstSent = [&lines](std::string_view code) {
        return std::ranges::find_if(lines, [code](const std::string& line) {
            return line.contains("SEND ") && line.contains("code=" + std::string(code) + ",");
        });
    };
    ASSERT_NE(firstSent("L3"), lines.end());
    EXPECT_LT(firstSent("Q1"), firstSent("L3")) << "the plan goes out before the rooms are asked for";
    j.WaitFor("Board Game");
}

TEST_F(TollmereJourneyTest, InAppMessagesOpenTheInfoAndTheLoungeAndARefusedOpeningSaysSo) {
    using engine::Json;
    auto& j = StartAtLevel("tollmere_messages", 10, "Roller", [this](std::int64_t id) {
        server->QueueImsEvent(id, "90", Json::Parse(R"({"des": [{"id": 73, "wet": 1, "vas": [], "iZs": []}]})"));
        server->QueueImsEvent(id, "91", Json::Parse(R"({"des": [{"id": 72, "wet": 1, "vas": [], "iZs": []}]})"));
        server->QueueImsEvent(id, "92", Json::Parse(R"({"des": [{"id": 1, "wet": 1, "vas": [], "iZs": ["board"]}],
            "iZMp": {"board": {"mTe": "P", "tId": "", "src": "ims/popup_coins.png", "cBn": "X", "acn": {"id": 87}}}})"));
    });
    j.WaitFor("Board Game");

    // The info first, before any lounge has loaded the skin that it lives in.
    ASSERT_FALSE(Bg::C().Find<BgTollmereController>()->skin());
    ASSERT_TRUE(Bg::C().ims->TriggerEvent(90, false));
    j.WaitFor("HOW TO PLAY", engine::Seconds(20));
    j.Tap("Close");
    j.WaitUntil([&j] { return !j.FindVisible("HOW TO PLAY"); }, "the info to close");

    // The lounge by a message's decision, and by a message's action that the player taps.
    ASSERT_TRUE(Bg::C().ims->TriggerEvent(91, false));
    j.WaitUntil(LoungeUp, "the lounge from the decision", engine::Seconds(20));
    j.Tap("Exit");
    j.WaitUntil([] { return !Popup(); }, "the lounge to close");
    ASSERT_TRUE(Bg::C().ims->TriggerEvent(92, false));
    j.WaitUntil([] { return Message() && Message()->IsDisplayed(); }, "the message", engine::Seconds(20));
    j.Wait(engine::Seconds(1));
    j.TapAt(j.ScreenCentre(*Message()->GetNode()));
    j.WaitUntil(LoungeUp, "the lounge from the message's action", engine::Seconds(20));
    j.Tap("Exit");
    j.WaitUntil([] { return !Popup(); }, "the lounge to close again");

    // A progress refused for want of a plan opens nothing, and says so.
    server->SetFault("Q4", {.kind = sandbox::Fault::Kind::Refuse, .times = 1});
    j.Tap("Tollmere");
    j.WaitUntil([] { return Bg::C().Find<BgTollmereController>()->isOpenPending(); }, "the opening to be asked for");
    ASSERT_TRUE(server->Push(AccountId(), sandbox::Message{"Q4", {1}}));
    j.WaitUntil([] { return app_popups::ActiveText().contains("not running right now (no active plan)"); },
                "the refusal's message");
    j.Picture("refused");
    EXPECT_FALSE(Popup());
    EXPECT_FALSE(Bg::C().Find<BgTollmereController>()->isOpenPending());
    j.Tap("OK");
    j.WaitUntil([&j] { return !j.FindVisible("GenericMessage"); }, "the message to close");
    j.Tap("Tollmere");
    j.WaitUntil(LoungeUp, "the lounge once the server has its plan again", engine::Seconds(20));
}

TEST_F(TollmereJourneyTest, TheBadgesComeWhicheverReplyComesFirstAndGoWithThePlanAsTheBannerDoes) {
    // The plan's replies go astray and the tables' configurations come alone: the lobby shows no badge. A reply
    // held back would hold back every message behind it, the configurations with it.
    server->SetFault("Q1", {.kind = sandbox::Fault::Kind::Refuse, .times = 2});
    auto& j = Start("tollmere_plan_end");
    WaitForLobby();
    j.WaitUntil([] { return static_cast<bool>(Bg::C().Find<BgTollmereController>()->tollmereModel().tableConfigs); },
                "the tables' configurations");
    j.Wait(engine::Seconds(0.5));
    ASSERT_FALSE(Bg::C().Find<BgTollmereController>()->activePlan());
    EXPECT_FALSE(j.FindVisible("1.5")) << "no badge without a plan";
    // The plan that comes after them brings the badges by itself.
    const std::int64_t now = DateUtils::UnixTimestamp();
    using sandbox::Item;
    const Item paths = Item::Block({Item::Block({"tollmere/lounge_1"}), Item::Block()});
    ASSERT_TRUE(server->Push(AccountId(),
                             sandbox::Message{"Q1", {0, 1, now - 3600, now + 24 * 3600, 5, paths, Item::Block()}}));
    j.WaitFor("1.5", engine::Seconds(1));
    j.WaitFor("Board Game");

    // A plan that ends in moments takes the banner and the badges with it.
    ASSERT_TRUE(
        server->Push(AccountId(), sandbox::Message{"Q1", {0, 1, now - 3600, now + 8, 5, paths, Item::Block()}}));
    j.WaitUntil([] { return BannerTimer().starts_with("00:00:0"); }, "the last seconds", engine::Seconds(10));
    j.WaitUntil([] { return !Banner()->GetNode()->ActiveInHierarchy(); }, "the banner to go", engine::Seconds(10));
    EXPECT_FALSE(j.FindVisible("1.5")) << "the tables' badges go with the plan";
    j.Picture("plan over");

    // An opener that comes after the end opens nothing, and says why.
    Bg::C().Find<BgTollmereController>()->OpenPopup();
    j.WaitUntil([] { return app_popups::ActiveText().contains("has ended"); }, "the notice");
    j.Wait(engine::Seconds(2));
    EXPECT_FALSE(Popup());
}

TEST_F(TollmereJourneyTest, ABannerPressWhileTheLoungeSlidesOutOpensItAgainAndARefusedCheatGivesTheBoardBack) {
    auto& j = Start("tollmere_reopen");
    WaitForLobby();
    j.WaitFor("Board Game");
    j.Tap("Tollmere");
    j.WaitUntil(LoungeUp, "the lounge", engine::Seconds(20));
    j.Wait(engine::Seconds(1));

    // The banner's press, as a tap on it runs it, the moment the lounge starts to go.
    j.Tap("Exit");
    ASSERT_TRUE(Popup() && Popup()->IsClosing());
    Banner()->OnBannerButtonPress();
    j.WaitUntil(LoungeUp, "the lounge again", engine::Seconds(20));
    EXPECT_EQ(engine::Scene::FindComponents<TollmerePopup>().size(), 1U);

    // A die cheated on a server without cheats: the server refuses, and the board is the player's again.
    TollmereTester::SetNextDiceValue(3);
    EXPECT_FALSE(Bg::C().Find<BgTollmereController>()->isInteractable());
    j.WaitUntil([] { return app_popups::ActiveText().contains("CHEAT REFUSED"); }, "the refusal");
    EXPECT_TRUE(Bg::C().Find<BgTollmereController>()->isInteractable());
    j.Wait(engine::Seconds(1));
    j.Picture("cheat refused");
    j.Tap("OK");
    j.WaitUntil([] { return app_popups::ActiveText().empty(); }, "the message to close");
    EXPECT_TRUE(LoungeUp()) << "the lounge comes back from under the message";
}

TEST_F(TollmereJourneyTest, TheTileMarksComeBackWithTheMatchAfterALostConnection) {
    auto& j = StartWonMatches("tollmere_reconnect");
    j.WaitFor("1.5");
    j.Tap("PLAY");
    j.WaitUntil([] { return Bg::V().CurrentState() == BgViewState::Game; }, "the match", engine::Seconds(60));
    j.WaitUntil([] { return MarkedHandTiles() > 0; }, "the marked tiles in the hand", engine::Seconds(30));

    server->Drop(Bg::M().player->user_id());
    j.WaitUntil([] { return app_popups::IsDisconnectShown(); }, "the disconnect popup");
    j.WaitUntil([] { return !app_popups::IsDisconnectShown() && Bg::V().CurrentState() == BgViewState::Game; },
                "the match to come back", engine::Seconds(60));
    j.WaitUntil([] { return MarkedHandTiles() > 0; }, "the marks on the hand again", engine::Seconds(20));
    EXPECT_TRUE(Bar()) << "the bar comes back with the marks";
    j.Picture("marks back");
}

TEST_F(TollmereJourneyTest, ALoungeWhoseBundleCannotBeHadSaysSoAndTheNextPressOpensIt) {
    auto& j = Start("tollmere_no_bundle");
    WaitForLobby();
    j.WaitFor("Board Game");
    server->SetFault("lounge_1", {.kind = sandbox::Fault::Kind::Refuse});
    // Each report leads with the number of the frame it came in.
    j.ExpectError("{n} BgTollmereController: OpenPopup: error:tollmere bundle is null");
    j.ExpectError("{n}PickerInfoPopup.OpenInfoPopup error:tollmere bundle is null");
    // Each of the two tries reports the refused download three times on its way up.
    for (int tries = 0; tries < 2; ++tries) {
        j.ExpectError(
            "LoaderTools: Error loading http://127.0.0.1:{*}/tollmere/lounge_1, request error: HTTP status 503");
        j.ExpectError("LoadAssetBundle from:http://127.0.0.1:{*}/tollmere/lounge_1 HTTP status 503");
        j.ExpectError("AssetBundle return null from loading at path http://127.0.0.1:{*}/tollmere/lounge_1");
    }
    j.Tap("Tollmere");
    j.WaitFor("The board game could not be loaded just now. Please try again in a moment.", engine::Seconds(20));
    EXPECT_FALSE(Popup()) << "no lounge was made";
    j.Wait(engine::Seconds(1));
    j.Picture("not loaded");
    j.Tap("OK");
    j.Wait(engine::Seconds(1));

    // The rules that a message asks for cannot come either, and say so too.
    std::ignore = Bg::C().Find<BgTollmereController>()->OpenInfoPopup(false);
    j.WaitFor("HOW TO PLAY");
    j.WaitFor("The board game could not be loaded just now. Please try again in a moment.");
    j.Tap("OK");
    j.Wait(engine::Seconds(1));

    server->ClearFaults();
    j.Tap("Tollmere");
    j.WaitUntil([] { return LoungeUp(); }, "the lounge once its bundle is back", engine::Seconds(20));
}

TEST_F(TollmereJourneyTest, APlanThatEndsWhileThePlayerIsOnTheBoardSaysSoAndSoDoesARefusedRoll) {
    auto& j = Start("tollmere_play_after_end");
    WaitForLobby();
    j.WaitFor("Board Game");
    j.Tap("Tollmere");
    j.WaitUntil([] { return LoungeUp(); }, "the lounge", engine::Seconds(20));
    j.Wait(engine::Seconds(1));
    const auto ended = [] { return app_popups::ActiveText().contains("This board game has ended."); };

    // The plan runs out while the lounge is up: the player is told there.
    const std::int64_t now = DateUtils::UnixTimestamp();
    using sandbox::Item;
    const Item paths = Item::Block({Item::Block({"tollmere/lounge_1"}), Item::Block()});
    ASSERT_TRUE(
        server->Push(AccountId(), sandbox::Message{"Q1", {0, 1, now - 3600, now + 6, 5, paths, Item::Block()}}));
    j.WaitUntil(ended, "the notice at the plan's end", engine::Seconds(15));
    j.Wait(engine::Seconds(1));
    j.Picture("plan ended");
    j.Tap("OK");
    j.WaitUntil([&] { return !ended(); }, "the notice to close");
    EXPECT_TRUE(LoungeUp()) << "the player leaves the lounge when they wish";

    // The server's answer to a roll once the plan is over: "no active plan".
    ASSERT_TRUE(server->Push(AccountId(), sandbox::Message{"Q5", {1}}));
    j.WaitUntil(ended, "the notice for the refused roll");
    EXPECT_TRUE(Bg::C().Find<BgTollmereController>()->isInteractable()) << "the controls are back";
    j.Wait(engine::Seconds(1));
    j.Tap("OK");
    j.Wait(engine::Seconds(1));
    EXPECT_TRUE(LoungeUp());
}

} // namespace
} // namespace zuviva
