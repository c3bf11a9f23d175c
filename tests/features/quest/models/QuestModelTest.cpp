/*
 * Checks the arithmetic and lookups of the quest models on hand-built objects, with no app or
 * server. Quests get their stages and points set directly, and the tests read back completion, the
 * current stage, kind flags and printed text. Errors that the models report are collected in the
 * fixture's list, which some tests compare in full. The last tests cover the notice sent on new
 * boost configurations and the file names of quest assets.
 */
#include "features/quest/models/QuestModel.h"

#include "assets/DynamicAssetVersions.h"
#include "features/quest/models/QuestAssets.h"
#include "tests/comms/models/ModelsFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class QuestModelTest : public ModelsFixture {
protected:
    // Start and target are both totals on the quest's point scale, so a stage from 100 to 300
    // takes 200 points.
    static std::shared_ptr<QuestStageModel> Stage(int id, std::int64_t start, std::int64_t target) {
        auto stage = std::make_shared<QuestStageModel>();
        stage->stageId = id;
        stage->startingDicePoints = start;
        stage->targetDicePoints = target;
        return stage;
    }
};

TEST_F(QuestModelTest, WorksOutStageCompletion) {
    struct Case {
        std::int64_t start, target, points;
        int status;
        float expected;
    };
    // Completion is (points - start) / (target - start), held between 0 and 1: 1500 in 1000 to
    // 2000 gives 0.5, 2500 gives 1 and 500 gives 0. Status 2 gives 1 whatever the points. The 0 to
    // 0 range must yield 0 while running, not a division by zero.
    const std::vector<Case> cases{
        {1000, 2000, 1500, 1, 0.5f}, {1000, 2000, 2500, 1, 1.0f}, {1000, 2000, 500, 1, 0.0f},
        {1000, 2000, 500, 2, 1.0f},  {0, 0, 0, 1, 0.0f},          {0, 0, 0, 2, 1.0f},
        {1000, 2000, 2000, 1, 1.0f}, {1000, 2000, 1000, 1, 0.0f},
    };
    for (const auto& c : cases) {
        QuestModel quest;
        quest.status = c.status;
        quest.currentQuestPoints = c.points;
        const auto stage = Stage(1, c.start, c.target);
        EXPECT_FLOAT_EQ(quest.GetStagePercentageComplete(stage.get()), c.expected)
            << c.start << ".." << c.target << " at " << c.points << " status " << c.status;
    }
    // Even the range of zero length must pass without a reported error.
    EXPECT_TRUE(errors.empty());
}

TEST_F(QuestModelTest, FindsTheCurrentStageAndReportsAMissingOne) {
    QuestModel quest;
    EXPECT_EQ(quest.currentStage(), nullptr);
    quest.questStages = std::vector{Stage(7, 0, 100), Stage(8, 100, 300)};
    quest.currentQuestPoints = 200;
    quest.currentStageIndex = 1;
    EXPECT_EQ(quest.currentStage()->stageId, 8);
    // The pair is the stage number counted from one and whole percent: 200 points in 100 to 300 is
    // 50.
    EXPECT_EQ(quest.currentProgressPoint(), std::pair(2, 50));
    // The overload that takes a stage id; 200 points are past the target of 100, so the result
    // stops at 1.
    EXPECT_FLOAT_EQ(quest.GetStagePercentageComplete(7), 1.0f);
    // With two stages, 2 is the first index past the end and -1 lies before the start; both must
    // give null instead of reading outside the list.
    for (int index : {2, -1}) {
        quest.currentStageIndex = index;
        EXPECT_EQ(quest.currentStage(), nullptr) << index;
    }
    EXPECT_EQ(quest.GetStagePercentageComplete(99), 0);
    // The exact match also proves that the null results of currentStage above reported nothing.
    EXPECT_THAT(errors, testing::ElementsAre("GetStagePercentageComplete --> stage is null"));
}

TEST_F(QuestModelTest, NamesKindsAndFlags) {
    // Compares addresses: each kind is one shared object, which is why models can hold a plain
    // pointer to it.
    EXPECT_EQ(&QuestType::FromDisplayName("S"), &QuestType::Saga);
    EXPECT_THROW(QuestType::FromDisplayName("Q"), std::invalid_argument);

    QuestModel quest;
    quest.skinId = 1;
    quest.questType = &QuestType::Saga;
    // Skin 1 alone is not enough; the type must be Dice as well.
    EXPECT_FALSE(quest.isGalleryQuest());
    quest.questType = &QuestType::Dice;
    EXPECT_TRUE(quest.isGalleryQuest());
    quest.boostConfigType = "I";
    EXPECT_TRUE(quest.isBoostQuest());
    quest.tableList = std::vector{3, 4};
    EXPECT_THAT(quest.ToString(), testing::HasSubstr("questType:D"));
    EXPECT_THAT(quest.ToString(), testing::EndsWith("tableList:3,4"));

    MomentumStageModel momentum;
    // With no target set the share is 0, which keeps the division from running on zero.
    EXPECT_EQ(momentum.percentageComplete(), 0);
    momentum.targetPoints = 8;
    momentum.currentPoints = 2;
    EXPECT_FLOAT_EQ(momentum.percentageComplete(), 0.25f);
}

TEST_F(QuestModelTest, TellsOfEveryBoostConfigurationList) {
    QuestsModel quests;
    int updates = 0;
    quests.onBoostConfigsUpdate.Subscribe(owner, [&] { ++updates; });
    // An empty list counts as an update too, so subscribers are told when the configurations go
    // away.
    quests.SetBoostConfigs({});
    quests.SetBoostConfigs({QuestBoostConfigModel{}});
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(quests.boostConfigs().size(), 1u);
}

TEST_F(QuestModelTest, NamesItsAssetsAsTheServerDoes) {
    DynamicAssetVersions versions;
    versions.ParseVersionsMap({{"questSaga4-6", "2"}});
    // With no matching key the name ends in 1. Once the keys are in use, the lookup finds
    // questSaga4-6 and appends its version 2.
    EXPECT_EQ(versions.GetAssetFileName(QuestAssets::SAGA, "4"), "questSaga4-1") << "before the quest names its keys";
    QuestAssets::UseKeys(versions);
    EXPECT_EQ(versions.GetAssetFileName(QuestAssets::SAGA, "4"), "questSaga4-6-2");
    // The versions map has no entry for this asset, so it keeps the ending 1 even after the keys
    // are set.
    EXPECT_EQ(versions.GetAssetFileName(QuestAssets::SAGA_GAME, "4"), "questSagaGame4-1");
    AssetPath path{.productionBase = "https://p/"};
    EXPECT_EQ(QuestAssets::RemoteFolder(path), "https://p/app_assets/textures/mobile_png/quests/2/");
}

} // namespace
} // namespace zuviva
