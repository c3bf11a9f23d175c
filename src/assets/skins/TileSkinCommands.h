#pragma once

#include "comms/dispatch/Command.h"
#include "engine/object/Object.h"

#include <memory>
#include <string_view>

namespace zuviva {

class BgCommander;
class CompositeParam;
class PlayerModel;
class TileSkinsController;
class TileSkinsModel;

/// Reads a list of skin records, each with its id at 0 and the bundle path first in the first block of its visual
/// block at 2, into the known paths; gives the ids in the list's order.
std::vector<int> ReadTileSkinRecords(const CompositeParam& list, TileSkinsModel& model);

/// The skins that the player owns ("TA"): count at 0, records at 1.
class GetAvailableTileSkinsCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "TA";

    GetAvailableTileSkinsCommand(std::shared_ptr<PlayerModel> player, std::shared_ptr<TileSkinsModel> model,
                                 engine::Ref<TileSkinsController> controller)
        : _player(std::move(player)), _model(std::move(model)), _controller(std::move(controller)) {}
    void Execute(const MMessage& message) override;

private:
    std::shared_ptr<PlayerModel> _player;
    std::shared_ptr<TileSkinsModel> _model;
    engine::Ref<TileSkinsController> _controller;
};

/// The answer to a favourite skin ("TB"): status at 0, the skin at 1; on success it becomes the selected skin.
class SetFavoriteTileSkinCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "TB";

    explicit SetFavoriteTileSkinCommand(std::shared_ptr<PlayerModel> player) : _player(std::move(player)) {}
    void Execute(const MMessage& message) override;

private:
    std::shared_ptr<PlayerModel> _player;
};

/// Skins' bundle paths on request ("TC"): status at 0, count at 1, records at 2.
class GetTileSkinDataCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "TC";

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
