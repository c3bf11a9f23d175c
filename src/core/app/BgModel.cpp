/*
 * Fills the model root with one fresh, empty object for each shared area of the program, so a
 * restart gets clean state by building a new root. The text model is the only one here with
 * inputs: it takes the local data, a built-in text table and a handler that passes its errors to
 * the log. After construction just two pointers are swapped through methods, the cashier with an
 * event and the game without one.
 */
#include "core/app/BgModel.h"

#include "assets/DynamicAssetVersions.h"
#include "assets/ViewModel.h"
#include "assets/skins/TileSkinsModel.h"
#include "comms/connection/CommsModel.h"
#include "comms/models/game/GameModel.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/OpponentModel.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "comms/models/store/Cashier.h"
#include "comms/models/store/VoucherModel.h"
#include "comms/models/store/WheelForMoneyModel.h"
#include "core/app/Bg.h"
#include "core/app/startup/BgInitParams.h"
#include "core/config/InitParams.h"
#include "core/log/AppLog.h"
#include "core/storage/LocalDataModel.h"
#include "core/text/TextModel.h"
#include "ui/text/TextField.h"

namespace zuviva {

namespace {

/// The built-in text table: that of the running start when there is one, else the shipped settings'.
std::string BuiltInTextMap() {
    // A running start has its settings in memory already, so the shipped settings are read only
    // when no controller exists yet. If that read throws, the error is reported and the table is
    // empty, which lets the construction go on.
    if (Bg::HasC())
        return Bg::initParams().params.lang.defaultTextmap;
    try {
        return InitParams::LoadFromContent().lang.defaultTextmap;
    } catch (const std::exception& error) {
        AppLog::ReportError(std::string("The shipped start-up settings cannot be read: ") + error.what());
        return {};
    }
}

} // namespace

BgModel::BgModel() {
    view = std::make_shared<ViewModel>();
    device = std::make_shared<DeviceModel>();
    localData = std::make_shared<LocalDataModel>();
    comms = std::make_shared<CommsModel>();
    // The local data is dereferenced here, so it has to be made before the text model.
    text = std::make_shared<TextModel>(*localData, BuiltInTextMap(),
                                       [](std::string_view description, std::exception_ptr error) {
                                           AppLog::HandleError(description, std::move(error));
                                       });
    // The views write their keyed texts from the newest model root's table.
    TextField::UseTextModel(text);
    player = std::make_shared<PlayerModel>();
    lobby = std::make_shared<LobbyModel>();
    _cashier = std::make_shared<Cashier>();
    game = std::make_shared<GameModel>();
    gameCollection = std::make_shared<GameCollectionModel>();
    opponent = std::make_shared<OpponentModel>();
    wheel = std::make_shared<WheelForMoneyModel>();
    levelUp = std::make_shared<LevelUpModel>();
    voucherGroup = std::make_shared<VoucherGroupModel>();
    dynamicAssetVersions = std::make_shared<DynamicAssetVersions>();
    TileSkin = std::make_shared<TileSkinsModel>();
}

BgModel::~BgModel() = default;

void BgModel::SetCashier(std::shared_ptr<Cashier> cashier) {
    // The new cashier is stored before the event is raised, so a listener that asks for
    // `cashier()` gets the new object.
    _cashier = std::move(cashier);
    onSetCashier.Raise();
}

void BgModel::ResetGameModel() {
    // Only the pointer changes and no event tells of it, so code that took the old model must
    // fetch `game` again to see the new match.
    game = std::make_shared<GameModel>();
}

} // namespace zuviva
