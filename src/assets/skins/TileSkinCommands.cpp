#include "assets/skins/TileSkinCommands.h"

#include "assets/skins/TileSkinsController.h"
#include "comms/codec/MessageReadExtensions.h"
#include "comms/commands/ConnectionCommands.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/player/PlayerModel.h"
#include "engine/log/Log.h"

namespace zuviva {
namespace Read = MessageReadExtensions;

namespace {

constexpr int RECORD_ID_IDX = 0;
constexpr int RECORD_VISUAL_IDX = 2;

/// The record's path, or none when its visual block holds none.
std::optional<std::string> RecordPath(const CompositeParam& record) {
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

std::vector<int> ReadTileSkinRecords(const CompositeParam& list, TileSkinsModel& model) {
    std::vector<int> ids;
    for (std::size_t i = 0; i < list.Params().size(); ++i) {
        const int index = static_cast<int>(i);
        if (!Read::IsComp(list, index))
            continue;
        const auto& record = Read::GetComp(list, index);
        const int id = Read::GetInt(record, RECORD_ID_IDX);
        ids.push_back(id);
        if (auto path = RecordPath(record))
            model.TileSkinBundlePathById[id] = *std::move(path);
        else
            engine::LogWarning("Tile skin {} came without a bundle path", id);
    }
    return ids;
}

void GetAvailableTileSkinsCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    std::vector<int> ids;
    if (Read::IsFullComp(message, 1))
        ids = ReadTileSkinRecords(Read::GetComp(message, 1), *_model);
    _player->AvailableTileSkins = std::move(ids);
    _player->IsTileSkinsDataAvailable = true;
    if (_controller)
        _controller->OnAvailableSkinsReply();
}

void SetFavoriteTileSkinCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    const int status = Read::GetInt(message, 0);
    if (status != 0) {
        engine::LogWarning("The server kept the favourite tile skin, status {}", status);
        return;
    }
    _player->SetSelectedTileSkinId(Read::GetInt(message, 1));
}

void GetTileSkinDataCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    const bool success = Read::GetInt(message, 0) == 0;
    if (success && Read::IsFullComp(message, 2))
        ReadTileSkinRecords(Read::GetComp(message, 2), *_model);
    if (_controller)
        _controller->OnSkinDataReply(success);
}

void RegisterTileSkinCommands(BgCommander& commander, std::shared_ptr<PlayerModel> player,
                              std::shared_ptr<TileSkinsModel> model, engine::Ref<TileSkinsController> controller) {
    commander.Create<GetAvailableTileSkinsCommand>(false, {}, player, model, controller);
    commander.Create<SetFavoriteTileSkinCommand>(false, {}, player);
    commander.Create<GetTileSkinDataCommand>(false, {}, std::move(model), std::move(controller));
}

} // namespace zuviva
