#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "comms/models/lobby/TableModel.h"
#include "core/app/BgController.h"
#include "core/app/Features.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "engine/render/Sprite.h"

namespace zuviva {

class LobbyVisualSettings;
class Timer;
class ZuvivaLobbyView;

/// The rooms reply as the lobby takes it: the server's picks, when it makes them, and the rooms in order.
struct LobbyData {
    std::optional<int> SelectedVariant;
    std::optional<int> SelectedTargetPoints;
    /// Counted from 1 as the server counts; 0 when the reply names no room, -1 for "no choice".
    int SelectedRoomIndex = -1;
    std::vector<RoomPtr> Rooms;
};

/// The places in the lobby's entry sequence where the features' popups come, in this order, before the in-app
/// messages and the tables that a level-up opened.
enum class LobbyEntryStage {
    /// The lobby's command queue, which shows its popups one after the other: a step of this stage queues its popup
    /// there and ends at once, ahead of the bonus, such as one that the player asked for from the feature's banner in
    /// the last match's results.
    Queued,
    /// What the last match completed, such as a feature's goal it reached.
    Celebrations,
    /// What the last level-up unlocked.
    Unlocks,
    /// The screen that the last match was started from.
    Returns,
};

/// What a step of the lobby's entry sequence is told.
struct LobbyEntry {
    bool isReturningFromGame = false;
    /// Cancelled when the lobby's controller goes: a wait for a popup to close ends with it.
    engine::CancellationToken cancel;
};

/// The lobby's data flow: the rooms request after login and every 30 seconds while the lobby is up, each rooms
/// reply, and the set-up of a new lobby screen from the server's picks or the player's stored ones.
class LobbyController final : public engine::Object, public IDisposable {
public:
    static constexpr float ROOMS_REFRESH_SECONDS = 30;

    /// Sends the rooms request with the revision held, and completes with its reply. Not logged in: at once.
    engine::Task<> GetRoomsDataAsync();
    /// Fetches the data of the lobby's features once per login; later logins of the same user skip it.
    engine::Task<> GetLobbyFeaturesData();
    /// A feature's data that the lobby asks for once per login and waits for, at most `DataReceivingTimeout` seconds,
    /// before its footer shows.
    void AddDataWait(FeatureDataWait wait);
    /// Raised on each refresh of the lobby screen while it shows, for the features' pieces of it.
    engine::Event<> onLobbyRefreshed;
    /// Adds a feature's popup to the entry sequence at `stage`: the step shows it and ends once it has closed, or
    /// ends at once when it has nothing to show. The steps of a stage run in the order they were added.
    void AddEntryStep(LobbyEntryStage stage, std::function<engine::Task<>(LobbyEntry entry)> step);
    /// Ends when `received` ends, or after the lobby's data time-out, whichever comes first.
    static engine::Task<> WaitForDataReceived(engine::Task<> received);
    void UpdateTablesAndRooms(LobbyData lobbyData);
    void StartGetRoomsTimer();
    void StopLobbyTimers();
    bool IsRoomsTimerRunning() const { return _getRoomsTimer != nullptr; }

    /// Reads the lobby's art settings and loads the selected room's background while the loading screen is up, for
    /// the lobby screen to take when it is made. A room that the art lacks is reported; the lobby shows all the same.
    engine::Task<> PreloadLobbyGraphics();
    /// The background that the next lobby screen takes, if one is loaded.
    const std::optional<engine::Sprite>& PreloadedBackground() const { return _preloadedBackgroundSprite; }
    /// Sets up the lobby screen that the view root has just made.
    void InitLobby();
    /// Each time the lobby comes up: the room's in-animation, then the popups that built up, one after the other
    /// through the lobby command queue, then the tables that a level-up opened. The lobby takes no taps meanwhile.
    /// Only a connection lost during the sequence ends it early.
    engine::Task<> OnLobbyAdded(bool wasLobbyAlreadyInstantiated, bool isReturningFromGame);
    /// Celebrates the tables of these ids on the lobby's cards, one after the other.
    engine::Task<> PlayTablesUnlockedAnimation(std::vector<int> tableIds);
    void SetGameVariant();
    void SetTableTargetPoints();
    void RefreshLobby();
    void RefreshTables();
    void SetLobbyInputLock(bool shouldLock);
    bool IsLobbyDisplayed() const;
    /// Forgets the signed-in player's lobby, for a user switch.
    void ResetLobbyData();

    static GameTableData GetGameTableDataFromTableModel(const TableModel& table);
    /// A lobby table was pressed: the find-game flow takes it, with a cancel button and no known origin.
    void OnTableChosen(GameTableData table);
    /// The match controller's find-game entry, set by whoever makes the match controller.
    std::function<engine::Task<bool>(GameTableData, bool, OpenTableRequestOrigin)> findGame;
    /// Where the header's buttons lead, set by the screens' owners; a button without one is hidden.
    std::function<void()> openProfile;
    std::function<void()> openCashier;
    std::function<void()> openSettings;

    void Dispose() override;

private:
    engine::Ref<ZuvivaLobbyView> LobbyView() const;
    engine::Task<> TryShowRoomAndPlayInAnimation(bool isLobbyAlreadyShown);
    /// The lobby's own popups of an entry, queued after the features' `Queued` steps.
    void QueueLobbyPopups(bool isReturningFromGame);
    /// The in-app message event of the entry: back-to-lobby after a match, else the login event once per login.
    void TriggerIMSEvent(bool isReturningFromGame);
    void TryAddBonusPopup();
    void TryAddForceUpdatePopup(bool isReturningFromGame);

    std::shared_ptr<Timer> _getRoomsTimer;
    /// Held from the preload until the lobby screen takes them.
    std::shared_ptr<const LobbyVisualSettings> _visualSettings;
    std::optional<engine::Sprite> _preloadedBackgroundSprite;
    std::vector<FeatureDataWait> _dataWaits;
    std::array<std::vector<std::function<engine::Task<>(LobbyEntry)>>,
               static_cast<std::size_t>(LobbyEntryStage::Returns) + 1>
        _entrySteps;
};

} // namespace zuviva
