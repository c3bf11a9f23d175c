#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "comms/codec/MMessage.h"
#include "comms/dispatch/Command.h"

namespace zuviva {

class BgCommander;

/// The base of the test server's cheat replies: the cheat has changed the account on the server, so the app starts
/// again and the next login shows it.
class CheatCommandBase : public CommandBase {
public:
    static constexpr std::string_view NOT_APPLIED = "Cheat cannot be applied";

    /// Ends the connection for the reason `Cheat`, which shows no popup, and restarts the app.
    static void Relogin();

protected:
    /// Closes the running root's options panel, when it has one.
    static void HideOptionsPanel();
};

/// "X1": changes the player's balance, level, hourly bonus or location. Request: user id, cheat type, and the value
/// when the cheat has one; the reply's status is at item 2.
class ChangeUserDetailsCheatCommand final : public CheatCommandBase {
public:
    static constexpr std::string_view CODE = "X1";
    static constexpr int IDX_STATUS = 2;
    static constexpr int STATUS_OK = 0;

    enum class CheatType {
        ChangeBalance = 0,
        ChangeLevel = 1,
        AlmostLevelUp = 2,
        MoveToNextHourlyBonusStage = 3,
        HourlyBonusAlmostReady = 4,
        ChangeGPS = 5,
    };

    /// The request, without a value for the cheats that take none.
    static MMessage Create(int userId, CheatType type, std::optional<int> value = std::nullopt);

    /// Status 0 closes the options panel and logs in again; any other logs `NOT_APPLIED`.
    void Execute(const MMessage& message) override;
};

/// "X2": a numbered cheat: the player's level and the match's boosts, or a feature's own (`Numbered`). Every number
/// and argument is a decimal integer; arguments are one plain item, or one block. The reply is not read: it always
/// logs in again.
class CheatsCommand final : public CheatCommandBase {
public:
    static constexpr std::string_view CODE = "X2";
    static constexpr std::string_view RELOGGING = "X2 cheat response received - relogging in";

    static MMessage SetUserLevel(int userLevel);
    /// The block holds the boost first, then the number of boosts.
    static MMessage GetBoosts(int numberOfBoosts, int boost);
    /// A cheat whose number a feature keeps with its own cheats: the number alone, with one plain argument, or with
    /// a block of arguments.
    static MMessage Numbered(int cheat);
    static MMessage Numbered(int cheat, int argument);
    static MMessage Numbered(int cheat, std::vector<int> arguments);

    void Execute(const MMessage& message) override;
};

/// Registers "X1" and "X2", queued, in a test build only: elsewhere neither can be built nor answered.
void RegisterCheatCommands(BgCommander& commander);

} // namespace zuviva
