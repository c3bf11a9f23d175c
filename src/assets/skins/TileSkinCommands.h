#pragma once

#include "comms/dispatch/Command.h"
#include "engine/object/Object.h"

#include <memory>
#include <string_view>
#include <vector>

namespace zuviva {

class BgCommander;
class CompositeParam;
class PlayerModel;
class TileSkinsController;
class TileSkinsModel;

/// Reads the first `count` skin records of a list, each with its id at 0 and the bundle path first in the first
/// block of its visual block at 2, into the known paths, and appends their ids to `ids` in the list's order. A
/// count beyond the list throws the codec's read error at the first missing record, after the ones before it.
void ReadTileSkinRecords(const CompositeParam& list, int count, TileSkinsModel& model, std::vector<int>& ids);

/// The skins that the player owns ("TA"): count at 0, records at 1.
class GetTileSkinsCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "TA";
    static constexpr int COUNT_IDX = 0;
    static constexpr int RECORDS_IDX = 1;

    GetTileSkinsCommand(std::shared_ptr<PlayerModel> player, std::shared_ptr<TileSkinsModel> model,
                        engine::Ref<TileSkinsController> controller)
        : _player(std::move(player)), _model(std::move(model)), _controller(std::move(controller)) {}
    void Execute(const MMessage& message) override;

private:
    std::shared_ptr<PlayerModel> _player;
    std::shared_ptr<TileSkinsModel> _model;
    engine::Ref<TileSkinsController> _controller;
};

/// The answer to a favourite skin ("TB"): status at 0, the skin at 1; on success it becomes the selected skin.
class SetFavoredTileSkinIdCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "TB";
    static constexpr int STATUS_IDX = 0;
    static constexpr int SKIN_ID_IDX = 1;

    explicit SetFavoredTileSkinIdCommand(std::shared_ptr<PlayerModel> player) : _player(std::move(player)) {}
    void Execute(const MMessage& message) override;

private:
    std::shared_ptr<PlayerModel> _player;
};

/// Skins' bundle paths on request ("TC"): status at 0, count at 1, records at 2.
class GetTileSkinDataCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "TC";
    static constexpr int STATUS_IDX = 0;
    static constexpr int COUNT_IDX = 1;
    static constexpr int RECORDS_IDX = 2;

    GetTileSkinDataCommand(std::shared_ptr<TileSkinsModel> model, engine::Ref<TileSkinsController> controller)
        : _model(std::move(model)), _controller(std::move(controller)) {}
    void Execute(const MMessage& message) override;

private:
    std::shared_ptr<TileSkinsModel> _model;
    engine::Ref<TileSkinsController> _controller;
};

void RegisterTileSkinCommands(BgCommander& commander, std::shared_ptr<PlayerModel> player,
                              std::shared_ptr<TileSkinsModel> model, engine::Ref<TileSkinsController> controller);

} // namespace zuviva
