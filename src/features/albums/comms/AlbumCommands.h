#pragma once

#include "comms/dispatch/Command.h"
#include "engine/async/Event.h"
#include "engine/object/Object.h"
#include "features/albums/models/CollectiblesModel.h"

#include <string_view>

namespace zuviva {

class BgCollectiblesController;
class BgCommander;

/// The handlers of the album messages. Each takes the queue's lock while it runs and hands what it read to the
/// album host and its logic.
template <char First, char Second>
class AlbumCommand : public CommandBase {
public:
    static constexpr char CODE_CHARS[] = {First, Second, '\0'};
    static constexpr std::string_view CODE{CODE_CHARS, 2};

    explicit AlbumCommand(engine::Ref<BgCollectiblesController> host) : _host(std::move(host)) {}
    void Execute(const MMessage& message) override;

private:
    engine::Ref<BgCollectiblesController> _host;
};

/// "A1" album list, "A2" album data, "A3" opened pack, "A4" pack won, "A5" opened gift, "A6" the tables' pack rules,
/// "A7" reactivation offers, "A8" reactivation, "A9" joker spent.
using GetCollectiblesAlbumListCommand = AlbumCommand<'A', '1'>;
using GetCollectiblesAlbumDataCommand = AlbumCommand<'A', '2'>;
using CollectiblesOpenPackCommand = AlbumCommand<'A', '3'>;
using CollectiblesAwardPackCommand = AlbumCommand<'A', '4'>;
using CollectiblesOpenGiftCommand = AlbumCommand<'A', '5'>;
using GetCollectiblesLobbyConfigCommand = AlbumCommand<'A', '6'>;
using GetReactivationAlbumsDataCommand = AlbumCommand<'A', '7'>;
using ReactivateAlbumCommand = AlbumCommand<'A', '8'>;
using CollectiblesUseJokerCommand = AlbumCommand<'A', '9'>;

/// Raised after every album-data reply ("A2") has been applied, with the album it updated.
engine::Event<AlbumPtr>& AlbumDataReceived();

void RegisterAlbumCommands(BgCommander& commander, engine::Ref<BgCollectiblesController> host);

} // namespace zuviva
