#pragma once

#include "comms/commands/CheatCommands.h"
#include "economy/goods/ZuvivaFormats.h"
#include "engine/async/Task.h"
#include "qa/CheatOptions.h"

#include <optional>
#include <string>
#include <string_view>

namespace zuviva {

/// The cheats of the lobby: the account's balance, level, hourly bonus and location on the server, a new user, the
/// popups, a local notification, the speed of time, a table by its id and the number formats, with the features'
/// rows after the level. Nothing waits for the server's answer; an answer that applies the cheat restarts the app.
class LobbyCheats final : public CheatGroup {
public:
    using CheatType = ChangeUserDetailsCheatCommand::CheatType;

    static constexpr std::string_view CATEGORY_BALANCE = "Balance";
    static constexpr std::string_view CATEGORY_LEVEL = "Level";
    static constexpr std::string_view CATEGORY_GPS = "GPS";
    static constexpr std::string_view CATEGORY_HOURLY_BONUS = "Hourly Bonus";
    static constexpr std::string_view CATEGORY_NEW_USER = "New user";
    static constexpr std::string_view CATEGORY_POPUPS = "Popups";
    static constexpr std::string_view CATEGORY_TIME = "Time";
    static constexpr std::string_view CATEGORY_NOTIFICATIONS = "Notifications";
    static constexpr std::string_view CATEGORY_TABLE = "Table";
    static constexpr std::string_view CATEGORY_FORMATS = "Formats";

    static constexpr std::string_view NO_TABLE = "Open Table By ID found no table with the id {}";
    /// The longest a restart waits for a cheat to leave.
    static constexpr engine::Seconds SEND_WAIT{2};

    // Values, as the panel edits them.
    std::string NotificationBodyText;
    std::string NotificationHeaderText;
    int NotificationDelaySeconds = 0;
    int NotificationBadge = 1;
    int Balance = 0;
    int Level = 0;
    int GPS = 0;
    int TableId = 0;
    ZuvivaFormats::ZuvivaFormatType FormatType = ZuvivaFormats::ZuvivaFormatType::Abbreviated;
    int NumberToTest = 0;

    void ClearAllPopups();
    void NewUser();
    void SendNotification();
    void ChangeBalance() { SendChangeUserDetailsCommand(CheatType::ChangeBalance, Balance); }
    void ChangeLevel() { SendChangeUserDetailsCommand(CheatType::ChangeLevel, Level); }
    void AlmostLevelUp() { SendChangeUserDetailsCommand(CheatType::AlmostLevelUp); }
    void ChangeGPS() { SendChangeUserDetailsCommand(CheatType::ChangeGPS, GPS); }
    void MoveToNextHourlyBonusStage() { SendChangeUserDetailsCommand(CheatType::MoveToNextHourlyBonusStage); }
    void HourlyBonusAlmostReady() { SendChangeUserDetailsCommand(CheatType::HourlyBonusAlmostReady); }
    /// Shows the find-game popup of table `TableId`, with its close button; an unknown id logs and shows nothing.
    engine::Task<> OpenTableById();
    /// Logs `NumberToTest` in the chosen format.
    std::string FormatNumber();

    /// Sends a cheat whose effect the next login shows, closes the panel for good, and restarts once the message has
    /// left: the connection's worker writes it, and the restart closes the connection.
    static engine::Task<> SendAndRestart(MMessage message);

protected:
    void OnCreated() override;

private:
    void SendChangeUserDetailsCommand(CheatType type, std::optional<int> value = std::nullopt);
};

} // namespace zuviva
