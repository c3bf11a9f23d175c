/*
 * Checks the rules that the mission records keep by themselves: challenge progress held in range,
 * a mission's expiry, and the table ids that SetMissions announces to its subscribers.
 */
#include "features/missions/models/MissionRecords.h"

#include "tests/comms/models/ModelsFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class MissionRecordsTest : public ModelsFixture {};

TEST_F(MissionRecordsTest, KeepsChallengeProgressInRangeAndMissionTime) {
    ChallengeModel challenge;
    challenge.totalCount = 10;
    // totalCount is the upper bound and is therefore set first: 12 is held to 10, and -3 to 0.
    challenge.SetCurrentCount(12);
    EXPECT_EQ(challenge.currentCount(), 10);
    challenge.SetCurrentCount(-3);
    EXPECT_EQ(challenge.currentCount(), 0);

    MissionModel mission;
    mission.startDate = Now() - 10;
    mission.endDate = Now() + 3600;
    EXPECT_FALSE(mission.hasExpired());
    EXPECT_EQ(mission.timeLeft(), 3600);
    mission.endDate = Now() - 1;
    EXPECT_TRUE(mission.hasExpired());
}

TEST_F(MissionRecordsTest, SettingTheMissionsAsksForTheFirstTableOfEachChallengeThatNamesAny) {
    MissionRecords records;
    std::vector<int> wanted;
    records.onTablesWanted.Subscribe(owner, [&](const std::vector<int>& ids) { wanted = ids; });
    auto mission = std::make_shared<MissionModel>();
    for (auto tables : {std::vector<int>{5, 6}, std::vector<int>{}, std::vector<int>{9}}) {
        mission->challenges.push_back(std::make_shared<ChallengeModel>());
        mission->challenges.back()->tableList = tables;
    }
    records.SetMissions({{4, mission}});
    // From {5, 6}, {} and {9} come 5 and 9: the 6 is left out, and the challenge without tables
    // adds no entry.
    EXPECT_THAT(wanted, testing::ElementsAre(5, 9));
    EXPECT_EQ(records.missions().size(), 1u);
}

} // namespace
} // namespace zuviva
