/*
 * Carries the lobby's data from the server to the screen. A rooms reply is checked, written to the
 * lobby model and then pushed to the view, and a repeating timer asks for the next one. The model
 * is the shared state: the server's picks stay there, so a screen made later can still be set up
 * from them by InitLobby. PreloadLobbyGraphics is meant to run before InitLobby, which hands over
 * the picture it holds and drops the art settings. Calls that touch the screen do nothing while
 * there is no lobby view.
 */
#include "lobby/LobbyController.h"

#include <algorithm>

#include <fmt/format.h>

#include "common/timers/Timer.h"
#include "comms/codec/MessageWriteExtension.h"
#include "comms/connection/CommsController.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/views/LoadingScreenView.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Ui.h"
#include "lobby/footer/LobbyFooterController.h"
#include "lobby/screen/LobbyVisualSettings.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "zuviva/match/services/AudioController.h"

namespace zuviva {

namespace MW = MessageWriteExtension;

engine::Task<> LobbyController::GetLobbyFeaturesData() {
    auto& lobby = *Bg::M().lobby;
    if (!lobby.ShouldRequestLobbyFeatures)
        co_return;
    // Without a player the level counts as 0, so a feature with a minimum level of 5 is skipped
    // while one without a minimum is still fetched.
    const int level = Bg::M().player ? Bg::M().player->level() : 0;
    const auto due = [level](const FeatureDataWait& feature) {
        return !feature.minLevel || level >= feature.minLevel();
    };
    // Requests go out in a pass of their own before the waits are gathered, so the replies can
    // travel side by side. The waits then run together: three silent features cost about one
    // time-out, not three.
    for (const auto& feature : _dataWaits)
        if (feature.request && due(feature))
            feature.request();
    Bg::Report("[LobbyDataFetch] Data fetch started");
    std::vector<engine::Task<>> waits;
    for (const auto& feature : _dataWaits)
        if (feature.wait && due(feature))
            waits.push_back(WaitForDataReceived(feature.wait()));
    co_await engine::WhenAll(std::move(waits));
    Bg::Report("[LobbyDataFetch] Data fetch ended");
    // Cleared only once the waits have ended. ResetLobbyData sets it again, which lets the next
    // login fetch.
    lobby.ShouldRequestLobbyFeatures = false;
}

void LobbyController::AddDataWait(FeatureDataWait wait) {
    _dataWaits.push_back(std::move(wait));
}

void LobbyController::AddEntryStep(LobbyEntryStage stage, std::function<engine::Task<>(LobbyEntry entry)> step) {
    // The stage's number is the index into the array, which is sized by `Returns`; a stage added
    // after that one needs the array's size changed too, or at() throws.
    _entrySteps.at(static_cast<std::size_t>(stage)).push_back(std::move(step));
}

// Two coroutines race to settle the same completion source. The slower one is not stopped and
// settles it again later, so the source has to accept a repeated result.
engine::Task<> LobbyController::WaitForDataReceived(engine::Task<> received) {
    engine::TaskCompletionSource<> done;
    // A wait that fails or is cancelled lets the lobby go on, as the time-out does.
    std::ignore = [](engine::Task<> wait, engine::TaskCompletionSource<> settled) static -> engine::Task<> {
        try {
            co_await std::move(wait);
        } catch (...) {
        }
        settled.SetResult();
    }(std::move(received), done);
    // The source is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, but captures live in the lambda object, which is gone after this statement.
    std::ignore = [](engine::TaskCompletionSource<> settled) static -> engine::Task<> {
        co_await engine::Delay(engine::Seconds{LobbyModel::DataReceivingTimeout});
        settled.SetResult();
    }(done);
    co_await done.GetTask();
}

engine::Task<> LobbyController::GetRoomsDataAsync() {
    if (!Bg::M().player->CheckUserIsLoggedIn("GetRoomsDataAsync"))
        co_return;
    engine::TaskCompletionSource<> replied;
    // The handler is registered before the request is sent, so a quick reply cannot slip past and
    // leave the await below hanging.
    Bg::C().commander().OnNextExecution("L3", [replied](const MMessage&) mutable { replied.SetResult(); });
    MMessage request("L3");
    MW::Add(request.Params(), fmt::format("{}", Bg::M().lobby->GetRoomsCommandRevision()));
    Bg::C().comms->Send(request);
    co_await replied.GetTask();
}

void LobbyController::UpdateTablesAndRooms(LobbyData lobbyData) {
    LobbyModel& lobby = *Bg::M().lobby;
    // Counted before the list is moved into the model. With 3 rooms, a reply naming room 4 is
    // refused, room 3 becomes index 2, and both 0 and -1 end up as index 0.
    const int rooms = static_cast<int>(lobbyData.Rooms.size());
    // The server counts rooms from 1. A reply naming a room that its own list lacks is wrong as a whole: the rooms
    // held stay, and the next refresh asks again.
    if (lobbyData.SelectedRoomIndex > rooms) {
        Bg::ReportError(
            fmt::format("The rooms reply names room {} of {}; it is refused", lobbyData.SelectedRoomIndex, rooms));
        // Needed here too: if the very first reply is refused, no timer is running yet and nothing
        // would ask again.
        StartGetRoomsTimer();
        return;
    }
    // One that names none (0, or -1 without the settings) shows the first.
    lobby.SelectedRoomIndex = std::max(lobbyData.SelectedRoomIndex - 1, 0);
    lobby.SetRooms(std::move(lobbyData.Rooms));
    lobby.DefaultTargetPoints = lobbyData.SelectedTargetPoints;
    // The number is range-checked before the cast. A 3 or a missing value leaves the default
    // empty, and SetGameVariant then falls back to the player's stored choice.
    const auto variant = lobbyData.SelectedVariant;
    lobby.DefaultGameVariant = variant && *variant >= 0 && *variant <= 2
                                   ? std::optional(static_cast<ZuvivaGameVariant>(*variant))
                                   : std::nullopt;
    // The view is updated only after the model is complete, since the two setters below read the
    // defaults written above.
    StartGetRoomsTimer();
    SetGameVariant();
    SetTableTargetPoints();
    RefreshLobby();
    if (auto splash = Bg::V().Splash)
        splash->UpdateStatusPercent("rooms received");
}

// Does nothing while a timer exists. Each accepted rooms reply comes through here, so the running
// interval is kept rather than started over.
void LobbyController::StartGetRoomsTimer() {
    if (_getRoomsTimer)
        return;
    _getRoomsTimer = Timer::Create(ROOMS_REFRESH_SECONDS, 0, {}, [self = engine::Ref<LobbyController>::From(*this)] {
        if (self)
            std::ignore = self->GetRoomsDataAsync();
    });
    _getRoomsTimer->TieTo(*this).Start();
}

void LobbyController::StopLobbyTimers() {
    Timer::Dispose(_getRoomsTimer);
}

// Empty when there is no lobby node or the node lacks the view, so callers test the result before
// using it.
engine::Ref<ZuvivaLobbyView> LobbyController::LobbyView() const {
    auto node = Bg::V().lobby().Lock();
    if (!node)
        return {};
    return engine::Ref<ZuvivaLobbyView>(node->GetComponent<ZuvivaLobbyView>());
}

bool LobbyController::IsLobbyDisplayed() const {
    auto view = LobbyView();
    return view && view->IsDisplayed();
}

engine::Task<> LobbyController::PreloadLobbyGraphics() {
    _visualSettings = LobbyVisualSettings::Load();
    if (!_visualSettings)
        co_return;
    const int index = Bg::M().lobby->SelectedRoomIndex;
    const auto& rooms = _visualSettings->RoomVisuals();
    // The index counts from 0 and comes from the rooms reply, while the art has its own list: with
    // art for 3 rooms, index 3 is reported and no picture is held.
    if (index < 0 || index >= static_cast<int>(rooms.size())) {
        Bg::ReportError(fmt::format("The lobby's art has no room {} of {}; nothing is preloaded", index, rooms.size()));
        co_return;
    }
    // Holding the picture keeps its atlas page loaded until the lobby screen draws it.
    _preloadedBackgroundSprite =
        engine::Service<engine::ui::Ui>().FindSprite(rooms[static_cast<std::size_t>(index)].Background);
}

void LobbyController::InitLobby() {
    SetGameVariant();
    SetTableTargetPoints();
    if (Bg::HasC() && Bg::C().audio)
        Bg::C().audio->ResumeLobbyMusic();
    StartGetRoomsTimer();
    // The exchange empties the member, so the picture goes to one screen only. Without a new
    // preload, the next screen gets none.
    if (auto view = LobbyView())
        view->ShowRoomGraphics(std::exchange(_preloadedBackgroundSprite, std::nullopt));
    _visualSettings.reset();
    RefreshLobby();
}

void LobbyController::SetGameVariant() {
    auto view = LobbyView();
    if (!view || !view->IsDisplayed())
        return;
    const auto& chosen = Bg::M().lobby->DefaultGameVariant;
    // The server's pick wins over the stored one. Both stored numbers outside 0 to 2 and a missing
    // setting come out as variant 0.
    const int stored =
        engine::Service<engine::StoredSettings>().GetInt(ZuvivaLobbyView::PLAYER_SETTINGS_LOBBY_SELECTED_VARIANT, 0);
    view->SetSelectedGameVariant(chosen ? *chosen
                                        : static_cast<ZuvivaGameVariant>(stored >= 0 && stored <= 2 ? stored : 0));
}

void LobbyController::SetTableTargetPoints() {
    auto view = LobbyView();
    if (!view || !view->IsDisplayed())
        return;
    const auto& chosen = Bg::M().lobby->DefaultTargetPoints;
    view->SetTableTarget(chosen ? *chosen
                                : engine::Service<engine::StoredSettings>().GetInt(
                                      ZuvivaLobbyView::PLAYER_SETTINGS_LOBBY_SELECTED_TARGET, 0));
}

// The footer's banners are set up first, then the features' listeners run, and the view refreshes
// last.
void LobbyController::RefreshLobby() {
    if (!IsLobbyDisplayed())
        return;
    if (Bg::C().LobbyFooter)
        Bg::C().LobbyFooter->InitializeAllBanners();
    onLobbyRefreshed.Raise();
    LobbyView()->RefreshLobby();
}

void LobbyController::RefreshTables() {
    if (IsLobbyDisplayed())
        LobbyView()->UpdateTablesWithoutAnimation();
}

void LobbyController::SetLobbyInputLock(bool shouldLock) {
    if (auto view = LobbyView())
        view->SetLobbyInputLock(shouldLock);
}

// Returns the model to its state before login: the next rooms request carries revision -1, the
// features are fetched again, and the login event may fire once more.
void LobbyController::ResetLobbyData() {
    LobbyModel& lobby = *Bg::M().lobby;
    lobby.SetGetRoomsCommandRevision(-1);
    lobby.SetRooms(std::nullopt);
    lobby.HasPromoLoginEventFired = false;
    lobby.SetShowVideoButton(false);
    lobby.ShouldRequestLobbyFeatures = true;
}

GameTableData LobbyController::GetGameTableDataFromTableModel(const TableModel& table) {
    return {.Id = table.id,
            .Bet = static_cast<int>(table.bet),
            .TargetPoints = table.targetPoints,
            .Variant = table.variant};
}

// The hook stays empty until InstallTables sets it; a press before that is reported and dropped.
void LobbyController::OnTableChosen(GameTableData table) {
    if (!findGame) {
        Bg::ReportError(fmt::format("No find-game flow for table {}", table.Id));
        return;
    }
    std::ignore = findGame(table, true, OpenTableRequestOrigin::Unknown);
}

// Letting go of the picture also ends this controller's hold on its atlas page, in case no screen
// ever took it.
void LobbyController::Dispose() {
    StopLobbyTimers();
    _preloadedBackgroundSprite.reset();
    _visualSettings.reset();
}

} // namespace zuviva
