/*
 * Builds outgoing messages: each function starts one from its code, adds the parameters and
 * returns it without sending. Parameters carry no names, so the order of the Add calls is part of
 * the format and must match what the receiver expects. Apart from the reconnect message, which
 * reads the login token from the shared REST client, the content comes from the arguments and
 * fixed values alone.
 */
#include "dormant/connectors/CommandsBuilder.h"

#include "comms/codec/MessageWriteExtension.h"
#include "comms/rest/RestClient.h"

namespace zuviva {

namespace {

using MessageWriteExtension::Add;

MMessage Make(std::string_view code) {
    return MMessage(std::string(code));
}

} // namespace

void CommandsBuilder::OnCreated() {
    // A later builder does not replace a living one, but once that one is gone the next created
    // takes its place.
    if (!_instance.lock())
        _instance = std::static_pointer_cast<CommandsBuilder>(SharedFromThis());
}

MMessage CommandsBuilder::BuildEchoCommand(std::string_view data) {
    MMessage message = Make(ECHO_CODE);
    Add(message.Params(), data);
    return message;
}

MMessage CommandsBuilder::BuildStartArenaMatch(std::int64_t userId, std::string_view loginToken, std::int64_t tableId) {
    // Shares the table message's parameters and changes only the code, so a change to that layout
    // changes this message too.
    MMessage message = BuildConnectTableCommand(userId, loginToken, tableId);
    message.SetCode(std::string(START_ARENA_STAGE));
    return message;
}

MMessage CommandsBuilder::BuildConnectTableCommand(std::int64_t userId, std::string_view loginToken,
                                                   std::int64_t tableId) {
    MMessage message = Make(CONNECT_TO_TABLE_CODE);
    Add(message.Params(), userId);
    Add(message.Params(), loginToken);
    Add(message.Params(), tableId);
    return message;
}

MMessage CommandsBuilder::BuildSendDataCommand(std::string_view data, std::int64_t gameId, std::string_view code) {
    MMessage message = Make(SEND_DATA_CODE);
    Add(message.Params(), gameId);
    // This code is a parameter that goes with the data; the message's own code stays
    // SEND_DATA_CODE. The data goes last, although it is the first argument.
    Add(message.Params(), code);
    Add(message.Params(), data);
    return message;
}

MMessage CommandsBuilder::BuildRematchCommand(std::int64_t gameId, bool rematch) {
    MMessage message = Make(REMATCH_CODE);
    Add(message.Params(), gameId);
    // The flag travels as a number, 1 for yes and 0 for no.
    Add(message.Params(), rematch ? 1 : 0);
    return message;
}

MMessage CommandsBuilder::BuildQuitCommand(std::int64_t gameId) {
    MMessage message = Make(QUIT_CODE);
    Add(message.Params(), gameId);
    return message;
}

MMessage CommandsBuilder::BuildReconnectCommand(std::int64_t gameId, std::int64_t userId) {
    MMessage message = Make(RECONNECT_CODE);
    Add(message.Params(), gameId);
    Add(message.Params(), userId);
    const auto rest = CommManager::Instance();
    // Without a client an empty token is still added, so the message keeps its three parameters.
    Add(message.Params(), rest ? std::string_view(rest->LoginToken()) : std::string_view());
    return message;
}

MMessage CommandsBuilder::BuildGetLeaderboard(LeaderboardsModel::LeaderboardType type, std::int64_t id,
                                              std::string_view userId, std::string_view fbId, std::string_view ip) {
    using Type = LeaderboardsModel::LeaderboardType;
    MMessage message = Make(GET_LEADER_BOARD);
    // The first parameter is the kind of board and the second its id. A global board with id 7
    // starts with 1 and 7, friends with 2 and "0", and any other type with 10 and "0"; for those
    // the id argument is ignored.
    if (type == Type::GlobalCurrent || type == Type::GlobalPrevious) {
        Add(message.Params(), 1);
        Add(message.Params(), id);
    } else {
        Add(message.Params(), type == Type::Friends ? 2 : 10);
        // Fills the id's place, so that the user id stays third for every type.
        Add(message.Params(), "0");
    }
    Add(message.Params(), userId);
    Add(message.Params(), fbId);
    Add(message.Params(), ip);
    return message;
}

MMessage CommandsBuilder::BuildUpdateLeaderboard(std::string_view userId, std::string_view socialId,
                                                 std::string_view ip, std::int64_t scoreDelta,
                                                 std::string_view userDetails, std::int64_t leaderboardId) {
    MMessage message = Make(UPDATE_LEADER_BOARD);
    Add(message.Params(), userId);
    Add(message.Params(), socialId);
    Add(message.Params(), ip);
    Add(message.Params(), scoreDelta);
    Add(message.Params(), userDetails);
    Add(message.Params(), leaderboardId);
    return message;
}

MMessage CommandsBuilder::BuildUpdateUserFriendsForLeaderboard(std::string_view fbId,
                                                               std::span<const std::string> friends) {
    MMessage message = Make(UPDATE_USER_FRIENDS);
    Add(message.Params(), fbId);
    // The whole list goes in with one AddComp call after the id, also when it is empty.
    MessageWriteExtension::AddComp(message.Params(), friends);
    return message;
}

} // namespace zuviva
