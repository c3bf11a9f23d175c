/*
 * Fetches tables by id from the server and opens one for play. Each request is filed under a key
 * made of its ids, and the key is also queued, because a reply is matched to its request by order
 * alone. GetTablesDataCommand stores the received tables in the lobby and then calls
 * OnTablesReply, which settles the oldest key. The coroutines that waited then read their tables
 * from the lobby model. A click ends in OpenTable, after a fetch when the lobby gives no room for
 * the table.
 */
#include "lobby/matchmaking/TablesController.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "comms/codec/MessageReadExtensions.h"
#include "comms/codec/MessageWriteExtension.h"
#include "comms/models/game/GameModel.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "economy/bonus/BonusCommands.h"
#include "engine/time/Time.h"
#include "lobby/LobbyController.h"

namespace zuviva {
namespace {

// Keeps the first occurrence of each id in list order: {7, 3, 7} gives {7, 3}.
std::vector<int> Distinct(const std::vector<int>& ids) {
    std::vector<int> distinct;
    for (int id : ids)
        if (std::ranges::find(distinct, id) == distinct.end())
            distinct.push_back(id);
    return distinct;
}

// Reverses RequestKey: "3,7" gives {3, 7}. Empty parts are skipped, so an empty key gives no ids.
// std::stoi would throw on a part that is not a number, so pass only keys that RequestKey made.
std::vector<int> ParseKey(const std::string& key) {
    std::vector<int> ids;
    std::size_t start = 0;
    while (start <= key.size()) {
        const auto comma = key.find(',', start);
        const auto part = key.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!part.empty())
            ids.push_back(std::stoi(part));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return ids;
}

} // namespace

TablesController::TablesController(Setup setup) : _setup(std::move(setup)) {}

std::string TablesController::RequestKey(const std::vector<int>& ids) {
    // Sorting and dropping repeats make the key stand for the set: {7, 3, 7} and {3, 7} both give
    // "3,7" and count as the same request.
    auto sorted = Distinct(ids);
    std::ranges::sort(sorted);
    return fmt::format("{}", fmt::join(sorted, ","));
}

bool TablesController::ValidateTables(const std::vector<int>& ids) const {
    // An empty list is refused here because all_of would call it true.
    if (ids.empty() || !_setup.lobby)
        return false;
    return std::ranges::all_of(ids, [this](int id) { return _setup.lobby->GetTableById(id) != nullptr; });
}

void TablesController::UpdateVouchers() {
    if (_setup.send)
        _setup.send(MMessage{std::string(GetVouchersDataCommand::CODE)});
}

engine::Task<bool> TablesController::SendGetTablesDataCommand(std::vector<int> tableIds) {
    const auto ids = Distinct(tableIds);
    const auto key = RequestKey(ids);
    // Only an identical set counts as already requested: while "3,7" waits, a request for {3}
    // still goes out.
    const bool inProgress = IsWaiting(key);
    Bg::Report(fmt::format("{} SendGetTables:{} key:{} requestAlreadyInProcess:{}", engine::Time::FrameCount(),
                           fmt::join(ids, ","), key, inProgress));
    if (inProgress) {
        Bg::Report(fmt::format("{} skipping SendGetTables:{} key:{} already requested and waiting for reply",
                               engine::Time::FrameCount(), fmt::join(ids, ","), key));
        throw std::runtime_error("Tables already requested: " + key);
    }
    MMessage message{std::string(GetTablesDataCommand::CODE)};
    MessageWriteExtension::AddComp(message, std::span<const int>(ids));
    // The key is filed only after the send succeeds. A key queued without a request would take the
    // reply meant for the next one and shift the answers that follow.
    if (!_setup.send || !_setup.send(std::move(message)))
        co_return false;
    auto& waiting = _onGetTablesCallback[key];
    waiting.emplace_back();
    auto task = waiting.back().GetTask();
    _sent.push_back(key);
    co_return co_await std::move(task);
}

void TablesController::Settle(const std::string& key, bool found) {
    auto entry = _onGetTablesCallback.find(key);
    if (entry == _onGetTablesCallback.end())
        return;
    // Taken out first: a callback may ask for the same tables again.
    auto callbacks = std::move(entry->second);
    _onGetTablesCallback.erase(entry);
    for (auto& callback : callbacks)
        callback.SetResult(found);
}

// Settles one request per reply. The ids are read back from the key and looked up in the lobby, so
// the reply must be stored there first. If "3,7" was asked and only 3 arrived, the result is false
// although table 3 can be used.
void TablesController::OnTablesReply() {
    if (_sent.empty())
        return;
    const auto key = _sent.front();
    // Removed before settling, since a resumed caller may send again and add to this queue.
    _sent.pop_front();
    const bool found = ValidateTables(ParseKey(key));
    Bg::Report(fmt::format("TableController OnSpecialRoomsUpdate invoke with key:{} found:{}", key, found));
    Settle(key, found);
}

void TablesController::OnConnectionLost() {
    // The keys move to a local list because settling may resume a caller that sends anew; its key
    // must land in the emptied queue, not in the list being walked. The clear is needed as a
    // moved-from deque has no guaranteed content.
    auto keys = std::move(_sent);
    _sent.clear();
    for (const auto& key : keys)
        Settle(key, false);
}

engine::Task<std::vector<TablePtr>> TablesController::RequestTablesAsync(std::vector<int> ids) {
    std::vector<int> missing;
    for (int id : ids)
        if (!_setup.lobby->GetTableById(id))
            missing.push_back(id);
    // The returned flag is ignored: even when some ids were not found, the tables that did arrive
    // are picked up below. The call throws when the same missing set is already being requested.
    if (!missing.empty())
        co_await SendGetTablesDataCommand(missing);
    std::vector<TablePtr> tables;
    for (int id : ids)
        if (auto table = _setup.lobby->GetTableById(id))
            tables.push_back(std::move(table));
    co_return tables;
}

engine::Task<TablePtr> TablesController::GetTableDataFromModelOrRequestFromServer(int tableId) {
    if (auto table = _setup.lobby->GetTableById(tableId))
        co_return table;
    // The lobby is asked again afterwards, so the flag is not needed. This also throws, with a
    // different message, while a request for this one id still waits.
    co_await SendGetTablesDataCommand({tableId});
    if (auto table = _setup.lobby->GetTableById(tableId))
        co_return table;
    throw std::runtime_error(fmt::format("no table model was received from server with id:{}", tableId));
}

void TablesController::OnPlayClick(const TablePtr& table, bool showCloseBtn, OpenTableRequestOrigin origin) {
    // Every table is a cash table: one that names no type opens as such.
    if (table)
        OnPlayClick(_setup.lobby->GetRoomIdByTableId(table->id), table->id,
                    table->gameType.value_or(TableGameType::Cash), showCloseBtn, origin);
}

void TablesController::OnPlayClick(int /*roomId*/, int tableId, TableGameType tableType, bool showCloseBtn,
                                   OpenTableRequestOrigin origin) {
    // The room passed in is ignored in favour of the lobby's own answer for the table. Without a
    // positive room id the table is fetched first.
    const int roomId = _setup.lobby->GetRoomIdByTableId(tableId);
    if (roomId > 0) {
        OpenTable(roomId, tableId, tableType, showCloseBtn, origin);
        return;
    }
    Bg::ReportError(fmt::format("OnPlayClick RequestTableAsync {} tableId: {} tableType: {} showClose: {}", roomId,
                                tableId, ToText(tableType), showCloseBtn));
    (void)OpenAfterFetch(tableId, showCloseBtn, origin);
}

// OnPlayClick drops this task, so a failed fetch is caught and reported here and the table stays
// unopened. The type comes from the fetched table, not from the click.
engine::Task<> TablesController::OpenAfterFetch(int tableId, bool showCloseBtn, OpenTableRequestOrigin origin) {
    TablePtr table;
    try {
        table = co_await GetTableDataFromModelOrRequestFromServer(tableId);
    } catch (const std::exception& error) {
        Bg::ReportError(error.what());
        co_return;
    }
    OpenTable(_setup.lobby->GetRoomIdByTableId(tableId), tableId,
              table ? table->gameType.value_or(TableGameType::Cash) : TableGameType::Cash, showCloseBtn, origin);
}

void TablesController::OpenTable(int roomId, int tableId, TableGameType tableType, bool showCloseBtn,
                                 OpenTableRequestOrigin origin) {
    const auto type = ToText(tableType);
    Bg::Report(fmt::format("OpenTable roomId:{} tableId: {} tableType: {} showClose: {} origin:{}", roomId, tableId,
                           type, showCloseBtn, static_cast<int>(origin)));
    // The entry data and the selected id are written before the table is looked up, so they stay
    // changed even when the table is unknown and nothing opens.
    if (_setup.collection) {
        _setup.collection->roomId = roomId;
        _setup.collection->tableId = tableId;
        _setup.collection->tableType = tableType;
        _setup.collection->gameOrigin = origin;
    }
    _setup.lobby->SelectedTableId = tableId;
    const TablePtr table = _setup.lobby->GetTableById(tableId);
    if (!table) {
        Bg::ReportError(
            fmt::format("Bad table Model  roomId:{} tableId:{} tableType:{} model:", roomId, tableId, type));
        return;
    }
    Bg::Report(fmt::format("OpenTable. gameCollection params = roomId:{} tableId:{} tableType:{} model:{}", roomId,
                           tableId, type, table->ToString()));
    const std::int64_t balance = _setup.balance ? _setup.balance() : 0;
    const int vouchers = _setup.voucherCount ? _setup.voucherCount(table) : 0;
    // Table 0 in room 1 opens whatever the balance. Otherwise, with a bet of 500, a balance of 500
    // is enough, while 499 needs at least one voucher. An unset balance or voucher hook counts as
    // 0.
    const bool allowed = (tableId == 0 && roomId == 1) || balance >= table->bet || vouchers >= 1;
    if (allowed) {
        Bg::Report(fmt::format("OpenTable OPEN CASH TABLE {}", tableId));
        if (_setup.clearOpponentPicture)
            _setup.clearOpponentPicture();
        if (tableId == 0)
            showCloseBtn = false;
        Bg::Report("SHOW FIND GAME POPUP");
        if (_setup.findGame)
            _setup.findGame(LobbyController::GetGameTableDataFromTableModel(*table), showCloseBtn);
    } else {
        Bg::Report(fmt::format("OpenTable HandleInsufficiantBalanceEvent. bet:{} tableType:{} balance:{} {}",
                               table->bet, type, balance, vouchers));
        if (_setup.insufficientBalance)
            _setup.insufficientBalance(table->bet);
    }
    Bg::Report("OpenTable Complete");
}

// Tables are gathered in a local list and stored only after the whole reply is read, so a
// MessageReadError adds none of them. OnTablesReply still runs after such an error, because a
// reply that settled nothing would leave its request waiting and pair the next reply with it.
void GetTablesDataCommand::Execute(const MMessage& message) {
    namespace MR = MessageReadExtensions;
    BgModel& models = Bg::M();
    std::vector<TablePtr> received;
    try {
        const ParamList& items = message.Params();
        const int count = MR::TryGetInt(message, NUM_OF_TABLES);
        const auto status = static_cast<GetTablesStatus>(MR::TryGetInt(message, STATUS));
        if (status != GetTablesStatus::OK)
            Bg::ReportError(fmt::format("LZ GetTablesStatus NOT OK - status: {}",
                                        status == GetTablesStatus::Partial ? "Partial" : "Failed"));
        // The tables are used even when the server found only some of them.
        if (count > 0) {
            const ParamList& records = MR::GetComp(items, IDX_TABLES).Params();
            for (int i = 0; i < count; ++i) {
                // The announced count may exceed the records held: a count of 3 with 2 records
                // throws at i = 2 instead of reading past the end.
                if (i >= static_cast<int>(records.size()))
                    throw ParamIndexError(
                        fmt::format("the tables reply names {} tables and holds {}", count, records.size()));
                const auto* record = dynamic_cast<const CompositeParam*>(records[static_cast<std::size_t>(i)].get());
                if (!record)
                    throw ParamKindError("a table of the tables reply is not a block");
                received.push_back(TableModel::Parse(*record, models.player->level()));
            }
        }
    } catch (const MessageReadError& error) {
        Bg::ReportError(std::string("The tables reply cannot be read: ") + error.what());
        received.clear();
    }
    // Builds a new list, the tables already held first and the received ones after them, so anyone
    // still holding the earlier list sees no change.
    auto special = std::make_shared<std::vector<TablePtr>>();
    if (const auto& held = models.lobby->SpecialTables())
        *special = *held;
    for (auto& table : received) {
        models.lobby->AddSpecialTable(table);
        special->push_back(table);
    }
    models.lobby->SetSpecialTables(special);
    if (_controller)
        _controller->OnTablesReply();
}

} // namespace zuviva
