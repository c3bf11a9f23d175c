/*
 * Names the command code and the reply positions that Execute reads. LoginController uses the same
 * code to send its request and to wait for the reply, but the request has a field order of its
 * own, to which these positions do not apply.
 */
#pragma once

#include "comms/dispatch/Command.h"

namespace zuviva {

/// Applies the server's login reply to the player, lobby and game models.
class LoginCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "L1";

    static constexpr int ID_IDX = 0;
    static constexpr int NICKNAME_IDX = 1;
    static constexpr int TOKEN_IDX = 2;
    static constexpr int BALANCE_IDX = 3;
    static constexpr int XP_IDX = 4;
    // A compound field: level first, then progress.
    static constexpr int LEVELID_IDX = 5;
    static constexpr int COUNTRY_IDX = 6;
    static constexpr int ACTIVE_GAME_IDX = 7;
    static constexpr int ACTIVE_TOURNY_IDX = 8;
    static constexpr int USER_TYPE_IDX = 9;
    static constexpr int IS_NEW_USER_IDX = 10;
    static constexpr int TOTAL_GAMES_IDX = 11;
    static constexpr int TOTAL_SESSIONS_IDX = 12;
    static constexpr int TOTAL_TUTORIALS_IDX = 13;
    static constexpr int DAYS_FROM_REGISTRATION_IDX = 14;
    // Positions 15 to 20 are not read, nor are 25, 29, 31 and 33, so the numbering must keep its
    // gaps.
    static constexpr int AVATAR_ID_IDX = 21;
    static constexpr int ACTIVITY_LEVEL_IDX = 22;
    static constexpr int UVS_LEVEL_IDX = 23;
    static constexpr int NUM_DEPOSIT_IDX = 24;
    static constexpr int GPS_IDX = 26;
    static constexpr int DPS_IDX = 27;
    static constexpr int AVG_DEPOSIT_IDX = 28;
    static constexpr int LOGIN_ACCOUNT_STATUS_IDX = 30;
    static constexpr int DAYS_FROM_REACTIVATED_IDX = 32;
    static constexpr int TILE_SKIN_IDX = 34;

    void Execute(const MMessage& message) override;
};

} // namespace zuviva
