#include "sandbox/minigames/MiniGameService.h"
#include "tests/journeys/SandboxJourney.h"

#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "economy/goods/views/GoodsGroupView.h"
#include "economy/goods/views/MiniHeaderViews.h"
#include "economy/goods/views/QuorvaleGoodView.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/CanvasTree.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/packs/PacksHeader.h"
#include "features/framework/host/adapter/GameAdapterTypes.h"
#include "features/minigames/app/ZuvivaAdapter.h"
#include "features/minigames/app/ZuvivaMiniGameController.h"
#include "features/minigames/controllers/MiniGamesController.h"
#include "features/minigames/models/MiniGameConfig.h"
#include "features/minigames/models/MiniGameModel.h"
#include "features/minigames/views/MiniGameBoxes.h"
#include "features/minigames/views/MiniGameGoods.h"
#include "features/minigames/views/MiniGameWidgets.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/service/BgIMSController.h"
#include "ims/views/BgIMSImage.h"
#include "lobby/commands/BgCommandQueue.h"
#include "platform/PlatformServices.h"
#include "platform/push/LocalNotifications.h"
#include "tests/support/Journey.h"
#include "ui/popups/manager/BgPopupManager.h"

namespace zuviva {
namespace {

class MiniGameJourneyTest : public testing::SandboxJourney {
protected:
    void SetUp() override {
        SandboxJourney::SetUp();
        // The game's model lasts as long as the process: what an earlier test's player saw is not this one's.
        Model().ViewTemplateDictionary.clear();
        Model().assistantText.clear();
        Model().State.clear();
    }

    engine::Journey& StartAtLevel(std::string name, int level) {
        return SandboxJourney::StartAtLevel(std::move(name), level, "Digger");
    }

    static MiniGameModel& Model() { return *MiniGameModel::Instance(); }

    /// The row of chests on screen.
    static engine::Ref<MiniGamePrizeBoxesView> Rows() {
        auto popup = MiniGamesController::Instance()->MiniGamePopupRef();
        auto root = popup ? popup->Content() : engine::Ref<engine::Node>{};
        return root ? root->GetComponentInChildren<MiniGamePrizeBoxesView>() : engine::Ref<MiniGamePrizeBoxesView>{};
    }

    /// A piece of the footer's mini-game button.
    static engine::Ref<engine::Node> FooterPart(std::string_view path) {
        const auto node = Bg::V().lobby()->FindDescendant("Minigame");
        return node ? node->Find(path) : engine::Ref<engine::Node>{};
    }
    static bool FooterPressable() {
        const auto icon = FooterPart("Icon");
        return icon && icon->GetComponent<engine::ui::Button>()->Interactable();
    }

    static std::string FooterText() {
        const auto node = Bg::V().lobby()->FindDescendant("Minigame");
        return node ? node->Find("Texts/Label")->GetComponent<engine::ui::Text>()->Value() : std::string{};
    }

    /// The game's root once it shows in its overlay, the loading view gone.
    engine::Ref<engine::Node> WaitForGame(engine::Journey& j) {
        engine::Ref<engine::Node> root;
        j.WaitUntil(
            [&root] {
                auto controller = MiniGamesController::Instance();
                auto popup = controller ? controller->MiniGamePopupRef() : nullptr;
                root = popup ? popup->Content() : engine::Ref<engine::Node>{};
                auto frame = Bg::C().popups->ActivePopup().As<ZuvivaQuorvaleOverlayWrapper>();
                return root && root->ActiveInHierarchy() && frame && frame->Content() == root;
            },
            "the mini-game", engine::Seconds(15));
        return root;
    }

    void OpenFromFooter(engine::Journey& j) {
        j.WaitUntil([] { return FooterText() == Bg::M().Get<MiniGameConfig>()->minigameName; },
                    "the plan on the footer button");
        // The button takes taps on its icon; its label below lets them through.
        const auto icon = Bg::V().lobby()->FindDescendant("Minigame")->Find("Icon");
        j.TapAt(j.ScreenCentre(*icon));
    }

    /// A player of `level` whose login messages carry `events`, waiting in the lobby.
    engine::Journey& StartWithLoginEvents(std::string name, int level, engine::Json events) {
        const auto id = SetUpReturningPlayer(name, level, "Digger");
        bool loginEvent = false;
        for (const auto& [eventId, event] : events.Members()) {
            server->QueueImsEvent(id, eventId, event);
            loginEvent = loginEvent || eventId == "1";
        }
        Start(std::move(name));
        // The login's own messages replace the lobby's, the missions' banner among them.
        if (loginEvent)
            journey->ExpectError("[MissionController.GetIMSInteractionZone] [L10 IMSInteractionZone]");
        WaitForLobby();
        return *journey;
    }

    /// Pays the entry from the narrator's start button once its last prompt shows.
    void Enter(engine::Journey& j) {
        j.Tap("Tap");
        j.WaitFor("START");
        j.Tap("START");
        j.WaitUntil([] { return Model().State == "I"; }, "the paid entry");
    }

    /// Waits until the collect screen is open under `root`, and a moment more for its clips to settle.
    static void WaitForTheCollectScreen(engine::Journey& j, const engine::Ref<engine::Node>& root) {
        j.WaitUntil(
            [&root] {
                auto collect = root->GetComponentInChildren<MiniGameCollectView>();
                return collect && collect->IsOpen();
            },
            "the collect screen", engine::Seconds(15));
        j.Wait(engine::Seconds(0.5));
    }

    /// Leaves the game with goods at stake through the claim prompt's "collect now", and collects them.
    void CollectAtStake(engine::Journey& j, const engine::Ref<engine::Node>& root) {
        j.Tap("Close");
        j.WaitFor("COLLECT NOW");
        j.Tap("COLLECT NOW");
        WaitForTheCollectScreen(j, root);
        const auto crown = root->FindDescendant("crown");
        EXPECT_FALSE(crown && crown->ActiveInHierarchy()) << "only the last stage crowns the collect";
    }

    /// The mini-game's requests ("NB" and "NC") that went out after the log's first `from` lines.
    std::vector<std::string> GameRequestsSince(std::size_t from) const {
        std::vector<std::string> sent;
        const auto lines = journey->LogLines();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].contains("SEND ") && (lines[i].contains("code=NB,") || lines[i].contains("code=NC,")))
                sent.push_back(lines[i].substr(lines[i].find("code=")));
        return sent;
    }

    /// A card pack's flight from the game, and the packs header it aims for while it lasts.
    struct PackFlight {
        bool seen = false;
        bool landed = false;
        glm::vec3 last{0};
        std::optional<glm::vec3> header;
    };
    static void FollowPackFlight(PackFlight& flight) {
        if (const auto header = OpenPacksHeader(Bg::C().cometEffects))
            flight.header = header->Position();
        const auto overlay = Bg::V().OverlayCanvas;
        const auto flying = overlay ? overlay->GetComponentInChildren<PackRecieveView>() : nullptr;
        if (flying) {
            flight.seen = true;
            flight.last = flying->GetNode()->WorldPosition();
        } else if (flight.seen) {
            flight.landed = true;
        }
    }

    /// A coin's or a gem's flight from the collect screen: where it was last seen, and how long it was in the air.
    struct CurrencyFlight {
        std::string name;
        std::optional<engine::Seconds> tookOff;
        std::optional<engine::Seconds> gone;
        glm::vec2 last{0};
    };
    static void FollowCurrencyFlight(CurrencyFlight& flight) {
        const auto overlay = Bg::V().OverlayCanvas;
        const auto flying = overlay ? overlay->FindDescendant(flight.name) : engine::Ref<engine::Node>{};
        const auto now = engine::Time::Realtime();
        if (flying) {
            flight.tookOff = flight.tookOff.value_or(now);
            flight.last = flying->GetComponent<engine::RectTransform>()->WorldRect().Center();
        } else if (flight.tookOff && !flight.gone) {
            flight.gone = now;
        }
    }
    static glm::vec2 Centre(const engine::Ref<engine::Node>& node) {
        return node->GetComponent<engine::RectTransform>()->WorldRect().Center();
    }

    /// Whether a node below `root` of that name or text is drawn, with some opacity left.
    static bool VisibleBelow(const engine::Ref<engine::Node>& root, std::string_view nameOrText) {
        bool seen = false;
        for (const auto& layer : engine::ui::CanvasTree::Layers())
            engine::ui::CanvasTree::Walk(
                layer, {.enter = [&](engine::Node& node, const engine::ui::NodeState& state) {
                    if (state.alpha <= 0)
                        return false;
                    bool below = false;
                    for (auto up = engine::Ref<engine::Node>::From(node); up; up = up->Parent())
                        below = below || up == root;
                    const auto text = node.GetComponent<engine::ui::Text>();
                    if (below && (node.Name() == nameOrText ||
                                  (text && text->IsActiveAndEnabled() && text->Value() == nameOrText)))
                        seen = true;
                    return true;
                }});
        return seen;
    }

    /// Picks a chest, with `taps` quick taps, and waits until the stage has played out to `state`.
    void Pick(engine::Journey& j, std::string_view box, std::string_view state, int stage, int taps = 1) {
        j.WaitUntil(
            [box, &j] {
                auto row = Rows();
                return row && !row->IsSelecting() && j.FindVisible(box) && Model().State == "I";
            },
            "the chests", engine::Seconds(15));
        j.Wait(engine::Seconds(0.6));
        for (int tap = 0; tap < taps; ++tap)
            j.Tap(box);
        j.WaitUntil([state, stage] { return Model().State == state && Model().CurrentStage == stage; },
                    "the stage's outcome", engine::Seconds(20));
    }
};

TEST_F(MiniGameJourneyTest, ATicketPlanIsEnteredPlayedThroughASkullAndARevivalAndCollected) {
    auto& j = StartAtLevel("minigame_ticket", 10);
    // The footer button wears the picture of the game's message zone.
    j.WaitUntil(
        [] {
            const auto button = Bg::V().lobby()->FindDescendant("Minigame");
            const auto picture = button ? button->FindDescendant("Picture") : engine::Ref<engine::Node>{};
            const auto image = picture ? picture->GetComponent<BgIMSImage>() : engine::Ref<BgIMSImage>{};
            return image && image->Zone() && image->Zone()->location == "L7";
        },
        "the mini-game's zone picture");
    j.Picture("minigame_footer");
    EXPECT_TRUE(FooterPart("Icon/New")->ActiveSelf()) << "the plan began a day ago";
    EXPECT_TRUE(FooterPart("Icon/Badge")->ActiveSelf()) << "ready to play";
    OpenFromFooter(j);
    EXPECT_FALSE(FooterPressable()) << "a press greys the button";
    EXPECT_GE(LinesWith("[MiniGameLoading] Showing loading popup for mini game"), 1u);
    auto root = WaitForGame(j);
    EXPECT_EQ(Model().State, "P");
    ASSERT_EQ(Model().Assistant.size(), 2u);

    // The first prompt says its piece; a tap brings the second, and with it the start button and the ticket fee.
    EXPECT_FALSE(j.FindVisible("START")) << "the start waits for the last prompt";
    j.Tap("Tap");
    j.WaitFor("START");
    EXPECT_TRUE(root->Find("Narrator/Content/Bubble/Start/Fee/Ticket")->ActiveSelf());
    j.Picture("minigame_entry");
    j.Tap("START");
    j.WaitUntil([] { return Model().State == "I"; }, "the paid entry");
    EXPECT_EQ(Model().MainCurrency.balance, 0) << "the ticket paid the entry";

    // Coins, then the skull, a free revival, a skip of one stage, win-all and the last stage's coins.
    // A double tap picks once: one play goes out, and the avatar moves on one stage.
    Pick(j, "Box2", "I", 1, 2);
    EXPECT_EQ(LinesWith("Trying to invoke command NC"), 0u);
    EXPECT_EQ(Model().TierGoods.Goods.size(), 1u);
    Pick(j, "Box1", "D", 1);
    j.WaitFor("REVIVE");
    EXPECT_EQ(root->Find("GameOver/WithGoods/Price/Amount")->GetComponent<engine::ui::Text>()->Value(), "FREE");
    j.Picture("minigame_game_over");
    j.Tap("REVIVE");
    j.WaitUntil([] { return Model().State == "I" && Model().RevivesLeft == 1; }, "the revival");
    Pick(j, "Box3", "I", 3);
    Pick(j, "Box1", "I", 4);
    EXPECT_TRUE(Model().TierGoods.HasGoodOfType("G")) << "win-all adds every chest's goods";
    EXPECT_EQ(GoodCoinsExtensions::GetGoodsCoinsValue(Model().TierGoods), 1500);
    Pick(j, "Box2", "C", 4);
    WaitForTheCollectScreen(j, root);
    EXPECT_TRUE(root->FindDescendant("crown")->ActiveInHierarchy());
    j.Picture("minigame_collect");

    // The game covers the lobby's counters: the coins land on the balance header that slides in over the game, the
    // gems on the game's own gem counter, and neither stays in the sky once it has landed.
    const auto balance = Bg::M().player->balance();
    CurrencyFlight coin{.name = "FlyingCoin"};
    CurrencyFlight gem{.name = "FlyingGem"};
    j.Tap("COLLECT");
    j.WaitUntil(
        [&coin, &gem] {
            FollowCurrencyFlight(coin);
            FollowCurrencyFlight(gem);
            return coin.gone && gem.gone;
        },
        "the coins' and the gems' flights", engine::Seconds(10));
    const auto header = Bg::C().cometEffects->MiniHeader();
    ASSERT_TRUE(header->IsOpen()) << "the balance header shows over the game";
    const auto headerCoin = Centre(header->GetNode()->Find("Slider/Coin"));
    EXPECT_NEAR(coin.last.x, headerCoin.x, 3.0F);
    EXPECT_NEAR(coin.last.y, headerCoin.y, 3.0F);
    const auto gemIcon = Centre(root->Find("TopBar/Gems/Icon"));
    EXPECT_NEAR(gem.last.x, gemIcon.x, 3.0F);
    EXPECT_NEAR(gem.last.y, gemIcon.y, 3.0F);
    for (const auto& flight : {coin, gem})
        EXPECT_LT((*flight.gone - *flight.tookOff).count(), 1.5) << flight.name << " hung about after landing";
    j.Picture("minigame_collected_goods_landed");
    j.WaitUntil([] { return Model().State == "P"; }, "the next tier", engine::Seconds(10));
    EXPECT_GT(Bg::M().player->balance(), balance) << "the coins were credited";

    // Nothing at stake: the close button closes the game at once; a second opening downloads nothing.
    j.Tap("Close");
    j.WaitUntil([] { return !MiniGamesController::Instance()->MiniGamePopupRef(); }, "the game to close");
    j.Wait(engine::Seconds(1.2));
    const auto downloads =
        LinesWith("Requesting JSON file from:") + LinesWith("Asset bundle minigames/minigame_1 loaded");
    OpenFromFooter(j);
    WaitForGame(j);
    EXPECT_EQ(LinesWith("Requesting JSON file from:") + LinesWith("Asset bundle minigames/minigame_1 loaded"),
              downloads)
        << "the game and its texts are kept from the first opening";

    // No ticket is left and the gems won do not cover the gem fee: the offer is asked for with what is missing.
    j.Tap("Tap");
    j.WaitFor("START");
    EXPECT_TRUE(WaitForGame(j)->Find("Narrator/Content/Bubble/Start/Fee/Gem")->ActiveSelf());
    j.Tap("START");
    j.WaitUntil([this] { return LinesWith("Sandbox: the mini-game misses 10 gems") == 1; }, "the offer's request");
    j.CheckLog();
}

TEST_F(MiniGameJourneyTest, ALobbyPlanCountsItsCoolDownDownAndThenEntersForFree) {
    server->Get<sandbox::MiniGameService>().SetPlan(sandbox::MiniGameService::Plan::Lobby);
    auto& j = StartAtLevel("minigame_lobby", 10);
    OpenFromFooter(j);
    auto root = WaitForGame(j);
    EXPECT_EQ(Model().State, "L");
    const auto timer = root->Find("Narrator/Content/Bubble/Timer")->GetComponent<engine::ui::Text>();
    j.WaitUntil([&timer] { return timer->GetNode()->ActiveSelf() && timer->Value().starts_with("00:01:"); },
                "the cool-down's countdown");
    EXPECT_TRUE(root->Find("Narrator/Content/Bubble/Start/Fee/Gem")->ActiveSelf()) << "gems skip the cool-down";
    // The button looks at the plan again a second after its press, by when the progress has named the cool-down.
    j.Wait(engine::Seconds(1.2));
    EXPECT_FALSE(FooterPart("Icon/Badge")->ActiveSelf()) << "no indicator in a cool-down";
    j.WaitUntil([] { return Model().State == "P"; }, "the end of the cool-down", engine::Seconds(100));
    j.WaitUntil([] { return FooterPart("Icon/Badge")->ActiveSelf(); }, "the indicator back at the cool-down's end");
    j.Tap("Tap");
    j.WaitFor("START");
    j.Tap("START");
    j.WaitUntil([] { return Model().State == "I"; }, "the free entry");
    j.CheckLog();
}

TEST_F(MiniGameJourneyTest, ALobbyPlansCoolDownOutlastsANewLoginAndALevelUpWithItsReminder) {
    server->Get<sandbox::MiniGameService>().SetPlan(sandbox::MiniGameService::Plan::Lobby);
    auto& j = StartAtLevel("minigame_cool_down_login", 10);
    const auto reminders = [] {
        return std::ranges::count_if(Platform().notifications->Scheduled(), [](const ScheduledNotification& each) {
            return each.notification.message == ZuvivaMiniGameController::COOLDOWN_END_TEXT;
        });
    };
    const auto plansAfter = [this, &j](std::size_t plans, std::string_view why) {
        j.WaitUntil([this, plans] { return LinesWith("Receive: MiniGameGetActivePlansCommand") > plans; }, why,
                    engine::Seconds(60));
        j.Wait(engine::Seconds(0.5));
    };
    j.WaitUntil([] { return FooterText() == Bg::M().Get<MiniGameConfig>()->minigameName; },
                "the plan on the footer button");
    EXPECT_TRUE(Model().IsInCoolDown()) << "the plan names the cool-down";
    EXPECT_FALSE(FooterPart("Icon/Badge")->ActiveSelf()) << "no indicator in a cool-down";
    EXPECT_EQ(reminders(), 1);

    // Each new look at the plan keeps the cool-down, its quiet button and its reminder.
    auto plans = LinesWith("Receive: MiniGameGetActivePlansCommand");
    Bg::C().RestartApp();
    plansAfter(plans, "the plan after a new login");
    WaitForLobby();
    EXPECT_TRUE(Model().IsInCoolDown());
    EXPECT_FALSE(FooterPart("Icon/Badge")->ActiveSelf()) << "a login inside the cool-down";
    EXPECT_EQ(reminders(), 1);
    plans = LinesWith("Receive: MiniGameGetActivePlansCommand");
    ASSERT_TRUE(server->PushLevelUp(AccountId(), 11));
    plansAfter(plans, "the plan after a level-up");
    EXPECT_TRUE(Model().IsInCoolDown());
    EXPECT_FALSE(FooterPart("Icon/Badge")->ActiveSelf()) << "a level-up inside the cool-down";
    EXPECT_EQ(reminders(), 1);

    j.WaitUntil([] { return FooterPart("Icon/Badge")->ActiveSelf(); }, "the indicator at the cool-down's end",
                engine::Seconds(100));
    j.CheckLog();
}

TEST_F(MiniGameJourneyTest, AnEntryRefusedInTheCoolDownAsksForTheMissingGemsBesideTheBalance) {
    server->Get<sandbox::MiniGameService>().SetPlan(sandbox::MiniGameService::Plan::Lobby);
    auto& j = SandboxJourney::StartAtLevel("minigame_cool_down_fee", 10, "Digger",
                                           [this](std::int64_t id) { server->SetGoods(id, "G", 12); });
    OpenFromFooter(j);
    auto root = WaitForGame(j);
    j.WaitFor("START");
    const auto text = [&root](std::string_view path) {
        return root->Find(path)->GetComponent<engine::ui::Text>()->Value();
    };
    EXPECT_EQ(text("Narrator/Content/Bubble/Start/Fee/Gem/Amount"), "30") << "the cool-down's gem fee";
    EXPECT_EQ(text("TopBar/Gems/Amount"), "12") << "the balance the fee is paid from";
    EXPECT_EQ(Model().SecondaryItemCurrency.balance, Bg::M().player->DisplayedGemsBalance)
        << "the game and the lobby's header show one balance";
    j.Picture("minigame_cool_down_fee");
    j.Tap("START");
    j.WaitUntil([this] { return LinesWith("Sandbox: the mini-game misses 18 gems") == 1; }, "the offer's request");
    EXPECT_EQ(Model().State, "L") << "nothing was paid";
    j.CheckLog();
}

TEST_F(MiniGameJourneyTest, AnEndedPlansButtonTakesNoPressAndAPressAnsweredAfterTheEndSaysSo) {
    auto& j = StartAtLevel("minigame_end_in_lobby", 10);
    const auto endIn = [this, &j](std::int64_t seconds) {
        server->Get<sandbox::MiniGameService>().SetEnd(seconds);
        Bg::C().Find<ZuvivaMiniGameController>()->TryFetchMiniGameData();
        j.WaitUntil(
            [seconds] { return Model().EndDate <= MiniGamesController::GetCurrentUnixTimestamp() + seconds + 1; },
            "the plan's new end");
        j.WaitUntil([] { return FooterPressable(); }, "the pressable button");
    };
    // No game is open: the button itself stops taking presses at the plan's end. (The lobby's own read of the gems
    // held may have asked for the game's data before.)
    endIn(20);
    const auto asked = LinesWith("code=NB,");
    j.WaitUntil([] { return !FooterPressable(); }, "the ended plan's button", engine::Seconds(40));
    EXPECT_GE(MiniGamesController::GetCurrentUnixTimestamp(), Model().EndDate);
    EXPECT_EQ(LinesWith("code=NB,"), asked) << "the button watched the end itself";

    // A press just before the end whose answer comes after it: the player is told, and nothing opens.
    server->Get<sandbox::MiniGameService>().SetEnd(std::nullopt);
    Bg::C().Find<ZuvivaMiniGameController>()->TryFetchMiniGameData();
    j.WaitUntil([] { return FooterPressable(); }, "the plan's return");
    j.Wait(engine::Seconds(0.5));
    endIn(2);
    server->SetFault("NB", {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::seconds{4}, .times = 1});
    OpenFromFooter(j);
    j.WaitFor(std::string(MiniGamesController::EXPIRATION_MESSAGE), engine::Seconds(20));
    EXPECT_FALSE(MiniGamesController::Instance()->MiniGamePopupRef()) << "the ended plan opened nothing";
    j.Wait(engine::Seconds(0.5));
    j.Picture("minigame_expired_press");
    j.Tap("OK");
    j.Wait(engine::Seconds(1.2));
    EXPECT_FALSE(FooterPressable());
    j.CheckLog();
}

TEST_F(MiniGameJourneyTest, APlanThatEndsWhileTheGameIsOpenClosesItWithTheExpiryMessage) {
    auto& j = StartAtLevel("minigame_expiry", 10);
    // The plan now ends in two minutes; the lobby's next look for its features tells the app.
    server->Get<sandbox::MiniGameService>().SetEnd(120);
    Bg::C().Find<ZuvivaMiniGameController>()->TryFetchMiniGameData();
    j.WaitUntil([] { return Model().EndDate < MiniGamesController::GetCurrentUnixTimestamp() + 200; },
                "the plan's new end");
    OpenFromFooter(j);
    WaitForGame(j);
    // Nothing moves in the open game while its plan runs out: the two minutes pass in frames of up to a second.
    j.SetQuietStep(engine::Seconds(1));
    j.WaitFor(std::string(MiniGamesController::EXPIRATION_MESSAGE), engine::Seconds(150));
    j.SetQuietStep(testing::QUIET_STEP);
    EXPECT_FALSE(MiniGamesController::Instance()->MiniGamePopupRef()) << "the game closed";
    j.Wait(engine::Seconds(1.2));
    EXPECT_FALSE(FooterPressable()) << "an ended plan's button takes no press";
    j.Wait(engine::Seconds(0.5));
    j.Picture("minigame_expired");
    j.Tap("OK");

    // The plan runs again, and the lobby's next look for its features brings it back: the game opens as before.
    server->Get<sandbox::MiniGameService>().SetEnd(std::nullopt);
    Bg::C().Find<ZuvivaMiniGameController>()->TryFetchMiniGameData();
    j.WaitUntil([] { return !MiniGamesController::Instance()->IsExpired(); }, "the plan's return");
    j.Wait(engine::Seconds(1.2));
    OpenFromFooter(j);
    WaitForGame(j);
    EXPECT_EQ(Model().State, "P");
    j.CheckLog();
}

TEST_F(MiniGameJourneyTest, LoginMessagesOpenTheGameHoldingTheirQueueAndThenItsRules) {
    // Event 1 opens the game at login; event 30 stands for a later message that opens the rules.
    auto& j = StartWithLoginEvents("minigame_messages", 10, engine::Json::Parse(R"({
        "1": {"des": [{"id": 46, "wet": 1, "vas": [], "iZs": []}], "iZMp": {}},
        "30": {"des": [{"id": 49, "wet": 1, "vas": [], "iZs": []}], "iZMp": {}}})"));
    WaitForGame(j);
    const auto handler = std::dynamic_pointer_cast<BgIMSHandler>(Bg::C().ims->imsHandler());
    ASSERT_TRUE(handler);
    const auto queue = handler->EditSetup().commandQueue;
    ASSERT_TRUE(queue);
    EXPECT_TRUE(queue->IsExecutingCommand()) << "the messages wait while the game is open";
    j.Wait(engine::Seconds(1));
    j.Tap("Close");
    j.WaitUntil([] { return !MiniGamesController::Instance()->MiniGamePopupRef(); }, "the game to close");
    j.WaitUntil([&queue] { return !queue->IsExecutingCommand(); }, "the messages to go on");

    // With the game closed, the rules open behind the loading overlay, on their first page.
    ASSERT_TRUE(Bg::C().ims->TriggerEvent(30, false));
    j.WaitUntil(
        [] {
            auto popup = MiniGamesController::Instance()->MiniGamePopupRef();
            auto root = popup ? popup->Content() : engine::Ref<engine::Node>{};
            auto info = root ? root->GetComponentInChildren<MiniGameInfoView>(true) : nullptr;
            return info && info->IsOpen();
        },
        "the rules", engine::Seconds(15));
    auto info =
        MiniGamesController::Instance()->MiniGamePopupRef()->Content()->GetComponentInChildren<MiniGameInfoView>(true);
    EXPECT_EQ(info->currentPage(), 0);
    j.Wait(engine::Seconds(0.5));
    j.Picture("minigame_rules");
    j.CheckLog();
}

TEST_F(MiniGameJourneyTest, AClaimAtStakeCollectsWithoutTheCrownAndTicketsStopAtTheCap) {
    auto& j = StartAtLevel("minigame_cap", 10);
    server->SetGoods(AccountId(), "G", 100);
    OpenFromFooter(j);
    auto root = WaitForGame(j);
    Enter(j);
    Pick(j, "Box2", "I", 1);
    const auto balance = Bg::M().player->balance();
    CollectAtStake(j, root);
    j.Picture("minigame_collect_at_stake");
    j.Tap("COLLECT");
    j.WaitUntil([] { return Model().State == "P"; }, "the next tier", engine::Seconds(10));
    EXPECT_EQ(Bg::M().player->balance(), balance + 500) << "the coins at stake were credited";
    EXPECT_FALSE(root->FindDescendant("Flag")->ActiveInHierarchy()) << "the fresh tier has passed no stage";

    // The next tier is paid with gems; its first chest holds more tickets than the cap lets the player keep.
    Enter(j);
    EXPECT_EQ(Model().SecondaryItemCurrency.balance, 70);
    Pick(j, "Box1", "I", 1);
    CollectAtStake(j, root);
    // Six tickets are at stake with none held: the goods to collect offer the five that the cap lets the player keep.
    const auto collect = root->GetComponentInChildren<MiniGameCollectView>();
    const auto goods = collect->GetNode()->GetComponentsInChildren<QuorvaleGoodView>();
    const auto ticket = std::ranges::find_if(goods, [](const auto& good) { return good->GoodTypeCode() == "T"; });
    ASSERT_NE(ticket, goods.end());
    EXPECT_EQ((*ticket)->GetNode()->Find("Ticket/Quantity")->GetComponent<engine::ui::Text>()->Value(), "X5");
    j.Tap("COLLECT");
    const auto notice = root->FindDescendant("Notice");
    ASSERT_TRUE(notice);
    j.WaitUntil([] { return Model().MainCurrency.balance == Model().MainCurrencyMaxCapacity; }, "the full tickets");
    EXPECT_TRUE(notice->ActiveSelf()) << "reaching the cap pops the notice";
    j.WaitUntil([] { return Model().State == "P"; }, "the next tier", engine::Seconds(10));
    EXPECT_EQ(Model().MainCurrency.balance, 5);
    j.Wait(engine::Seconds(0.5));
    j.Picture("minigame_tickets_full");
    // A tap anywhere takes the notice away; the progress at the cap does not bring it back.
    j.TapAt(j.ScreenCentre(*root) + glm::vec2(0, 150));
    EXPECT_FALSE(notice->ActiveSelf());
    j.CheckLog();
}

TEST_F(MiniGameJourneyTest, CloseAsksWhileAPrizeFliesAndARestartMidGameShowsTheUsedHeartUsed) {
    auto& j = StartAtLevel("minigame_restart", 10);
    OpenFromFooter(j);
    auto root = WaitForGame(j);
    Enter(j);

    // The first chest's coins are still on their way when close is pressed: they are at stake already.
    j.WaitUntil([&j] { return Rows() && !Rows()->IsSelecting() && j.FindVisible("Box2"); }, "the chests",
                engine::Seconds(15));
    j.Wait(engine::Seconds(0.6));
    j.Tap("Box2");
    j.Wait(engine::Seconds(0.3));
    ASSERT_TRUE(Model().TierGoods.Goods.empty()) << "the prize has not landed yet";
    j.Tap("Close");
    j.WaitFor("KEEP PLAYING");
    EXPECT_TRUE(MiniGamesController::Instance()->MiniGamePopupRef()) << "the game stays open";
    j.Tap("KEEP PLAYING");
    j.WaitUntil([] { return Model().CurrentStage == 1 && !Model().TierGoods.Goods.empty(); }, "the next stage",
                engine::Seconds(20));

    // A skull and a free revival use one of the two hearts.
    Pick(j, "Box1", "D", 1);
    j.WaitFor("REVIVE");
    j.Tap("REVIVE");
    j.WaitUntil([] { return Model().State == "I" && Model().RevivesLeft == 1; }, "the revival");
    const auto heart = [](const engine::Ref<engine::Node>& game, int life) {
        return game->Find(fmt::format("TopBar/Lives/Row/Life{}/Heart", life))
            ->GetComponent<engine::ui::Image>()
            ->SpriteName();
    };
    j.Wait(engine::Seconds(1));
    ASSERT_EQ(heart(root, 2), "features/minigames/markers/life_off");

    const auto before = LinesWith("SEND LoginCommand");
    Bg::C().RestartApp();
    j.WaitUntil([&] { return LinesWith("SEND LoginCommand") > before; }, "the login after the restart",
                engine::Seconds(30));
    WaitForLobby();
    OpenFromFooter(j);
    root = WaitForGame(j);
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(Model().RevivesLeft, 1);
    EXPECT_EQ(heart(root, 1), "features/minigames/markers/life");
    EXPECT_EQ(heart(root, 2), "features/minigames/markers/life_off") << "the used heart, before any pick";
    j.Picture("minigame_restarted_hearts");
    j.CheckLog();
}

TEST_F(MiniGameJourneyTest, AMissingBundleOrNarratorFileClosesTheLoadingAndLeavesTheLobbyUsable) {
    auto& j = StartAtLevel("minigame_missing_files", 10);
    struct Case {
        std::string file;
        std::string failure;
        std::vector<std::string> logged;
    };
    for (const auto& [file, failure, logged] : std::vector<Case>{
             {"minigame_1",
              "Failed getting minigame asset bundle. HTTP status 503",
              {"QuorvaleRemoteAssetManager: Error loading http://127.0.0.1:{*}/minigames/minigame_1?c={*}, "
               "request error: HTTP status 503",
               "Cannot find asset bundle file: http://127.0.0.1:{*}/minigames/minigame_1. Error is: HTTP "
               "status 503",
               "[MiniGameLoading] No mini game view template could be loaded"}},
             {"narrator_1.json",
              "[MiniGameLoading] Failed getting minigame assistant text.",
              {"QuorvaleRemoteAssetManager: Error loading "
               "http://127.0.0.1:{*}/minigames/narrator_1.json?c={*}, request error: HTTP status 503",
               "Failed requesting JSON file: \nHTTP status 503"}}}) {
        SCOPED_TRACE(file);
        server->SetFault(file, {.kind = sandbox::Fault::Kind::Refuse});
        j.ExpectError(failure);
        for (const auto& line : logged)
            j.ExpectError(line);
        const auto failed = LinesWith(failure);
        OpenFromFooter(j);
        j.WaitUntil([&] { return LinesWith(failure) == failed + 1; }, "the failed opening", engine::Seconds(30));
        j.WaitUntil([] { return !Bg::C().popups->ActivePopup(); }, "the loading overlay to close");
        EXPECT_FALSE(MiniGamesController::Instance()->MiniGamePopupRef());
        server->ClearFaults();
        j.Wait(engine::Seconds(1.2));
    }

    // The lobby still takes taps: with the files back, the next press opens the game.
    OpenFromFooter(j);
    WaitForGame(j);
    j.CheckLog();
}

TEST_F(MiniGameJourneyTest, QuittingAtASkullSendsTheQuitThenAsksForTheProgress) {
    auto& j = StartAtLevel("minigame_quit", 10);
    OpenFromFooter(j);
    WaitForGame(j);
    Enter(j);
    Pick(j, "Box2", "I", 1);
    Pick(j, "Box1", "D", 1);
    j.WaitFor("QUIT");
    j.Wait(engine::Seconds(0.5));
    const auto mark = journey->LogLines().size();
    j.Tap("QUIT");
    j.WaitUntil([&] { return GameRequestsSince(mark).size() >= 2; }, "the quit and the progress request");
    EXPECT_THAT(GameRequestsSince(mark),
                ::testing::ElementsAre(::testing::HasSubstr("code=NC, params=2,5]"), ::testing::HasSubstr("code=NB,")));
    j.WaitUntil([] { return Model().State == "P"; }, "the tier to start again", engine::Seconds(10));
    j.CheckLog();
}

TEST_F(MiniGameJourneyTest, AMessageOpeningTheGameOverAnotherPopupShowsItWhenThatPopupCloses) {
    // Event 30 stands for a message that opens the game while the player is in the cashier.
    auto& j = StartWithLoginEvents("minigame_over_popup", 10, engine::Json::Parse(R"({
        "30": {"des": [{"id": 46, "wet": 1, "vas": [], "iZs": []}], "iZMp": {}}})"));
    auto cashier = OpenCashierFromTheLobby(j);
    ASSERT_TRUE(Bg::C().ims->TriggerEvent(30, false));
    // The game loads behind the cashier; once it is ready, its loading overlay leaves and the cashier stays.
    j.WaitUntil([] { return bool(MiniGamesController::Instance()->MiniGamePopupRef()); }, "the game to load",
                engine::Seconds(15));
    j.Wait(engine::Seconds(0.5));
    ASSERT_TRUE(cashier) << "the loading's end closes the loading only";
    EXPECT_EQ(Bg::C().popups->ActivePopup().As<BgImsCashierPopup>(), cashier);

    j.Tap("Close");
    j.WaitUntil([&cashier] { return !cashier; }, "the cashier to close");
    WaitForGame(j);
    EXPECT_EQ(Model().State, "P");
    j.CheckLog();
}

TEST_F(MiniGameJourneyTest, ACollectedPackFliesToTheAlbumsPacksHeaderOverTheGame) {
    server->Get<sandbox::MiniGameService>().SetPackPrize(true);
    auto& j = StartAtLevel("minigame_pack", 10);
    OpenFromFooter(j);
    auto root = WaitForGame(j);
    Enter(j);
    Pick(j, "Box2", "I", 1);
    EXPECT_TRUE(Model().TierGoods.HasGoodOfType("K")) << "the first chest holds a pack";
    CollectAtStake(j, root);

    const auto album = Bg::C().Find<BgCollectiblesController>()->controller()->albumModel();
    ASSERT_TRUE(album);
    const int packsBefore = album->regularPacksCount();

    // The game's popup covers the footer's album button, which then takes no goods: the album's packs header
    // slides in for the pack instead.
    PackFlight flight;
    const auto collectPack = root->GetComponentInChildren<MiniGameCollectView>()
                                 ->GetNode()
                                 ->GetComponentInChildren<QuorvaleGoodCollectiblePackView>();
    ASSERT_TRUE(collectPack);
    EXPECT_TRUE(VisibleBelow(collectPack->GetNode(), "3")) << "the pack shows its three cards";
    j.Tap("COLLECT");
    // Its view on the collect screen fades whole as the pack takes off: no card count is left behind on its own.
    j.Wait(engine::Seconds(0.6));
    EXPECT_FALSE(VisibleBelow(collectPack->GetNode(), "3")) << "the pack's card count stayed after the pack";
    j.WaitUntil(
        [&flight] {
            FollowPackFlight(flight);
            return flight.landed;
        },
        "the pack's flight", engine::Seconds(10));
    ASSERT_TRUE(flight.header) << "the packs header came";
    EXPECT_NEAR(flight.last.x, flight.header->x, 2.0F);
    EXPECT_NEAR(flight.last.y, flight.header->y, 2.0F);
    j.WaitUntil([] { return Model().State == "P"; }, "the next tier", engine::Seconds(10));
    // The pack is the album's now, here as on the server, whose album data follows.
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(album->regularPacksCount(), packsBefore + 1);
    j.CheckLog();
}

} // namespace
} // namespace zuviva
