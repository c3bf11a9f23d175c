/*
 * Checks how league messages pass through the dispatcher and how the leaderboards model keeps its
 * boards. The command tests decode frames and execute them on a commander, where a plain G3 at the
 * end shows whether the queue is still free. The model tests call the model directly and catch its
 * joined rank text through static callbacks. Those callbacks are shared by the whole process, so a
 * test sets the ones it needs and TearDown clears them.
 */
#include "comms/leagues/LeagueCommands.h"

#include <gmock/gmock.h>

#include "comms/codec/Decoder.h"
#include "comms/dispatch/BgCommander.h"
#include "dormant/connectors/LeaderboardsModel.h"
#include "engine/json/Json.h"
#include "tests/comms/CommsFixture.h"

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Type = LeaderboardsModel::LeaderboardType;

class LeagueCommandsTest : public CommsFixture {
protected:
    void SetUp() override {
        CommsFixture::SetUp();
        RegisterLeagueCommands(*commander);
        commander->Register("G3", engine::Object::Create<ScriptedCommand>(runs));
    }
    // Destroys the commander while the base fixture is still up, since its G3 command writes into
    // the fixture's runs.
    void TearDown() override {
        commander.reset();
        CommsFixture::TearDown();
    }

    std::unique_ptr<BgCommander> commander = std::make_unique<BgCommander>();
};

TEST_F(LeagueCommandsTest, TheLeagueCodesAreConsumedAndTheQueueGoesOn) {
    // LO{x} and LP{} show that the contents do not matter: the messages are consumed without an
    // error. If one of them kept the lock, G3 would stay in the queue and runs would be empty.
    for (const char* frame : {"LL{3,{1,2}}", "LN", "LO{x}", "LP{}", "G3{1}"})
        commander->ExecuteCommand(Decoder().Decode(frame));
    EXPECT_THAT(runs, ElementsAre("G3")) << "each league message freed the queue for the next";
    EXPECT_FALSE(commander->IsLocked());
    EXPECT_TRUE(errors.empty());

    // EXPECT_THROW checks the type alone, so the inner try looks at the text first and then throws
    // the same exception on for the outer check.
    EXPECT_THROW(
        {
            try {
                commander->ExecuteCommand(Decoder().Decode("LM{1}"));
            } catch (const UnknownCommandError& error) {
                EXPECT_THAT(error.what(), HasSubstr("LM"));
                throw;
            }
        },
        UnknownCommandError);
    // The dispatcher refuses LM, so its command is run directly here to show that it too leaves
    // the queue free.
    GetLeaguePlayersCommand().Execute(*commander, MMessage("LM"));
    EXPECT_FALSE(commander->IsLocked());
}

class LeaderboardsModelTest : public testing::Test {
protected:
    void TearDown() override {
        // Left set, the first callback would keep a reference to a finished test's local list, and
        // the second would hide the error that the test without a supplier expects.
        LeaderboardsModel::OnJoinedRanksData = nullptr;
        LeaderboardItemModel::OnSetUserID = nullptr;
    }

    // Setting the user id asks OnSetUserID for the local user, so a test must install that
    // supplier before it builds items.
    static LeaderboardItemModel Item(std::int64_t userId, std::int32_t rank) {
        LeaderboardItemModel item;
        item.SetUserId(userId);
        item.Rank = rank;
        return item;
    }
};

TEST_F(LeaderboardsModelTest, JoinsTheFirstEightyRanksAndTheCurrentUsers) {
    // The local user gets id 1090, which the board below gives to rank 90. That lies outside the
    // first eighty, so the entry can reach the text only by being the user's own.
    LeaderboardItemModel::OnSetUserID = [] { return std::int64_t{1090}; };
    std::vector<std::pair<Type, std::string>> joined;
    LeaderboardsModel::OnJoinedRanksData = [&joined](Type type, const std::string& text) {
        joined.emplace_back(type, text);
    };
    LeaderboardsModel model(CommonUser{.UserId = 1090});
    LeaderboardModel board;
    for (int rank = 1; rank <= 100; ++rank)
        board.Items.push_back(Item(1000 + rank, rank));
    // Ids are 1000 plus the rank and indexes start at 0, so index 89 holds rank 90 and id 1090.
    EXPECT_TRUE(board.Items[89].IsMe);
    EXPECT_FALSE(board.Items[88].IsMe);
    model.SetLeaderboard(Type::Friends, board);

    // Builds "1001-1," up to "1080-80," and then "1090-90" with no comma after it. Ranks 81 to 89
    // and 91 to 100 are left out of the text, while the stored board keeps its 100 items.
    std::string expected;
    for (int rank = 1; rank <= 80; ++rank)
        expected += std::to_string(1000 + rank) + "-" + std::to_string(rank) + ",";
    expected += "1090-90";
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].first, Type::Friends);
    EXPECT_EQ(joined[0].second, expected);
    ASSERT_TRUE(model.GetLeaderboard(Type::Friends));
    EXPECT_EQ(model.GetLeaderboard(Type::Friends)->Items.size(), 100u);

    // The two cases differ in what is stored: an empty board may be set, while a missing one
    // leaves the lookup with nothing to return.
    model.SetLeaderboard(Type::GlobalCurrent, LeaderboardModel{});
    model.SetLeaderboard(Type::GlobalPrevious, std::nullopt);
    EXPECT_EQ(joined.size(), 1u) << "an empty or missing board joins nothing";
    EXPECT_FALSE(model.GetLeaderboard(Type::GlobalPrevious));

    model.UserProfileCache[1090] = model.CurrentUser;
    // With false the boards stay in place and lose their items, which is why the lookup below can
    // still be dereferenced.
    model.ClearCache(false);
    EXPECT_TRUE(model.UserProfileCache.empty());
    EXPECT_TRUE(model.GetLeaderboard(Type::Friends)->Items.empty());
}

TEST_F(LeaderboardsModelTest, GroupsNameTheirTitleAndColourAndIdsFindTheirBoard) {
    const LeaderboardsModel model;
    // A missing group counts as BRONZE, but an unknown or empty one gives an empty colour. The
    // title lookup is stricter and throws for a group it does not know, such as D4.
    EXPECT_EQ(LeaderboardsModel::GetColorFromGroup("C2"), "GOLD");
    EXPECT_EQ(LeaderboardsModel::GetColorFromGroup(std::nullopt), "BRONZE");
    EXPECT_EQ(LeaderboardsModel::GetColorFromGroup("Z1"), "");
    EXPECT_EQ(LeaderboardsModel::GetColorFromGroup(""), "");
    EXPECT_EQ(model.GetTitleFromGroup("D3"), "PLATINUM");
    EXPECT_EQ(model.GetTitleFromGroup(std::nullopt), "BRONZE");
    EXPECT_THROW(model.GetTitleFromGroup("D4"), std::out_of_range);
    EXPECT_EQ(model.CurrentLeaderboardId, -1);
    EXPECT_EQ(model.Leaderboards.size(), 4u);

    LeaderboardsModel boards;
    // The ranks mix a string and a number on purpose: both must come out as text, so 4 becomes
    // "4".
    const auto meta = [](int id) {
        return LeaderboardMeta(id, 15, 99, engine::Json::Parse(R"(["1-3", 4])"), engine::Json::Parse("[500, 100]"),
                               3600, "B1");
    };
    boards.Leaderboards[Type::GlobalCurrent]->LeaderboardMetaData = meta(41);
    boards.Leaderboards[Type::GlobalPrevious]->LeaderboardMetaData = meta(40);
    // The previous board is the telling case. An id that matches no board, such as 7, falls back
    // to GlobalCurrent, so that answer alone does not prove a match.
    EXPECT_EQ(boards.FindLeaderboardTypeById(40), Type::GlobalPrevious);
    EXPECT_EQ(boards.FindLeaderboardTypeById(41), Type::GlobalCurrent);
    EXPECT_EQ(boards.FindLeaderboardTypeById(7), Type::GlobalCurrent);
    EXPECT_THAT(meta(1).UserRanks, ElementsAre("1-3", "4"));
    EXPECT_THAT(meta(1).UserPrizes, ElementsAre(500, 100));
    // With true the previous board also loses its metadata, though the board itself remains.
    boards.ClearCache(true);
    EXPECT_FALSE(boards.Leaderboards[Type::GlobalPrevious]->LeaderboardMetaData);
}

TEST_F(LeaderboardsModelTest, AnItemsUserIdNeedsTheSupplierOfTheLocalUser) {
    LeaderboardItemModel item;
    // No supplier is installed in this test, so the id cannot be compared with the local user's
    // and the call must throw instead of guessing.
    EXPECT_THROW(
        {
            try {
                item.SetUserId(5);
            } catch (const std::logic_error& error) {
                EXPECT_THAT(error.what(), HasSubstr("could not get UserID from ModelManager"));
                throw;
            }
        },
        std::logic_error);
    EXPECT_EQ(item.RankState, LeaderboardModel::RankState::NO_CHANGE);
}

} // namespace
} // namespace zuviva
