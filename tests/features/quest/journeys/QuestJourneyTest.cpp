#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"
#include "tests/support/MatchPlayer.h"

#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/saga/QuestInfoPopups.h"
#include "features/quest/tile/TileQuestMachine.h"
#include "features/quest/tile/TileQuestPopup.h"
#include "features/quest/views/InGameQuestViews.h"
#include "features/quest/views/QuestBoostViews.h"
#include "features/quest/views/QuestEndGameView.h"
#include "features/quest/views/QuestLobbyBannerView.h"
#include "lobby/screen/LobbyTableView.h"
#include "sandbox/Sandbox.h"
#include "sandbox/quest/QuestService.h"
#include "services/profile/PlayerProfilePopup.h"
#include "tests/support/Journey.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

namespace zuviva {
namespace {

/// The tile quest in the whole app against the sandbox: the lobby banner, the boosted tables and a match's points.
class QuestJourneyTest : public testing::SandboxJourney {
protected:
    template <typename T>
    static bool AnyShown() {
        for (const auto& found : engine::Scene::FindComponents<T>())
            if (found && found->GetNode()->ActiveInHierarchy())
                return true;
        return false;
    }
    static std::shared_ptr<QuestModel> Quest() {
        return Bg::C().Find<DiceQuestController>() ? Bg::C().Find<DiceQuestController>()->GetCurrentQuest() : nullptr;
    }
};

TEST_F(QuestJourneyTest, TheQuestUnlocksAtLevelFiveAndAMatchAtABoostedTableFillsItsBar) {
    auto& j = Start("quest");
    WaitForLobby();
    j.WaitFor("Unlock at lvl 5");
    EXPECT_FALSE(AnyShown<TableQuestObjectsView>()) << "no boosts below the quest's level";

    // The login past the quest's level brings the quest and its boosts, unasked.
    ASSERT_TRUE(server->SetProgress(AccountId(), 5, 0));
    Bg::C().RestartApp();
    j.RunFrames(2);
    WaitForLobby();
    j.WaitFor("Tile Factory");
    j.WaitUntil([] { return AnyShown<TableQuestObjectsView>(); }, "the boosted tables");
    j.Picture("lobby");
    // The quest's own tables carry the third bag: circle, wings, three stars and strip. The other 100-coin tables
    // carry the first, without wings; a locked table carries nothing.
    int third = 0;
    for (const auto& table : engine::Scene::FindComponents<LobbyTableView>()) {
        const auto node = table ? table->GetNode().Lock() : nullptr;
        if (!node || !node->ActiveInHierarchy() || !table->TableData())
            continue;
        const auto& data = *table->TableData();
        const auto objects = node->FindDescendant(LobbyTableView::TOP_MARK);
        const bool questTable =
            std::ranges::find(sandbox::QuestService::Tables, data.id) != std::end(sandbox::QuestService::Tables);
        const bool boosted = data.lockMode() != LockMode::LOCKED && (questTable || data.bet == 100);
        ASSERT_EQ(objects->ActiveSelf(), boosted) << "table " << data.id;
        if (!boosted)
            continue;
        const auto circle = objects->FindDescendant("Circle");
        const auto shown = [&circle](std::string_view name) { return circle->FindDescendant(name)->ActiveSelf(); };
        EXPECT_TRUE(circle->ActiveInHierarchy()) << "table " << data.id;
        EXPECT_EQ(shown("Wings"), questTable) << "table " << data.id;
        EXPECT_EQ(shown("Stars3"), questTable) << "table " << data.id;
        EXPECT_EQ(shown("Stars1"), !questTable) << "table " << data.id;
        EXPECT_TRUE(objects->FindDescendant("Strip")->ActiveInHierarchy()) << "table " << data.id;
        third += questTable ? 1 : 0;
    }
    EXPECT_GT(third, 0);

    // The first table's bet carries a boost: its rounds bring points, which the match's bar shows.
    j.Tap("PLAY");
    j.WaitUntil([] { return Bg::V().CurrentState() == BgViewState::Game; }, "the match", engine::Seconds(60));
    j.WaitUntil([] { return AnyShown<InGameQuestBoostView>(); }, "the quest's bar", engine::Seconds(30));
    const auto quest = Quest();
    ASSERT_TRUE(quest);
    const auto before = quest->currentQuestPoints;
    const auto start = engine::Time::Realtime();
    while (quest->currentQuestPoints == before && !harness::MatchOver() &&
           engine::Time::Realtime() - start < engine::Seconds(600))
        if (harness::PlayOneStep(j) == harness::MatchStep::Nothing)
            harness::LookAgainShortly(j);
    EXPECT_GT(quest->currentQuestPoints, before) << "a round's points";
    j.Wait(engine::Seconds(3));
    j.Picture("match");
}

TEST_F(QuestJourneyTest, TheLevelUpThatUnlocksTheQuestAsksForItsDataAndTheBannerNamesIt) {
    auto& j = Start("quest_level_up");
    WaitForLobby();
    // Five points short of level 5, which a lost match brings.
    ASSERT_TRUE(server->SetProgress(AccountId(), 4, 55));
    Bg::C().RestartApp();
    j.RunFrames(2);
    WaitForLobby();
    j.WaitFor("Unlock at lvl 5");
    const auto sends = [&j](std::string_view code) {
        std::vector<std::size_t> at;
        const auto lines = j.LogLines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].contains("SEND") && lines[i].contains("code=" + std::string(code) + ","))
                at.push_back(i);
        return at;
    };
    const auto questsBefore = sends("D1").size();
    const auto boostsBefore = sends("D6").size();

    j.Tap("PLAY");
    j.WaitUntil([] { return Bg::V().CurrentState() == BgViewState::Game; }, "the match", engine::Seconds(60));
    Bg::C().game->ExitGame();
    j.WaitFor("YOU LOSE", engine::Seconds(60));
    // From the level-up on, the banner waits for the quest the level-up asked for: it never reads "Coming Soon".
    bool comingSoon = false;
    const auto watching = [&j, &comingSoon](std::function<bool()> condition) {
        return [&j, &comingSoon, condition = std::move(condition)] {
            comingSoon = comingSoon || j.FindVisible("Coming Soon");
            return condition();
        };
    };
    const auto watchFor = [&j, &comingSoon](engine::Seconds duration) {
        for (const auto end = engine::Time::Realtime() + duration; engine::Time::Realtime() < end; j.RunFrames(1))
            comingSoon = comingSoon || j.FindVisible("Coming Soon");
    };
    // The level-up comes over the results; the quest's data come with it, before the lobby shows.
    j.TapAt({640, 360});
    j.WaitUntil(watching([&j] { return static_cast<bool>(j.FindVisible("LEVEL UP!")); }), "the level-up",
                engine::Seconds(10));
    watchFor(engine::Seconds(2));
    j.Tap("Collect");
    j.WaitUntil(watching([] { return !Bg::C().popups->TryGetActivePopup(PopupType::Level_Up); }),
                "the level-up to close", engine::Seconds(10));
    watchFor(engine::Seconds(1));
    j.Tap("Close");
    j.WaitUntil(watching([&j] { return static_cast<bool>(j.FindVisible("Tile Factory")); }), "the quest's banner",
                engine::Seconds(30));
    watchFor(engine::Seconds(3));
    EXPECT_FALSE(comingSoon) << "the banner read \"Coming Soon\" after the unlock";
    EXPECT_EQ(Bg::M().player->level(), 5);
    const auto quests = sends("D1");
    const auto boosts = sends("D6");
    // The results, which already name the quest the app has not heard of yet, may ask for it once more.
    ASSERT_GT(quests.size(), questsBefore) << "the level-up asks for the quest";
    ASSERT_EQ(boosts.size(), boostsBefore + 1) << "and for its boosts";
    EXPECT_LT(quests[questsBefore], boosts[boostsBefore]) << "the quest first";
    EXPECT_EQ(boosts[boostsBefore], quests[questsBefore] + 1) << "the one after the other";
    j.Picture("unlocked");
}

TEST_F(QuestJourneyTest, AMatchResumedAfterALostLineShowsTheServersPointsOnItsBar) {
    auto& j = Start("quest_reconnect");
    WaitForLobby();
    ASSERT_TRUE(server->SetProgress(AccountId(), 5, 0));
    Bg::C().RestartApp();
    j.RunFrames(2);
    WaitForLobby();
    j.WaitFor("Tile Factory");
    j.Tap("PLAY");
    j.WaitUntil([] { return Bg::V().CurrentState() == BgViewState::Game; }, "the match", engine::Seconds(60));
    j.WaitUntil([] { return AnyShown<InGameQuestBoostView>(); }, "the quest's bar", engine::Seconds(30));

    // While the line is down the server counts points that the app never hears of: stage 2, 80 of its 150.
    const auto player = AccountId();
    server->Drop(player, std::chrono::seconds(2));
    server->Get<sandbox::QuestService>().SetPoints(player, 180);
    j.WaitUntil([] { return app_popups::IsDisconnectShown(); }, "the disconnect popup", engine::Seconds(10));
    j.WaitUntil([] { return Bg::V().HasGame() && !app_popups::IsDisconnectShown(); }, "the match to come back",
                engine::Seconds(60));
    const auto bar = [] {
        for (const auto& found : engine::Scene::FindComponents<InGameQuestBoostView>())
            if (found && found->GetNode()->ActiveInHierarchy())
                return found;
        return engine::Ref<InGameQuestBoostView>{};
    };
    const auto shows = [&bar](std::string_view name) {
        const auto shown = bar();
        return shown ? shown->GetNode()->FindDescendant(name) : engine::Ref<engine::Node>{};
    };
    j.WaitUntil(
        [&] {
            const auto fill = shows("Fill");
            const auto stage = shows("Stage");
            return fill && stage && stage->GetComponent<engine::ui::Text>()->Value() == "2" &&
                   std::abs(fill->GetComponent<engine::ui::Image>()->FillAmount() - 80.0F / 150) < 0.01F;
        },
        "the bar at the server's points", engine::Seconds(20));
    EXPECT_EQ(Quest()->currentQuestPoints, 180);
    j.Picture("resumed");
}

/// The tile quest popup, opened from the lobby banner over a hidden lobby: each completed stage is claimed at the
/// press, a refused claim gives the close button back, and the final claim opens the profile on the new tile skin.
class TileQuestPopupJourneyTest : public QuestJourneyTest {
protected:
    static engine::Ref<TileQuestPopup> Popup() {
        for (const auto& popup : engine::Scene::FindComponents<TileQuestPopup>())
            if (popup && popup->GetNode()->ActiveInHierarchy() && !popup->IsClosing())
                return popup;
        return {};
    }
    static bool LobbyShown() { return Bg::V().lobby() && Bg::V().lobby()->ActiveInHierarchy(); }
    static int ShownStage() {
        const auto popup = Popup();
        return popup && popup->CurrentStage() ? popup->CurrentStage()->StageNumber : 0;
    }
    static bool CollectOn() {
        const auto popup = Popup();
        return popup && !popup->IsInputLocked() && popup->MachineUI()->Button()->IsInteractable();
    }
    std::int64_t ServerBalance() { return server->FindAccount(AccountId())->balance; }

    /// A player of the quest's level with `points` in it, logged in again so that the lobby's banner names the quest.
    engine::Journey& StartWithQuestPoints(std::string name, std::int64_t points) {
        auto& j = Start(std::move(name));
        WaitForLobby();
        EXPECT_TRUE(server->SetProgress(AccountId(), 5, 0));
        server->Get<sandbox::QuestService>().SetPoints(AccountId(), points);
        Bg::C().RestartApp();
        j.RunFrames(2);
        WaitForLobby();
        j.WaitFor("Tile Factory");
        return j;
    }

    void OpenFromBanner(engine::Journey& j) {
        j.Tap("Quest");
        j.WaitUntil([] { return Popup() && !LobbyShown(); }, "the tile quest popup over a hidden lobby",
                    engine::Seconds(20));
    }

    /// Claims the shown stage: the card goes into the press, the prize popup is collected, and the machine moves on.
    void ClaimShownStage(engine::Journey& j) {
        const int stage = ShownStage();
        j.WaitUntil(CollectOn, "the collect button", engine::Seconds(10));
        j.Tap("CLAIM");
        j.WaitUntil([] { return Popup() && Popup()->IsInputLocked(); }, "the claim flow, input locked");
        j.WaitFor("COLLECT", engine::Seconds(20));
        j.Tap("COLLECT");
        j.WaitUntil([stage] { return ShownStage() == stage + 1 && !Popup()->IsInputLocked(); },
                    "the next stage at the press", engine::Seconds(20));
    }
};

TEST_F(TileQuestPopupJourneyTest, EachStageIsClaimedAtThePressAndTheLastOpensTheProfileOnTheNewSkin) {
    // Every stage reached: three prizes wait at the press, and the final one after them.
    auto& j = StartWithQuestPoints("tile_quest_popup", 700);

    // A claim that the server refuses gives the close button back, and nothing else.
    OpenFromBanner(j);
    EXPECT_EQ(ShownStage(), 1);
    j.WaitFor("100%");
    j.Picture("popup");
    const auto before = ServerBalance();
    // The server takes the stages back, so that it refuses the claim the popup still offers.
    server->Get<sandbox::QuestService>().SetPoints(AccountId(), 0);
    j.ExpectError("ClaimGoodsCommand (B4) error --> status id: 1 , feature: 1");
    j.WaitUntil(CollectOn, "the collect button");
    j.Tap("CLAIM");
    const auto closeOn = [] {
        const auto close = Popup() ? Popup()->GetNode()->FindDescendant("Close") : nullptr;
        const auto button = close ? close->GetComponent<engine::ui::Button>() : nullptr;
        return button && button->Interactable();
    };
    j.WaitUntil(closeOn, "the close button after the refusal");
    EXPECT_FALSE(CollectOn()) << "collect stays off until the popup opens again";
    j.Tap("Close");
    j.WaitUntil([] { return !Popup() && LobbyShown(); }, "the lobby back", engine::Seconds(10));
    EXPECT_EQ(ServerBalance(), before) << "a refused claim pays nothing";

    // Opened again with the stages complete once more, the stage claims once and pays once.
    server->Get<sandbox::QuestService>().SetPoints(AccountId(), 700);
    OpenFromBanner(j);
    // The rules come over the popup, and closing them gives the popup back.
    j.WaitUntil(CollectOn, "the collect button");
    j.Tap("Info");
    engine::Ref<QuestInfoPopup> rules;
    j.WaitUntil(
        [&rules] {
            for (const auto& found : engine::Scene::FindComponents<QuestInfoPopup>())
                if (found && found->GetNode()->ActiveInHierarchy() && !found->IsClosing())
                    rules = found;
            return static_cast<bool>(rules);
        },
        "the quest's rules", engine::Seconds(10));
    j.Wait(engine::Seconds(1));
    EXPECT_TRUE(Popup()) << "the popup stays behind its rules";
    j.Picture("rules");
    // The back key closes the rules, the last popup up, and not the quest's popup under them.
    j.Back();
    j.WaitUntil([&rules] { return !rules && Popup() && !LobbyShown() && CollectOn(); },
                "the popup back after its rules", engine::Seconds(10));
    EXPECT_EQ(ShownStage(), 1);
    ClaimShownStage(j);
    j.Wait(engine::Seconds(1));
    j.Picture("after_claim");
    EXPECT_EQ(ServerBalance(), before + 1'000);
    j.WaitUntil([this] { return Bg::M().player->balance() == ServerBalance(); }, "the balance of the server");
    ClaimShownStage(j);
    ClaimShownStage(j);
    j.Picture("last_stage");
    EXPECT_EQ(ServerBalance(), before + 6'000);

    // The final claim: the prize under the quest's own title, then the profile on the tiles with the new skin.
    j.WaitUntil(CollectOn, "the final collect button", engine::Seconds(10));
    j.Tap("CLAIM");
    j.WaitFor("COLLECT", engine::Seconds(20));
    j.Wait(engine::Seconds(1));
    EXPECT_FALSE(Popup()->GetNode()->FindDescendant("Close")->ActiveInHierarchy())
        << "the prize's balance stands where the close button is";
    j.Picture("final_prize");
    j.Tap("COLLECT");
    j.WaitUntil(
        [] {
            for (const auto& profile : engine::Scene::FindComponents<PlayerProfilePopup>())
                if (profile && profile->GetNode()->ActiveInHierarchy())
                    return profile->SelectedTab() == ProfileTab::Tiles;
            return false;
        },
        "the profile on its tiles", engine::Seconds(20));
    EXPECT_FALSE(Popup());
    // The profile stands over the lobby, which the quest's popup gave back.
    EXPECT_TRUE(LobbyShown());
    EXPECT_EQ(Bg::V().lobby()->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0F)
        << "the lobby behind the profile";
    const auto& skins = Bg::M().player->AvailableTileSkins;
    EXPECT_NE(std::ranges::find(skins, sandbox::QuestService::PrizeSkin), skins.end()) << "the quest's tile skin";
    EXPECT_EQ(ServerBalance(), before + 11'000);
    j.Wait(engine::Seconds(1));
    j.Picture("profile");
    // The back key closes the profile, as its close button does, and gives the lobby back.
    j.Back();
    j.WaitUntil(
        [] {
            for (const auto& profile : engine::Scene::FindComponents<PlayerProfilePopup>())
                if (profile && profile->GetNode()->ActiveInHierarchy() && !profile->IsClosing())
                    return false;
            return LobbyShown();
        },
        "the lobby after the back key", engine::Seconds(10));
}

/// A claim whose answer goes with the connection: the popup gives its buttons back, the quest data of the new login
/// show what the server did with the claim, and the next claim plays its flow once.
TEST_F(TileQuestPopupJourneyTest, AClaimWhoseAnswerIsLostGivesThePopupBackAndTheNewLoginsDataMoveItOn) {
    auto& j = StartWithQuestPoints("tile_quest_lost_claim", 700);
    OpenFromBanner(j);
    j.WaitUntil(CollectOn, "the collect button", engine::Seconds(10));
    const auto before = ServerBalance();

    // The server pays the stage, but its answer never comes.
    server->SetFault("B4", sandbox::Fault{.kind = sandbox::Fault::Kind::Refuse, .times = 1});
    j.Tap("CLAIM");
    j.Wait(engine::Seconds(3));
    ASSERT_TRUE(Popup());
    EXPECT_FALSE(CollectOn()) << "the claim waits for its answer";
    EXPECT_EQ(ServerBalance(), before + 1'000);

    // The line goes, and the answer with it: the popup gives its buttons back.
    server->Drop(AccountId(), std::chrono::seconds(2));
    j.WaitUntil([] { return app_popups::IsDisconnectShown(); }, "the disconnect popup", engine::Seconds(10));
    EXPECT_FALSE(Bg::C().Find<DiceQuestController>()->HasPendingClaims());
    j.WaitUntil([] { return !app_popups::IsDisconnectShown(); }, "the line back", engine::Seconds(60));
    // The new login's quest data tell the stage is paid: the open popup moves on to the next.
    j.WaitUntil([] { return Popup() && ShownStage() == 2 && CollectOn(); }, "the next stage, from the new data",
                engine::Seconds(20));
    EXPECT_EQ(Popup()->GetNode()->FindDescendant("Tables")->ChildCount(), 3u) << "the quest's three tables, once";
    j.Picture("after_reconnection");

    // The next claim plays its flow and its prize once.
    int prizes = 0;
    j.WaitUntil(CollectOn, "the collect button");
    j.Tap("CLAIM");
    j.WaitFor("COLLECT", engine::Seconds(20));
    for (const auto& found : engine::Scene::FindComponents<PurchaseSuccessfulPopup>())
        prizes += found && found->GetNode()->ActiveInHierarchy() ? 1 : 0;
    EXPECT_EQ(prizes, 1);
    j.Tap("COLLECT");
    j.WaitUntil([] { return ShownStage() == 3 && CollectOn(); }, "the third stage", engine::Seconds(20));
    EXPECT_EQ(ServerBalance(), before + 3'000);
    // Nothing is left dead: the back key closes the popup and gives the lobby back.
    j.Back();
    j.WaitUntil([] { return !Popup() && LobbyShown(); }, "the lobby after the back key", engine::Seconds(10));
}

/// A match at one of the popup's tables leads back to the popup; a match from the lobby's own tables does not. The
/// results of both show the quest's panel with the quest's own title and the match's boost with its bags.
TEST_F(TileQuestPopupJourneyTest, AMatchAtThePopupsTableBringsThePopupBackAndOneFromTheLobbyDoesNot) {
    auto& j = StartWithQuestPoints("tile_quest_return", 40);

    // Resigns at once, checks the results' quest panel and leaves them.
    const auto resignAndLeave = [&j](std::string picture) {
        j.WaitUntil([] { return Bg::V().CurrentState() == BgViewState::Game; }, "the match", engine::Seconds(60));
        Bg::C().game->ExitGame();
        j.WaitFor("YOU LOSE", engine::Seconds(60));
        engine::Ref<QuestEndGameView> panel;
        j.WaitUntil(
            [&panel] {
                for (const auto& found : engine::Scene::FindComponents<QuestEndGameView>())
                    if (found && found->GetNode()->ActiveInHierarchy())
                        panel = found;
                return static_cast<bool>(panel);
            },
            "the quest's panel among the results", engine::Seconds(10));
        const auto title = panel->GetNode()->FindDescendant("Icon")->GetComponent<engine::ui::Image>();
        j.WaitUntil([&title] { return title->SpriteName().contains(QuestEndGameView::END_GAME_QUEST_TITLE); },
                    "the quest's own title from its in-game bundle", engine::Seconds(10));
        const auto boost = panel->GetNode()->GetComponentInChildren<QuestLobbyBoostIndicator>(true);
        ASSERT_TRUE(boost && boost->GetNode()->ActiveInHierarchy()) << "the match's boost";
        bool bags = false;
        for (const auto& text : boost->GetNode()->GetComponentsInChildren<engine::ui::Text>())
            bags = bags || (text->GetNode()->ActiveInHierarchy() && text->Value() == "1");
        EXPECT_TRUE(bags) << "the boost's counter is the match's one bag";
        j.Wait(engine::Seconds(2));
        j.Picture(std::move(picture));
        j.Tap("Close");
    };

    OpenFromBanner(j);
    engine::Ref<engine::Node> play;
    j.WaitUntil(
        [&play] {
            for (const auto& text :
                 Popup()->GetNode()->FindDescendant("Tables")->GetComponentsInChildren<engine::ui::Text>())
                if (!play && text->GetNode()->ActiveInHierarchy() && text->Value() == "PLAY")
                    play = text->GetNode();
            return static_cast<bool>(play);
        },
        "the quest's tables in its popup", engine::Seconds(10));
    j.Wait(engine::Seconds(1));
    j.TapAt(j.ScreenCentre(*play));
    resignAndLeave("results_from_popup");
    j.WaitUntil([] { return Popup() && !LobbyShown(); }, "the popup again, over the lobby", engine::Seconds(30));
    j.Tap("Close");
    j.WaitUntil([] { return !Popup() && LobbyShown(); }, "the lobby", engine::Seconds(10));

    j.Tap("PLAY");
    resignAndLeave("results_from_lobby");
    j.WaitUntil(LobbyShown, "the lobby after the lobby's match", engine::Seconds(30));
    j.Wait(engine::Seconds(5));
    EXPECT_FALSE(Popup()) << "a match from the lobby that completed nothing leads back to the lobby alone";
}

} // namespace
} // namespace zuviva
