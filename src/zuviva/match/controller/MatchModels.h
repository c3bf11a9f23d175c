#pragma once

#include "comms/models/game/GameModel.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/OpponentModel.h"
#include "comms/models/player/PlayerModel.h"

#include <memory>

namespace zuviva {

/// The models that a match reads and writes. The game model is replaced whole for every match, so flows fetch it
/// anew after a wait, or keep their own handle on the one they started with.
struct MatchModels {
    std::shared_ptr<GameModel> game = std::make_shared<GameModel>();
    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<OpponentModel> opponent = std::make_shared<OpponentModel>();
    std::shared_ptr<LobbyModel> lobby = std::make_shared<LobbyModel>();
    std::shared_ptr<GameCollectionModel> collection = std::make_shared<GameCollectionModel>();

    void ResetGameModel() { game = std::make_shared<GameModel>(); }
};

} // namespace zuviva
