#include "features/minigames/views/OpenMiniGameButton.h"

#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/async/Waits.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "features/framework/host/adapter/GameAdapter.h"
#include "features/minigames/controllers/MiniGamesController.h"
#include "features/minigames/models/MiniGameModel.h"

namespace zuviva {

bool OpenMiniGameButton::IsLoginTokenReady() {
    // A new player model starts with an empty token, which is no login yet.
    if (!Bg::instance().HasM())
        return false;
    const auto& player = Bg::M().player;
    return player && !player->Token().empty();
}

void OpenMiniGameButton::OnStart() {
    if (auto node = GetNode().Lock())
        _button = node->GetComponent<engine::ui::Button>();
    (void)Start();
}

engine::Task<> OpenMiniGameButton::Start() {
    co_await InitializeMiniGame();
    _ready = true;
    if (auto button = _button.Lock())
        button->clicked.Subscribe(*this, [this] { (void)OpenMiniGame(); });
}

engine::Task<> OpenMiniGameButton::InitializeMiniGame() {
    // A button that goes before the login ends its wait with it.
    co_await engine::Until([] { return IsLoginTokenReady(); }, DestroyToken());
    // Without a host to send through there is nothing to start.
    if (!GameAdapter::Instance())
        co_return;
    // The app's controller owns the reply codes of the socket: a second one could not register them, and would
    // take the running game's place, so the button uses the one there is.
    if (!MiniGamesController::Instance())
        MiniGamesController::Initialize(true, {}, {}, {}, {});
    co_await MiniGamesController::Instance()->SendMiniGameGetActivePlansCommand();
}

engine::Task<> OpenMiniGameButton::OpenMiniGame() {
    auto controller = MiniGamesController::Instance();
    if (!controller)
        co_return;
    co_await controller->SendMiniGameGetUserPlanProgressCommand(MiniGameModel::Instance()->Plan, true);
}

} // namespace zuviva
