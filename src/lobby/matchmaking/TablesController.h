#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "comms/codec/MMessage.h"
#include "comms/dispatch/Command.h"
#include "comms/models/lobby/TableModel.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/object/Object.h"

namespace zuviva {

class LobbyModel;
struct GameCollectionModel;

/// Fetches the tables that the lobby does not hold (those a feature or a message names, or of a match being loaded) and
/// opens a table named by id from outside the lobby screen.
class TablesController final : public engine::Object {
public:
    struct Setup {
        std::shared_ptr<LobbyModel> lobby;
        /// Where an opened table records how the match is entered.
        std::shared_ptr<GameCollectionModel> collection;
        std::function<bool(MMessage)> send;
        std::function<std::int64_t()> balance;
        /// The summed vouchers of the bet's value that can open the table.
        std::function<int(const TablePtr&)> voucherCount;
        std::function<void(GameTableData, bool showCloseButton)> findGame;
        std::function<void(std::int64_t bet)> insufficientBalance;
        std::function<void()> clearOpponentPicture;
    };

    explicit TablesController(Setup setup);

    /// The distinct ids, sorted and joined with ",".
    static std::string RequestKey(const std::vector<int>& ids);

    /// Sends "LZ" for the distinct ids; true once the reply holds every one of them. Throws std::runtime_error with
    /// "Tables already requested: " when the same set still waits.
    engine::Task<bool> SendGetTablesDataCommand(std::vector<int> tableIds);
    /// The tables of `ids` in order, fetching those that are missing; an id still unknown gives no table.
    engine::Task<std::vector<TablePtr>> RequestTablesAsync(std::vector<int> ids);
    /// Throws std::runtime_error when the server has no such table.
    engine::Task<TablePtr> GetTableDataFromModelOrRequestFromServer(int tableId);
    bool ValidateTables(const std::vector<int>& ids) const;
    bool IsWaiting(const std::string& key) const { return _onGetTablesCallback.contains(key); }

    /// A tables reply has been stored: the oldest waiting request is answered, found or not.
    void OnTablesReply();
    /// Nothing sent before the cut will be answered: every waiting request ends as not found.
    void OnConnectionLost();

    /// Asks the server for the player's vouchers ("V1", no items).
    void UpdateVouchers();

    void OnPlayClick(const TablePtr& table, bool showCloseBtn, OpenTableRequestOrigin origin);
    void OnPlayClick(int roomId, int tableId, TableGameType tableType, bool showCloseBtn,
                     OpenTableRequestOrigin origin);
    /// Records the room, table, type and origin in the game collection, then starts the search when the balance or
    /// a voucher covers the bet, or raises the shortfall.
    void OpenTable(int roomId, int tableId, TableGameType tableType, bool showCloseBtn, OpenTableRequestOrigin origin);

private:
    engine::Task<> OpenAfterFetch(int tableId, bool showCloseBtn, OpenTableRequestOrigin origin);
    void Settle(const std::string& key, bool found);

    Setup _setup;
    std::map<std::string, std::vector<engine::TaskCompletionSource<bool>>> _onGetTablesCallback;
    /// Keys in the order their requests went out; the server answers in that order.
    std::deque<std::string> _sent;
};

/// The tables reply: each table found goes into the special room, and the waiting request is answered.
class GetTablesDataCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "LZ";
    static constexpr int NUM_OF_TABLES = 0;
    static constexpr int STATUS = 1;
    static constexpr int IDX_TABLES = 2;
    enum class GetTablesStatus { OK = 0, Partial = 1, Failed = 2 };

    explicit GetTablesDataCommand(engine::Ref<TablesController> controller) : _controller(std::move(controller)) {}
    void Execute(const MMessage& message) override;

private:
    engine::Ref<TablesController> _controller;
};

} // namespace zuviva
