#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zuviva {

/// The in-app messages' constant tables of this area: trigger numbers, screen locations, decisions, actions and
/// condition operands, with their names for the logs. A feature keeps the numbers of its own and names them here.
namespace BgIMSConsts {

constexpr std::string_view ACTION_PREFIX = "ACTION_";
constexpr std::string_view DECISION_PREFIX = "DECISION_";
constexpr std::string_view TRIGGER_PREFIX = "TRIGGER_";

// Several names are misspelt; they are the names the server's tables use.

constexpr int TRIGGER_LOGIN = 1;
constexpr int TRIGGER_END_GAME = 2;
constexpr int TRIGGER_INSUFFICIANT_BALANCE = 4;
constexpr int TRIGGER_CLOSE_CASHIER = 6;
constexpr int TRIGGER_BACK_TO_LOBBY = 11;
constexpr int TRIGGER_INSUFFICIANT_GEMS_BALANCE = 25;
constexpr int TRIGGER_INTERSTITIAL_ADS = 26;

constexpr std::string_view BANNER_LOBBY_LEFT = "L1";
constexpr std::string_view BANNER_HEADER_BUY = "H1";
constexpr std::string_view BANNER_HEADER_RIGHT_BUTTON = "H2";
constexpr std::string_view BANNER_HEADER_LEFT_BUTTON = "H3";
constexpr std::string_view BANNER_HEADER_VIDEO_BUTTON = "H4";
constexpr std::string_view BANNER_FOOTER_SPECIAL_ROOM = "F1";

constexpr int DECISION_SHOW_POPUPS = 1;
constexpr int DECISION_SHOW_BANNERS = 2;
constexpr int DECISION_OPEN_INVITE = 3;
constexpr int DECISION_OPEN_SEND_GIFT = 6;
constexpr int DECISION_OPEN_CASHIER = 7;
constexpr int DECISION_OPEN_INBOX = 8;
constexpr int DECISION_OPEN_DAILY_BONUS = 9;
constexpr int DECISION_OPEN_LIKE = 11;
constexpr int DECISION_SHOW_PROFILE = 12;
constexpr int DECISION_SHOW_AVATAR = 13;
constexpr int DECISION_SHOW_ACHIEVEMENT = 14;
constexpr int DECISION_SHOW_SETTING = 15;
constexpr int DECISION_SHOW_TROPHY_RING = 16;
constexpr int DECISION_SHOW_CHAT_BOT = 17;
constexpr int DECISION_OPEN_RATEUS = 19;
constexpr int DECISION_SHOW_RACE_LEADERBOARD = 20;
constexpr int DECISION_SHOW_PO_SPIN = 22;
constexpr int DECISION_SHOW_PIGGY = 23;
constexpr int DECISION_SHOW_CURRENT_CHALLENGE = 26;
constexpr int DECISION_SHOW_PO_SLOTS = 27;
constexpr int DECISION_OPEN_C4P_INFO_POPUP = 29;
constexpr int DECISION_OPEN_IDFA_COLLECTION = 41;
constexpr int DECISION_OPEN_TOPICAL = 47;
constexpr int DECISION_OPEN_TOPICAL_INFO = 48;

constexpr int ACTION_OPEN_CASHIER = 1;
constexpr int ACTION_DIRECT_BUY = 2;
constexpr int ACTION_OPEN_FB_INVITE_FRIENDS = 3;
constexpr int ACTION_OPEN_POPUP = 4;
constexpr int ACTION_GOTO_ROOM = 5;
constexpr int ACTION_OPEN_EXTERNAL_URL = 6;
constexpr int ACTION_OPEN_SEND_GIFT = 7;
constexpr int ACTION_OPEN_GIFTSHOP = 8;
constexpr int ACTION_OPEN_FB_SHARE = 10;
constexpr int ACTION_OPEN_LEADERBOARD = 11;
constexpr int ACTION_CLOSE_CONTINUE = 12;
constexpr int ACTION_OPEN_INBOX = 13;
constexpr int ACTION_OPEN_DAILYBONUS = 14;
constexpr int ACTION_FB_CONNECT = 15;
constexpr int ACTION_OPEN_INVITE = 16;
constexpr int ACTION_OPEN_TABLE = 17;
constexpr int ACTION_CLAIM_BONUS = 18;
constexpr int ACTION_SHOW_PROFILE = 19;
constexpr int ACTION_SHOW_AVATAR = 20;
constexpr int ACTION_SHOW_ACHIEVEMENT = 21;
constexpr int ACTION_SHOW_SETTING = 22;
constexpr int ACTION_SHOW_TROPHY_RING = 23;
constexpr int ACTION_OPEN_CONTEST = 24;
constexpr int ACTION_OPEN_RATEUS = 25;
constexpr int ACTION_SHOW_REWARDED_VIDEO = 26;
constexpr int ACTION_SHOW_PLAY_WITH_FRIEND = 28;
constexpr int ACTION_SHOW_LEAGUE_COUNTRIES = 30;
constexpr int ACTION_SHOW_RACE_INFO = 31;
constexpr int ACTION_SHOW_RACE_PLAYERS = 32;
constexpr int ACTION_CLAIM_BONUS_OPEN_TABLE = 34;
constexpr int ACTION_SHOW_PO_SPIN = 35;
constexpr int ACTION_CLAIM_DYNAMIC_BONUS = 36;
constexpr int ACTION_SHOW_PIGGY = 37;
constexpr int ACTION_SHOW_PIGGY_INFO = 38;
constexpr int ACTION_SHOW_TROPHY_DICE = 41;
constexpr int ACTION_SHOW_PO_SLOTS = 42;
constexpr int ACTION_OPEN_CASINO_SLOTS = 43;
constexpr int ACTION_OPEN_C4P_INFO_POPUP = 46;
constexpr int ACTION_CLAIM_REWARDED_VIDEO = 62;
constexpr int ACTION_OPEN_IDFA_COLLECTION = 66;
constexpr int ACTION_OPEN_TOPICAL = 70;
constexpr int ACTION_OPEN_TOPICAL_INFO = 71;

constexpr int CONDITION_OPERAND_BALANCE = 1;
constexpr int CONDITION_OPERAND_NUM_GAMES = 2;
constexpr int CONDITION_OPERAND_NUM_WIN = 3;
constexpr int CONDITION_OPERAND_NUM_LOSE = 4;
constexpr int CONDITION_OPERAND_WIN_IN_ROW = 5;
constexpr int CONDITION_OPERAND_LOSE_IN_ROW = 6;
constexpr int CONDITION_OPERAND_NUM_SESSION = 7;
constexpr int CONDITION_OPERAND_EVERY_NUM_SESSION = 8;
constexpr int CONDITION_OPERAND_EVERY_NUM_WIN = 9;
constexpr int CONDITION_OPERAND_EVERY_NUM_GAME = 10;
constexpr int CONDITION_OPERAND_LEVEL = 11;
constexpr int CONDITION_OPERAND_MIN_TABLE = 12;
constexpr int CONDITION_OPERAND_TABLE_WIN_IN_ROW = 13;
constexpr int CONDITION_OPERAND_TABLE_LOSE_IN_ROW = 14;

/// A number of the service's tables that a feature handles, with its name for the logs; it stands for the number.
struct NamedCode {
    std::string_view name;
    int value;
    constexpr operator int() const { return value; }
};

/// Names a number that a feature handles, such as the trigger of its own moment or a decision or action that opens
/// it, for the logs, as the table above names the area's own: `name` carries its kind's prefix (`TRIGGER_`,
/// `DECISION_`, `ACTION_`). A name given again replaces the number it had.
void AddConstName(std::string name, int value);
inline void AddConstName(NamedCode code) {
    AddConstName(std::string(code.name), code.value);
}
/// The name of the first constant of that prefix with that value, in declaration order, then of those the features
/// named; none when there is none.
std::optional<std::string> GetConstName(std::string_view prefix, int value);
inline std::optional<std::string> GetActionName(int id) {
    return GetConstName(ACTION_PREFIX, id);
}
inline std::optional<std::string> GetDecisionName(int id) {
    return GetConstName(DECISION_PREFIX, id);
}
inline std::optional<std::string> GetTriggerName(int id) {
    return GetConstName(TRIGGER_PREFIX, id);
}

} // namespace BgIMSConsts
} // namespace zuviva
