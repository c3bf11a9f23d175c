/*
 * Checks how server message text turns into quest models. Each test writes a message as a string,
 * runs it through a real decoder and hands the result to one of the quest message readers, so
 * codec and reader are exercised together. A helper builds one quest block with fixed contents,
 * and the tests vary its type, skin, target list and tail. The cases cover full blocks, blocks
 * that fail to read, boost configurations and points awards.
 */
#include "features/quest/models/QuestMessages.h"

#include "comms/codec/Decoder.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

namespace zuviva {
namespace {

namespace qm = quest_messages;

// Uses a new decoder for each call, so no state carries over from one message to the next.
MMessage Decode(std::string_view text) {
    return Decoder().Decode(text);
}

/// A quest block of three stages with stage 2 in progress (100 to 300, at 250), the given targets and tail.
std::string Quest(std::string_view type, int skin, std::string_view targets, std::string_view tail) {
    // Doubled braces come out as single ones, and the bare pairs take skin, type, targets and tail
    // in that order, not in the order of the parameters. Braces inside the arguments are not
    // parsed again, so callers write them singly. The tail follows the targets directly and must
    // bring its own leading comma.
    return fmt::format("{{7,3,{},100,900,{{21,22}},1,{{2,100,250,300,,{{4,5}},55}},{{2,100,160,300,999,1.5,2}},1,{},"
                       "{{{{51,1,C}}}},{{{{1,{{{{C,500}}}}}},{{3,{{{{C,900}}}}}}}},{}{}}}",
                       skin, type, targets, tail);
}

TEST(QuestMessagesTest, AQuestBlockBuildsItsStagesAroundTheStageInProgress) {
    // After formatting, the text is one block holding a list of three items: a quest, a bare x and
    // another quest.
    const auto quests = qm::ReadQuestList(
        Decode(fmt::format("D1{{{{{},x,{}}}}}", Quest("T", 2, "{100,300,600}", ",I,{{b.bundle},{,icon.png}},Tiles"),
                           Quest("S", 3, "{100,300}", ",,,Short"))),
        false, {});
    ASSERT_EQ(quests.size(), 2u) << "an item that is not a block is skipped";
    const auto& quest = *quests[0];
    EXPECT_EQ(quest.questType, &QuestType::Tile);
    // Zero-based, so 1 is the second stage, which the block names as stage 2.
    EXPECT_EQ(quest.currentStageIndex, 1);
    EXPECT_EQ(quest.currentQuestPoints, 250);
    ASSERT_EQ(quest.questStages->size(), 3u);
    const auto range = [&](int i) {
        const auto& stage = *(*quest.questStages)[static_cast<std::size_t>(i)];
        return std::pair{stage.startingDicePoints, stage.targetDicePoints};
    };
    // Each range starts where the previous target ended: the targets 100, 300, 600 give 0 to 100,
    // 100 to 300 and 300 to 600.
    EXPECT_EQ(range(0), (std::pair<std::int64_t, std::int64_t>{0, 100}));
    EXPECT_EQ(range(1), (std::pair<std::int64_t, std::int64_t>{100, 300}));
    EXPECT_EQ(range(2), (std::pair<std::int64_t, std::int64_t>{300, 600}));
    // Id and state of the first stage come from the list entry {51,1,C}; the stage in progress
    // takes id 55 from its own block.
    EXPECT_EQ((*quest.questStages)[0]->stageId, 51);
    EXPECT_EQ((*quest.questStages)[0]->state, "C");
    EXPECT_EQ((*quest.questStages)[1]->stageId, 55);
    EXPECT_EQ((*quest.questStages)[1]->uvsLevels, (std::vector<int>{4, 5}));
    EXPECT_EQ((*quest.questStages)[0]->goods->CoinsValue(), 500);
    EXPECT_EQ((*quest.questStages)[1]->goods, nullptr) << "a stage that the prizes list leaves out has none";
    // This index counts from one, unlike currentStageIndex.
    EXPECT_EQ((*quest.questStages)[2]->index, 3);
    EXPECT_TRUE(quest.isBoostQuest());
    EXPECT_EQ(quest.inGameBundlePath, "b.bundle");
    EXPECT_EQ(quest.boostIconPath, "icon.png") << "the first path that is not empty";
    EXPECT_EQ(quest.QuestName, "Tiles");
    // Momentum points are counted from the start of their own range: in {2,100,160,300,...}, 160 -
    // 100 = 60 done out of 300 - 100 = 200.
    EXPECT_EQ(quest.currentMomentumStage->currentPoints, 60);
    EXPECT_EQ(quest.currentMomentumStage->targetPoints, 200);
    EXPECT_FLOAT_EQ(quest.currentMomentumStage->factor, 1.5f);

    const auto& shorter = *quests[1];
    EXPECT_TRUE(shorter.targetPointsList.empty()) << "two targets for three stages are dropped";
    EXPECT_EQ((*shorter.questStages)[0]->targetDicePoints, 0);
    EXPECT_EQ((*shorter.questStages)[1]->targetDicePoints, 300) << "the stage in progress keeps its own range";
    EXPECT_FALSE(shorter.isBoostQuest());
}

TEST(QuestMessagesTest, AQuestThatCannotBeReadIsReportedAndTheOthersStay) {
    std::string countless = Quest("T", 2, "{100,300,600}", ",,,C");
    // Overwrites the first four characters, "{7,3", which changes the id to 8 and the stage count
    // to two billion and leaves the rest of the block alone.
    countless.replace(0, 4, "{8,2000000000");
    std::vector<std::string> failures;
    const auto quests =
        qm::ReadQuestList(Decode(fmt::format("D1{{{{{},{},{}}}}}", Quest("X", 2, "{100,300,600}", ",,,A"),
                                             Quest("D", 1, "{1,2,3}", ",,,B"), countless)),
                          true, [&](const std::string&, const std::string& error) { failures.push_back(error); });
    // Failures arrive in list order, one for the unknown type and one for the stage count; the
    // quest between them is still returned.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0], "'X' is not a valid display name in QuestType");
    EXPECT_EQ(failures[1], "a quest of 2000000000 stages; at most 100 are shown") << "nothing is built of such a count";
    ASSERT_EQ(quests.size(), 1u);
    // Type D with skin 1 makes a gallery quest. None of these three ids occurs in the block's
    // text.
    EXPECT_EQ(quests[0]->tableList, (std::vector<int>{180, 182, 181})) << "the gallery quest's own tables";
    EXPECT_EQ(quests[0]->boostConfigType, "E") << "an empty configuration type is an end-game quest";
    EXPECT_ANY_THROW(qm::ReadQuestList(Decode("D1{x}"), false, {})) << "a list that is not a block";
}

TEST(QuestMessagesTest, BoostConfigurationsReadTheirTablesVariantsAndSpecialMark) {
    // This literal does not go through a formatter, so each brace counts as written.
    const auto configs =
        qm::ReadBoostConfigs(Decode("D6{{{10,500,{1,2},{2},0,{3,900}},{0,9,-1,{0,2},1,{1,5}},{0,9,57,,2,{2,5}}}}"));
    ASSERT_EQ(configs.size(), 3u);
    EXPECT_EQ(configs[0].tableList, (std::vector<int>{1, 2}));
    // The variant list {2} leaves the result empty, while {0,2} in the next configuration keeps
    // both entries.
    EXPECT_TRUE(configs[0].tableGameVariants.empty()) << "one variant stands for all";
    EXPECT_EQ(configs[0].specialTableType, SpecialTableType::NonSpecial);
    EXPECT_EQ(configs[0].bagId, 3);
    EXPECT_EQ(configs[0].bagMaxDp, 900);
    // A table field may be a plain number instead of a block: -1 is kept as the single entry, 57
    // yields an empty list.
    EXPECT_EQ(configs[1].tableList, (std::vector<int>{-1}));
    EXPECT_EQ(configs[1].tableGameVariants.size(), 2u);
    EXPECT_EQ(configs[1].specialTableType, SpecialTableType::OnlySpecial);
    EXPECT_TRUE(configs[2].tableList.empty()) << "a plain id other than -1 names no table";
    EXPECT_EQ(configs[2].specialTableType, SpecialTableType::All);
    // The x stands where the bag id is read, and the failure reaches the caller as an exception.
    EXPECT_ANY_THROW(qm::ReadBoostConfigs(Decode("D6{{{10,500,{1},,0,{x,1}}}}")));
}

TEST(QuestMessagesTest, APointsAwardIsReadOnlyForThePlayer) {
    // The first field is matched against the player id given, here 42; the quest id is the third
    // field, the bag the fourth and the points the fifth.
    const auto award = qm::ReadQuestPointsAward(Decode("D5{42,9,7,3,90,1.5}"), 42);
    ASSERT_TRUE(award);
    EXPECT_EQ(award->questId, 7);
    EXPECT_EQ(award->bagId, 3);
    EXPECT_EQ(award->questPoints, 90);
    // Differs only in the first field, so the empty result can come from nothing but the player
    // id.
    EXPECT_FALSE(qm::ReadQuestPointsAward(Decode("D5{43,9,7,3,90,1.5}"), 42));
}

} // namespace
} // namespace zuviva
