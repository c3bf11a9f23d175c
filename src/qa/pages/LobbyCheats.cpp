/*
 * Binds the lobby page's rows to the public value fields and turns its actions into server
 * messages or local calls. Editing a row only changes a field; the matching action reads it when
 * pressed, so the value has to be entered first. Account changes go through
 * SendChangeUserDetailsCommand to Send, which needs a running controller. NewUser and
 * SendAndRestart end in a relogin, so what the next login depends on is saved or sent before that
 * call.
 */
#include "qa/pages/LobbyCheats.h"

#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/device/DeviceController.h"
#include "engine/async/Backlog.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "lobby/LobbyController.h"
#include "lobby/matchmaking/TablesController.h"
#include "services/notifications/BgNotificationsController.h"
#include "services/social/BgFacebookController.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

#include <fmt/format.h>

namespace zuviva {

using ZuvivaFormats::ZuvivaFormatType;

namespace {

// The largest 32-bit int. The fields are int while the rows carry std::int64_t, so this bound
// keeps a balance from being cut by the cast in `number`.
constexpr double MAX_INT = 2147483647;
constexpr double MAX_LEVEL = 215;

void Send(const MMessage& message) {
    if (Bg::HasC())
        Bg::C().Sender()(message);
}

std::string_view FormatName(ZuvivaFormatType type) {
    switch (type) {
    case ZuvivaFormatType::Abbreviated:
        return "Abbreviated";
    case ZuvivaFormatType::Detailed:
        return "Detailed";
    case ZuvivaFormatType::Shortened:
        return "Shortened";
    }
    return "Unknown";
}

} // namespace

void LobbyCheats::OnCreated() {
    CheatGroup::OnCreated();
    MakeFeatureParts(&FeatureCheats::lobby);
    // Binds a row to one int field through a pointer to member. The callbacks copy that pointer,
    // because they are called after this function's locals are gone. For TableId, an entry of 42
    // arrives as a 64-bit 42 and is stored as the int 42.
    const auto number = [this](std::string name, std::string_view category, int LobbyCheats::* value) {
        return AddInt(
            std::move(name), std::string(category), [this, value] { return std::int64_t{this->*value}; },
            [this, value](std::int64_t changed) { this->*value = static_cast<int>(changed); });
    };
    const auto text = [this](std::string name, std::string LobbyCheats::* value) {
        return AddText(
            std::move(name), std::string(CATEGORY_NOTIFICATIONS), [this, value] { return this->*value; },
            [this, value](std::string changed) { this->*value = std::move(changed); });
    };
    const auto action = [this](std::string name, std::string_view category, void (LobbyCheats::*act)()) {
        return AddAction(std::move(name), std::string(category), [this, act] { (this->*act)(); });
    };

    // The account first, as testers reach for it most.
    number("Balance", CATEGORY_BALANCE, &LobbyCheats::Balance).Range(0, MAX_INT).Step(1000);
    action("ChangeBalance", CATEGORY_BALANCE, &LobbyCheats::ChangeBalance).Display("Change Balance");

    number("Level", CATEGORY_LEVEL, &LobbyCheats::Level).Range(1, MAX_LEVEL);
    action("ChangeLevel", CATEGORY_LEVEL, &LobbyCheats::ChangeLevel).Display("Change Level");
    action("AlmostLevelUp", CATEGORY_LEVEL, &LobbyCheats::AlmostLevelUp).Display("Almost Level Up");

    // The features' rows, after the level and before the table.
    AddFeatureRows(CheatPlace::Lobby);

    number("TableId", CATEGORY_TABLE, &LobbyCheats::TableId);
    // `action` takes only void methods, so OpenTableById, which returns a task, and FormatNumber,
    // which returns a string, have lambdas of their own.
    AddAction("OpenTableById", std::string(CATEGORY_TABLE), [this] {
        std::ignore = OpenTableById();
    }).Display("Open Table By ID");

    AddTimeScaleOptions();

    action("MoveToNextHourlyBonusStage", CATEGORY_HOURLY_BONUS, &LobbyCheats::MoveToNextHourlyBonusStage)
        .Display("Move To Next hourly Bonus Stage");
    action("HourlyBonusAlmostReady", CATEGORY_HOURLY_BONUS, &LobbyCheats::HourlyBonusAlmostReady)
        .Display("Hourly Bonus Almost Ready");

    number("GPS", CATEGORY_GPS, &LobbyCheats::GPS);
    action("ChangeGPS", CATEGORY_GPS, &LobbyCheats::ChangeGPS).Display("Change GPS");

    action("NewUser", CATEGORY_NEW_USER, &LobbyCheats::NewUser).Display("New User");
    action("ClearAllPopups", CATEGORY_POPUPS, &LobbyCheats::ClearAllPopups).Display("Clear All Popups");

    text("NotificationBodyText", &LobbyCheats::NotificationBodyText);
    text("NotificationHeaderText", &LobbyCheats::NotificationHeaderText);
    number("NotificationDelaySeconds", CATEGORY_NOTIFICATIONS, &LobbyCheats::NotificationDelaySeconds).Min(0);
    number("NotificationBadge", CATEGORY_NOTIFICATIONS, &LobbyCheats::NotificationBadge);
    action("SendNotification", CATEGORY_NOTIFICATIONS, &LobbyCheats::SendNotification).Display("Send Notification");

    AddChoice(
        "FormatType", std::string(CATEGORY_FORMATS), {"Abbreviated", "Detailed", "Shortened"},
        [this] { return static_cast<std::int64_t>(FormatType); },
        [this](std::int64_t type) { FormatType = static_cast<ZuvivaFormatType>(type); });
    number("NumberToTest", CATEGORY_FORMATS, &LobbyCheats::NumberToTest);
    AddAction("FormatNumber", std::string(CATEGORY_FORMATS), [this] { FormatNumber(); });
}

// The player's id is read before Send looks for a controller, so the player model must exist even
// when the message ends up dropped. Cheats without an argument leave `value` empty.
void LobbyCheats::SendChangeUserDetailsCommand(CheatType type, std::optional<int> value) {
    Send(ChangeUserDetailsCheatCommand::Create(Bg::M().player->user_id(), type, value));
}

engine::Task<> LobbyCheats::SendAndRestart(MMessage message) {
    Send(message);
    if (auto panel = DebugOptions::Current().Lock())
        panel->DestroyPanel();
    const auto until = engine::Time::Realtime() + SEND_WAIT;
    // Checks once a frame until the backlog is empty or SEND_WAIT has passed. With its 2 seconds,
    // a backlog that empties after 0.3 seconds lets the restart go ahead at the next check, and
    // one that never empties holds it up for about 2 seconds.
    while (engine::Backlog::Any() && engine::Time::Realtime() < until)
        co_await engine::NextFrame();
    CheatCommandBase::Relogin();
}

void LobbyCheats::ClearAllPopups() {
    if (!Bg::HasC())
        return;
    Bg::C().popups->ClearAllPopups();
    // The raycasters found under the lobby are switched on whatever state they were in, so the
    // lobby takes input again even if a popup had turned them off.
    if (auto lobby = Bg::V().lobby().Lock())
        for (auto& raycaster : lobby->GetComponentsInChildren<engine::ui::GraphicRaycaster>(false))
            if (auto live = raycaster.Lock())
                live->SetEnabled(true);
}

void LobbyCheats::NewUser() {
    engine::LogInfo("DebugView create new user");
    if (!Bg::HasC())
        return;
    auto& root = Bg::C();
    if (Bg::M().player->IsConnectedToFacebook() && root.facebook)
        root.facebook->LogOut();
    const std::string deviceId = DeviceController::GenerateRandomId();
    // The model and the device controller get the same new id before Relogin, so this run and the
    // stored copy agree on it.
    Bg::M().device->deviceId = deviceId;
    if (root.device)
        root.device->SaveDeviceId(deviceId);
    CheatCommandBase::Relogin();
}

void LobbyCheats::SendNotification() {
    if (!Bg::HasC() || !Bg::C().notifications)
        return;
    Bg::C().notifications->SendLocalNotification(engine::Seconds(NotificationDelaySeconds),
                                                 {.alertBody = NotificationBodyText,
                                                  .alertAction = NotificationHeaderText,
                                                  .soundName = "",
                                                  .badge = NotificationBadge},
                                                 0);
}

engine::Task<> LobbyCheats::OpenTableById() {
    if (!Bg::HasC())
        co_return;
    // Copied before the wait, since the panel can change TableId while the request runs; the log
    // then still names the id that was asked for.
    const int tableId = TableId;
    auto tables = co_await Bg::C().tables->RequestTablesAsync({tableId});
    // One id was requested, so only the first entry matters; an empty list and a null first entry
    // both count as not found.
    if (tables.empty() || !tables.front()) {
        engine::LogError(fmt::runtime(NO_TABLE), tableId);
        co_return;
    }
    auto table = LobbyController::GetGameTableDataFromTableModel(*tables.front());
    std::ignore = Bg::C().game->TryShowFindGamePopup(table, true, OpenTableRequestOrigin::Unknown);
}

std::string LobbyCheats::FormatNumber() {
    auto line = fmt::format("[FormatTest] Requested number: {}, requested format: {}. Result: {}", NumberToTest,
                            FormatName(FormatType), ZuvivaFormats::Format(NumberToTest, FormatType));
    // The line goes in as an argument and not as the format, so braces in it would be printed as
    // they are.
    engine::LogInfo("{}", line);
    return line;
}

} // namespace zuviva
