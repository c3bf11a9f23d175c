/*
 * Gathers the message codes as compile-time constants next to the static functions that build
 * messages from them, so building needs no object. The only state is a weak pointer to one living
 * builder: OnCreated sets it and Instance reads it. The message functions never touch it, so they
 * work before a builder exists.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "comms/codec/MMessage.h"
#include "dormant/connectors/LeaderboardsModel.h"
#include "engine/scene/Component.h"

namespace zuviva {

/// The older builder of outgoing messages and the codes of its protocol. Abstract, and nothing derives from it:
/// the builders are shared, and `Instance` is the first one created.
class CommandsBuilder : public engine::Component {
public:
    // The codes are views of string literals, valid for the whole run; a message gets its own
    // std::string made from them.
    static constexpr std::string_view CONNECT_TO_TABLE_CODE = "C1";
    static constexpr std::string_view GAME_CREATED_CODE = "C2";
    static constexpr std::string_view START_ROUND_CODE = "C3";
    static constexpr std::string_view PLAY_CODE = "C4";
    static constexpr std::string_view END_ROUND_CODE = "C5";
    static constexpr std::string_view PLAYER_STATUS_CODE = "C6";
    static constexpr std::string_view QUIT_CODE = "C7";
    static constexpr std::string_view RECONNECT_CODE = "C8";
    static constexpr std::string_view SEARCH_AGAIN_CODE = "C9";
    static constexpr std::string_view CHAT_CODE = "CA";
    static constexpr std::string_view ROUND_HISTORY_CODE = "CB";
    // The sequence goes from CB to CD; no constant here has the value CC.
    static constexpr std::string_view END_ROUND_AUTO_CODE = "CD";
    static constexpr std::string_view REMATCH_CODE = "CE";
    static constexpr std::string_view DISCONNECT_CODE = "CF";
    // The only code longer than two characters. It also begins with "C1", the table code, so codes
    // must be compared whole and not by prefix.
    static constexpr std::string_view SEND_DATA_CODE = "C100";
    static constexpr std::string_view GET_LEADER_BOARD = "L1";
    static constexpr std::string_view UPDATE_LEADER_BOARD = "L2";
    static constexpr std::string_view UPDATE_USER_FRIENDS = "L3";
    // Sent with the same three parameters as CONNECT_TO_TABLE_CODE.
    static constexpr std::string_view START_ARENA_STAGE = "SA";
    static constexpr std::string_view DEBUG_END_ROUND_CODE = "D2";
    // E1 to E9 name failures; none of the build functions below creates a message with them.
    static constexpr std::string_view INTERNAL_SERVER_ERROR = "E1";
    static constexpr std::string_view MESSAGE_FORMAT_ERROR = "E2";
    static constexpr std::string_view BAD_PARAMS_ERROR = "E3";
    static constexpr std::string_view UNKNOWN_COMMAND_ERROR = "E4";
    static constexpr std::string_view NOT_LOGGED_IN_ERROR = "E5";
    static constexpr std::string_view BAD_FLOW_ERROR = "E6";
    static constexpr std::string_view SERVER_SHUTDOWN_ERROR = "E7";
    static constexpr std::string_view BANNED_USER_ERROR = "E8";
    static constexpr std::string_view S2S_ERROR = "E9";
    static constexpr std::string_view ECHO_CODE = "XX";

    // Null before the first builder is created and after the remembered one is destroyed, so check
    // the result. The returned pointer keeps the builder alive while it is held.
    static std::shared_ptr<CommandsBuilder> Instance() { return _instance.lock(); }

    static MMessage BuildEchoCommand(std::string_view data);
    static MMessage BuildStartArenaMatch(std::int64_t userId, std::string_view loginToken, std::int64_t tableId);
    static MMessage BuildConnectTableCommand(std::int64_t userId, std::string_view loginToken, std::int64_t tableId);
    static MMessage BuildSendDataCommand(std::string_view data, std::int64_t gameId, std::string_view code);
    static MMessage BuildRematchCommand(std::int64_t gameId, bool rematch);
    static MMessage BuildQuitCommand(std::int64_t gameId);
    /// Carries the REST client's login token, empty without one.
    static MMessage BuildReconnectCommand(std::int64_t gameId, std::int64_t userId);
    /// The two global boards are asked for by id, friends and the hall of fame by kind.
    static MMessage BuildGetLeaderboard(LeaderboardsModel::LeaderboardType type, std::int64_t id,
                                        std::string_view userId, std::string_view fbId, std::string_view ip);
    // The arguments are sent in the order they are declared here.
    static MMessage BuildUpdateLeaderboard(std::string_view userId, std::string_view socialId, std::string_view ip,
                                           std::int64_t scoreDelta, std::string_view userDetails,
                                           std::int64_t leaderboardId);
    static MMessage BuildUpdateUserFriendsForLeaderboard(std::string_view fbId, std::span<const std::string> friends);

protected:
    // Protected, so only a derived class can construct a builder.
    CommandsBuilder() = default;
    // A derived class that overrides this must call it too, or its object is never offered as the
    // instance.
    void OnCreated() override;

private:
    // Weak, so that this static does not keep the component alive after its owners let go.
    static inline std::weak_ptr<CommandsBuilder> _instance;
};

} // namespace zuviva
