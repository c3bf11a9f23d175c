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
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/views/InGameQuestViews.h"
#include "features/quest/views/QuestBoostViews.h"
#include "features/quest/views/QuestLobbyBannerView.h"
#include "sandbox/Sandbox.h"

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

} // namespace
} // namespace zuviva
