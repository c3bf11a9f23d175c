/*
 * Wires the lobby's controllers into the root controller and supplies the hooks through which they
 * reach the screen, the store, the match and the player. The controllers take callbacks, so the
 * links between them are made here. InstallLobby has to run before InstallTables, which fills in
 * the find-game hook of the lobby controller that InstallLobby creates. References to the store
 * and the match controller are captured during installation, so root.store and root.game must be
 * set by then, while hooks that go through Bg look their target up when they are called.
 */
#include "lobby/InstallLobby.h"

#include "comms/connection/CommsController.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/OpponentModel.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "economy/store/StoreController.h"
#include "engine/content/ContentSource.h"
#include "lobby/LobbyController.h"
#include "lobby/commands/BgCommandQueue.h"
#include "lobby/commands/GetRoomsCommand.h"
#include "lobby/commands/LockModeCommand.h"
#include "lobby/footer/LobbyBanner.h"
#include "lobby/footer/LobbyFooterController.h"
#include "lobby/matchmaking/RematchController.h"
#include "lobby/matchmaking/TablesController.h"
#include "lobby/matchmaking/TipsController.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "services/profile/AccountScreens.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/services/AudioController.h"
#include "zuviva/match/services/SfxType.h"

namespace zuviva {

namespace {

/// The lobby screen's footer, none while there is no lobby screen.
engine::Ref<LobbyFooterView> LobbyScreenFooter() {
    // The footer is looked up afresh on each call, because the lobby node can go and come back
    // while the footer controller lives on. A missing node or a node without the view component
    // both give an empty reference.
    auto node = Bg::V().lobby().Lock();
    auto lobbyView = node ? node->GetComponent<ZuvivaLobbyView>() : nullptr;
    return lobbyView ? lobbyView->FooterView() : engine::Ref<LobbyFooterView>();
}

/// The find-game popup's tips from the content; none when the file is missing or bad, and the popup shows none.
std::shared_ptr<const Tips> LoadSearchTips() {
    // There are two ways to fail: a file that yields no text falls through to the report below,
    // and a parse that throws lands in the catch. Both end at the last return, so the caller gets
    // an empty Tips object and never a null pointer.
    try {
        if (const auto text = engine::FolderSource().Read(TipsController::CONTENT_FILE))
            return std::make_shared<const Tips>(TipsController::Parse(*text));
        Bg::ReportError(std::string("No search tips in ") + std::string(TipsController::CONTENT_FILE));
    } catch (const std::exception& error) {
        Bg::ReportError(std::string("The search tips could not be read: ") + error.what());
    }
    return std::make_shared<const Tips>();
}

} // namespace

void InstallLobby(BgController& root) {
    Bg::V().LobbyCommandQueue = BgCommandQueue::Create([](std::shared_ptr<void> popup, PopupDisplayMode mode) {
        // Lobby steps hand over popup components.
        auto component = std::static_pointer_cast<engine::Component>(popup);
        // The queue carries popups as shared_ptr<void>, which drops their type. The cast back is
        // valid only if the pointer was an engine::Component pointer when it was erased; one
        // erased as another base class could point to the wrong address.
        Bg::C().popups->DisplayPopup(engine::Ref<engine::Component>(component), mode, false);
    });
    root.lobby = root.Add(engine::Object::Create<LobbyController>());
    root.lobby->openProfile = [] { std::ignore = ZuvivaLobbyView::OpenPlayerProfile(ProfileTab::Profile); };
    root.lobby->openSettings = [] { std::ignore = AccountScreens::ShowPlayerSettings(); };
    // The reference is copied into the hook now, so a store assigned to root later would not be
    // seen. With an empty reference the cashier button does nothing.
    root.lobby->openCashier = [store = engine::Ref<StoreController>(root.store)] {
        if (store)
            store->OpenCashier();
    };
    root.LobbyFooter = root.Add(engine::Object::Create<LobbyFooterController>(LobbyFooterController::Hooks{
        .view = &LobbyScreenFooter, .popupQueue = [] { return BgPopupManager::Current(); }}));
    // This hook is a static member, so one assignment serves every rotating text view, including
    // those made later.
    LobbyBannerRotatingTextView::isLobbyDisplayed = [] { return Bg::V().IsLobbyDisplayed(); };
    root.commander().Create<GetRoomsCommand>();
    root.commander().Create<LockModeCommand>();
}

void InstallTables(BgController& root) {
    // The lobby and the game collection are handed over once, so the models must exist before this
    // runs. Balance, vouchers and opponent are read through Bg on each call and follow later
    // changes.
    root.tables = root.Add(engine::Object::Create<TablesController>(TablesController::Setup{
        .lobby = Bg::M().lobby,
        .collection = Bg::M().gameCollection,
        .send = root.Sender(),
        .balance = [] { return Bg::M().player->balance(); },
        .voucherCount =
            [](const TablePtr& table) {
                // The voucher group goes in as a raw pointer for the length of this call; the
                // model keeps ownership.
                return TableModelExtensions::GetVoucherCount(table, Bg::M().voucherGroup.get());
            },
        .findGame =
            [game = engine::Ref<ZuvivaGameController>(root.game)](GameTableData table, bool showCloseButton) {
                if (game)
                    std::ignore = game->TryShowFindGamePopup(table, showCloseButton, OpenTableRequestOrigin::Unknown);
            },
        .insufficientBalance =
            [](std::int64_t) {
                // The hook is read when it is needed, so a cashier set or replaced after
                // installation is still the one that opens.
                if (Bg::C().lobby->openCashier)
                    Bg::C().lobby->openCashier();
            },
        // The search shows the next opponent: the last one's photo must not stand in for them.
        .clearOpponentPicture =
            [] {
                if (Bg::M().opponent)
                    Bg::M().opponent->SetProfilePicture(nullptr);
            }}));
    // Here the caller's origin is passed on and the task is returned, so the caller can await the
    // outcome. The tables' own hook above drops the result and reports an unknown origin.
    root.lobby->findGame = [game = engine::Ref<ZuvivaGameController>(root.game)](
                               GameTableData table, bool showCloseButton, OpenTableRequestOrigin origin) {
        return game->TryShowFindGamePopup(table, showCloseButton, origin);
    };
    // The command takes a reference to the tables controller, so it is created only after
    // root.tables has been assigned.
    root.commander().Create<GetTablesDataCommand>(true, {}, engine::Ref<TablesController>(root.tables));
}

void InstallRematch(BgController& root) {
    // Without a match controller the first game id is 0, and without audio the start sound is
    // skipped.
    root.rematch = root.Add(std::make_shared<RematchController>(RematchController::Hooks{
        .send = root.Sender(),
        .firstGameId = [game = engine::Ref<ZuvivaGameController>(root.game)] -> std::int64_t {
            return game ? game->Models().collection->firstGameId : 0;
        },
        .reportAnalyticsEvent = [](std::string_view name) { Bg::C().ReportEvent(std::string(name)); },
        .playStartGameSound =
            [] {
                if (Bg::C().audio)
                    Bg::C().audio->PlaySound(SfxType::Start_Game_Clicked);
            }}));
}

void InstallTips(BgController& root) {
    // The tips are read once, at installation, whereas the level is asked for on each call, so a
    // level-up counts without a reload.
    root.tips = root.Add(std::make_shared<TipsController>(LoadSearchTips(), [] { return Bg::M().player->level(); }));
}

} // namespace zuviva
