/*
 * Checks the quest cheats as messages and as rows on the cheat pages. The messages are encoded
 * after registering in a test build, then refused after registering in a player build. The rows
 * are read from the lobby and match groups in order, so that each quest row is found next to a
 * known neighbour, and one is set to see its value reach the part behind it.
 */
#include "qa/features/QuestCheats.h"

#include "comms/codec/Encoder.h"
#include "comms/commands/CheatCommands.h"
#include "comms/dispatch/BgCommander.h"
#include "core/views/AppScenes.h"
#include "qa/pages/GameplayCheats.h"
#include "qa/pages/LobbyCheats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zuviva {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> Names(const OptionContainer& group) {
    std::vector<std::string> names;
    for (const auto& option : group.Options())
        names.push_back(option.name);
    return names;
}

/// The `count` names after `name`.
std::vector<std::string> After(const std::vector<std::string>& names, std::string_view name, std::ptrdiff_t count) {
    const auto at = std::ranges::find(names, name);
    // The distance to the end counts `name` itself, so it must exceed `count`. With `name` at
    // index 5 of 8 and a count of 3, the distance is 3 and only two names follow, so the result is
    // empty and no iterator passes the end.
    if (at == names.end() || names.end() - at <= count)
        return {};
    return {at + 1, at + 1 + count};
}

TEST(QuestCheatsTest, EachHasItsNumberAndArgumentsAndNoneIsBuiltForPlayers) {
    Main::SetTestBuild(true);
    BgCommander commander;
    RegisterCheatCommands(commander);
    EXPECT_EQ(Encoder().Encode(QuestCheats::ClearQuest()), "X2{10}");
    EXPECT_EQ(Encoder().Encode(QuestCheats::AlmostFullStage(7, 702)), "X2{11,{7,702}}");
    Main::SetTestBuild(false);
    BgCommander players;
    RegisterCheatCommands(players);
    // The builder throws although the first commander is still alive: what counts is the later
    // registration, made with the flag down.
    EXPECT_THROW(QuestCheats::ClearQuest(), std::out_of_range);
}

// The quest's rows sit where the groups keep the features': in the lobby after the level, in the match among the
// values and the actions of "QA".
TEST(QuestCheatsTest, ItsRowsSitAtTheGroupsPlacesForTheFeatures) {
    auto lobby = engine::Object::Create<LobbyCheats>();
    const auto inLobby = Names(*lobby);
    EXPECT_THAT(After(inLobby, "AlmostLevelUp", 3), ElementsAre("QuestStageId", "ChangeQuestState", "ResetQuest"));
    for (const char* name : {"QuestStageId", "ChangeQuestState", "ResetQuest"})
        EXPECT_EQ(lobby->FindOption(name)->category, "Quest") << name;
    EXPECT_EQ(lobby->FindOption("ChangeQuestState")->Label(), "Change Quest State");
    EXPECT_EQ(lobby->FindOption("ResetQuest")->Label(), "Reset Quest");
    ASSERT_NE(lobby->FindPart<QuestLobbyCheats>(), nullptr);
    // The option's setter takes a 64-bit integer even though the row edits a field of the part, so
    // the literal is given that type.
    lobby->FindOption("QuestStageId")->set(std::int64_t{702});
    EXPECT_EQ(lobby->FindPart<QuestLobbyCheats>()->QuestStageId, 702);

    auto match = engine::Object::Create<GameplayCheats>();
    const auto inMatch = Names(*match);
    EXPECT_THAT(After(inMatch, "GapPoints", 2), ElementsAre("NumberOfBoosts", "Boost"));
    EXPECT_THAT(After(inMatch, "UpdateGapPointsPlayerLose", 2), ElementsAre("GetQuestBoosts", "OpponentResign"));
    EXPECT_EQ(match->FindOption("GetQuestBoosts")->Label(), "Get Quest Boosts");
    EXPECT_EQ(match->FindOption("Boost")->max, 5);
    for (const char* name : {"NumberOfBoosts", "Boost", "GetQuestBoosts"})
        EXPECT_EQ(match->FindOption(name)->category, "QA") << name;

    lobby->DestroyImmediately();
    match->DestroyImmediately();
}

} // namespace
} // namespace zuviva
