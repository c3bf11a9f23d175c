#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"
#include "tests/support/MatchPlayer.h"

#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/app/Journey.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/controls/Selectable.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/tile/TileQuestMachine.h"
#include "features/quest/tile/TileQuestPopup.h"
#include "features/quest/views/InGameQuestViews.h"
#include "features/quest/views/QuestBoostViews.h"
#include "features/quest/views/QuestLobbyBannerView.h"
#include "sandbox/Sandbox.h"
#include "sandbox/quest/QuestService.h"
#include "services/profile/PlayerProfilePopup.h"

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
    static std::shared_ptr<QuestModel> Quest() { return Bg::C().quest ? Bg::C().quest->GetCurrentQuest() : nullptr; }
};

TEST_F(QuestJourneyTest, TheQuestUnlocksAtLevelFiveAndAMatchAtABoostedTableFillsItsBar) {
    auto& j = Start("quest");
    for (int i = 0; i < 20; ++i) {
        j.ExpectError("The game screen is not loaded");
        j.ExpectError("no active game");
    }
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
            j.RunFrames(5);
    EXPECT_GT(quest->currentQuestPoints, before) << "a round's points";
    j.Wait(engine::Seconds(3));
    j.Picture("match");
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

    void OpenFromBanner(engine::Journey& j) {
        // The board game's footer banner stands on the quest banner's place until the footer gives each its own.
        if (const auto board = j.FindVisible("Tollmere"))
            board->SetActive(false);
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
    auto& j = Start("tile_quest_popup");
    WaitForLobby();
    ASSERT_TRUE(server->SetProgress(AccountId(), 5, 0));
    // Every stage reached: three prizes wait at the press, and the final one after them.
    server->SetQuestPoints(AccountId(), 700);
    Bg::C().RestartApp();
    j.RunFrames(2);
    WaitForLobby();
    j.WaitFor("Tile Factory");

    // A claim that the server refuses gives the close button back, and nothing else.
    OpenFromBanner(j);
    EXPECT_EQ(ShownStage(), 1);
    j.WaitFor("100%");
    j.Picture("popup");
    const auto before = ServerBalance();
    // The server takes the stages back, so that it refuses the claim the popup still offers.
    server->SetQuestPoints(AccountId(), 0);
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
    server->SetQuestPoints(AccountId(), 700);
    OpenFromBanner(j);
    ClaimShownStage(j);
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
    const auto& skins = Bg::M().player->AvailableTileSkins;
    EXPECT_NE(std::ranges::find(skins, sandbox::QuestService::PrizeSkin), skins.end()) << "the quest's tile skin";
    EXPECT_EQ(ServerBalance(), before + 11'000);
    j.Wait(engine::Seconds(1));
    j.Picture("profile");
}

} // namespace
} // namespace zuviva
