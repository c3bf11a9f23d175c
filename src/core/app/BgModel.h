#pragma once

#include <memory>

#include "core/config/BgConsts.h"
#include "engine/async/Event.h"

namespace zuviva {

namespace app_minigame {
class MiniGamesModel;
}

class CollectiblesAlbumModel;
class CommsModel;
class DynamicAssetVersions;
class LobbyModel;
class LocalDataModel;
class OpponentModel;
class PlayerModel;
class QuestsModel;
class TextModel;
class TileSkinsModel;
class VoucherGroupModel;
struct Cashier;
struct DeviceModel;
struct GameCollectionModel;
struct GameModel;
struct LevelUpModel;
struct ViewModel;
struct WheelForMoneyModel;
struct ZuvivaTollmereModel;

/// The model root: one field per shared model, all made together and replaced as a whole on a restart. Holders of
/// a model keep the object they took, so a replaced model stays valid for whoever still reads it.
class BgModel {
public:
    BgModel();
    ~BgModel();
    BgModel(const BgModel&) = delete;
    BgModel& operator=(const BgModel&) = delete;

    const std::shared_ptr<Cashier>& cashier() const { return _cashier; }
    /// Raises `onSetCashier` on every set, the same object included.
    void SetCashier(std::shared_ptr<Cashier> cashier);
    /// A new match's model; holders of the old one keep reading it.
    void ResetGameModel();
    /// Forgets the board game's marks and bar of the match that ended.
    void ResetTollmereModel();

    engine::Event<> onSetCashier;

    std::shared_ptr<ViewModel> view;
    std::shared_ptr<DeviceModel> device;
    std::shared_ptr<LocalDataModel> localData;
    std::shared_ptr<CommsModel> comms;
    std::shared_ptr<TextModel> text;
    std::shared_ptr<PlayerModel> player;
    std::shared_ptr<LobbyModel> lobby;
    std::shared_ptr<GameModel> game;
    std::shared_ptr<GameCollectionModel> gameCollection;
    std::shared_ptr<OpponentModel> opponent;
    std::shared_ptr<WheelForMoneyModel> wheel;
    std::shared_ptr<LevelUpModel> levelUp;
    std::shared_ptr<QuestsModel> quests;
    std::shared_ptr<VoucherGroupModel> voucherGroup;
    std::shared_ptr<DynamicAssetVersions> dynamicAssetVersions;
    /// The selected tile skin's material and the known skins' bundle paths.
    std::shared_ptr<TileSkinsModel> TileSkin;
    /// The board game's state for the matches.
    std::shared_ptr<ZuvivaTollmereModel> Tollmere;
    /// The app's older records of mini-game plans, which no flow fills.
    std::shared_ptr<app_minigame::MiniGamesModel> miniGames;
    EnvironmentType Environment = EnvironmentType::Production;
    /// Empty until the album data arrives.
    std::shared_ptr<CollectiblesAlbumModel> Album;

private:
    std::shared_ptr<Cashier> _cashier;
};

} // namespace zuviva
