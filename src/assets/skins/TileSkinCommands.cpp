/*
 * Handles three server replies about tile skins: the owned list, the answer to a favourite, and
 * requested bundle paths. Each handler takes the command lock and then reads the message into the
 * player or skins model. The owned list and the path reply share one record reader and tell the
 * controller afterwards, even when reading fails, so that whoever waits for them can go on.
 */
#include "assets/skins/TileSkinCommands.h"

#include "assets/skins/TileSkinsController.h"
#include "comms/codec/MessageReadExtensions.h"
#include "comms/commands/ConnectionCommands.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/player/PlayerModel.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"

namespace zuviva {
namespace Read = MessageReadExtensions;

namespace {

constexpr int RECORD_ID_IDX = 0;
constexpr int RECORD_VISUAL_IDX = 2;

/// The record's path, or none when its visual block holds none.
std::optional<std::string> RecordPath(const CompositeParam& record) {
    // The path sits three levels down, at record[2][0][0]; each block is tested before it is
    // opened.
    if (!Read::IsComp(record, RECORD_VISUAL_IDX))
        return std::nullopt;
    const auto& visual = Read::GetComp(record, RECORD_VISUAL_IDX);
    if (!Read::IsComp(visual, 0))
        return std::nullopt;
    auto path = Read::TryGetString(Read::GetComp(visual, 0), 0, std::string{});
    if (path.empty())
        return std::nullopt;
    return path;
}

} // namespace

void ReadTileSkinRecords(const CompositeParam& list, int count, TileSkinsModel& model, std::vector<int>& ids) {
    for (int index = 0; index < count; ++index) {
        // A count beyond the records fails here, keeping the records read before it.
        const auto& record = Read::GetComp(list, index);
        const int id = Read::GetInt(record, RECORD_ID_IDX);
        // The id is listed before its path is looked at, so a skin without a path still counts,
        // and a path known from earlier stays. With a count of 3 and two good records, two ids are
        // added before the throw.
        ids.push_back(id);
        if (auto path = RecordPath(record))
            model.TileSkinBundlePathById[id] = *std::move(path);
        else
            engine::LogWarning("Tile skin {} came without a bundle path", id);
    }
}

void GetTileSkinsCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    // Set before anything is read, so the selection view does not ask again even after a broken
    // list.
    _player->IsTileSkinsDataAvailable = true;
    _player->AvailableTileSkins.clear();
    // The view that waits goes on with the skins read so far, even when the list fails half-way.
    engine::ScopeGuard announce([controller = _controller.Lock()] {
        if (controller)
            controller->OnAvailableSkinsReply();
    });
    const int count = Read::GetInt(message, COUNT_IDX);
    if (count > 0)
        ReadTileSkinRecords(Read::GetComp(message, RECORDS_IDX), count, *_model, _player->AvailableTileSkins);
}

void SetFavoredTileSkinIdCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    const int status = Read::GetInt(message, STATUS_IDX);
    if (status != 0) {
        engine::LogWarning("The server kept the favourite tile skin, status {}", status);
        return;
    }
    // The skin id is read after the status check, so a refusal leaves the selected skin unchanged
    // and needs no id.
    _player->SetSelectedTileSkinId(Read::GetInt(message, SKIN_ID_IDX));
}

void GetTileSkinDataCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    bool success = false;
    try {
        success = Read::GetInt(message, STATUS_IDX) == 0;
        const int count = success ? Read::GetInt(message, COUNT_IDX) : 0;
        std::vector<int> ids;
        // The ids are dropped here; the paths stored in the model are what matters. Status 0 with
        // count 0 is a success without records.
        if (count > 0)
            ReadTileSkinRecords(Read::GetComp(message, RECORDS_IDX), count, *_model, ids);
    } catch (...) {
        // The waiting request learns of the failure; the dispatcher logs it.
        if (_controller)
            _controller->OnSkinDataReply(false);
        // Rethrowing skips the reply below, so the controller gets one answer for the message, not
        // two.
        throw;
    }
    if (_controller)
        _controller->OnSkinDataReply(success);
}

void RegisterTileSkinCommands(BgCommander& commander, std::shared_ptr<PlayerModel> player,
                              std::shared_ptr<TileSkinsModel> model, engine::Ref<TileSkinsController> controller) {
    commander.Create<GetTileSkinsCommand>(false, {}, player, model, controller);
    commander.Create<SetFavoredTileSkinIdCommand>(false, {}, player);
    commander.Create<GetTileSkinDataCommand>(false, {}, std::move(model), std::move(controller));
}

} // namespace zuviva
