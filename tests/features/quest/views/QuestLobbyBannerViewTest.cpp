#include "features/quest/views/QuestLobbyBannerView.h"

#include "comms/models/quests/QuestModel.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

TEST(QuestLobbyBannerViewTest, TheBannerIsLockedBelowTheLevelAndCountsTheStagesToClaim) {
    using S = QuestBannerState;
    struct Case {
        int level;
        bool hasQuest;
        S state;
    };
    for (const auto& [level, hasQuest, state] :
         {Case{4, true, S::Locked}, Case{5, true, S::Active}, Case{5, false, S::ComingSoon}, Case{1, false, S::Locked}})
        EXPECT_EQ(ResolveQuestBannerState(level, 5, hasQuest), state) << level << " " << hasQuest;

    QuestModel quest;
    EXPECT_EQ(CountStagesToCollect(&quest), 0) << "no stages";
    quest.questStages.emplace();
    for (const char* state : {"A", "C", "", "C"}) {
        auto stage = std::make_shared<QuestStageModel>();
        if (*state)
            stage->state = state;
        quest.questStages->push_back(stage);
    }
    EXPECT_EQ(CountStagesToCollect(&quest), 2) << "completed, not claimed";
    EXPECT_EQ(CountStagesToCollect(nullptr), 0);
}

} // namespace
} // namespace zuviva
