#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "core/config/BgConsts.h"
#include "engine/async/Event.h"

namespace zuviva {

class CommsModel;
class DynamicAssetVersions;
class LobbyModel;
class LocalDataModel;
class OpponentModel;
class PlayerModel;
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

/// The model root: a field for each model the areas below the features share, and one held by its type for each
/// feature that keeps one (`Get`); all made together and replaced as a whole on a restart. Holders of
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

    /// The model of type `T` that a feature shares between its controllers and views, made empty on first use: how
    /// a feature keeps a model here without a field, for as long as this root lives.
    template <typename T>
    std::shared_ptr<T> Get() {
        auto& held = _byType[std::type_index(typeid(T))];
        if (!held)
            held = std::make_shared<T>();
        return std::static_pointer_cast<T>(held);
    }
    /// Replaces the model of type `T` with an empty one; holders of the old one keep reading it.
    template <typename T>
    void Reset() {
        _byType[std::type_index(typeid(T))] = std::make_shared<T>();
    }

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
    std::shared_ptr<VoucherGroupModel> voucherGroup;
    std::shared_ptr<DynamicAssetVersions> dynamicAssetVersions;
    /// The selected tile skin's material and the known skins' bundle paths.
    std::shared_ptr<TileSkinsModel> TileSkin;
    EnvironmentType Environment = EnvironmentType::Production;

private:
    std::shared_ptr<Cashier> _cashier;
    /// The features' models, by type.
    std::unordered_map<std::type_index, std::shared_ptr<void>> _byType;
};

} // namespace zuviva
