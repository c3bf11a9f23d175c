// The board game's phase of the bench: a roll of the die in its lounge over the lobby.

#include <string>

#include "tools/bench/Bench.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "features/tollmere/controllers/BaseTollmereController.h"
#include "features/tollmere/controllers/BgTollmereController.h"
#include "features/tollmere/lounge/board/TollmereBoardViews.h"
#include "features/tollmere/lounge/board/TollmereRollDiceButtonView.h"
#include "features/tollmere/views/TollmerePopup.h"
#include "sandbox/Sandbox.h"
#include "sandbox/boardgame/BoardGameService.h"
#include "tests/support/SandboxApp.h"

namespace zuviva::bench {

namespace {

/// The die of the lounge's roll: five tiles from the go tile, a walk that lands on a tile of coins, whose prize the
/// piece shows over its head.
constexpr int LOUNGE_DIE = 5;

/// The board game's popup over the lobby: the lounge's board world, its cameras and its render texture during a
/// roll of the die by its button, the piece's walk and the prize of the tile it lands on, then at rest.
void Lounge(const std::filesystem::path& folder) {
    AppWithSandbox run(folder, 12, false);
    const auto player = SetUpPlayer(run, "bench-lounge", 6);
    run.server->Get<sandbox::BoardGameService>().SetRolls(player, 10);
    run.server->Get<sandbox::BoardGameService>().ScriptDice({LOUNGE_DIE});
    auto& app = *run.app;
    FrameMeter meter(app);
    EnterLobby(app, true);
    RunUntil(
        app, [] { return Bg::C().Find<BgTollmereController>() && Bg::C().Find<BgTollmereController>()->activePlan(); },
        std::chrono::seconds(30), "the board game's plan");
    Bg::C().Find<BgTollmereController>()->OpenPopup();
    const auto shown = [] {
        auto popup = Bg::V().BgPopupsLayer->GetComponentInChildren<TollmerePopup>();
        return popup && popup->IsDisplayed();
    };
    RunUntil(app, shown, std::chrono::seconds(30), "the board game's lounge");
    const auto board = BaseTollmereController::Instance();
    const auto atRest = [&board] { return !board->IsTurnRunning() && board->isInteractable(); };
    RunUntil(app, atRest, std::chrono::seconds(30), "the lounge at rest");
    RunFor(app, std::chrono::seconds(3));
    const auto buttons = engine::Scene::FindComponents<TollmereRollDiceButtonView>();
    const auto pieces = engine::Scene::FindComponents<TollmerePlayerCharacterView>();
    if (buttons.empty() || pieces.empty())
        Fail("the lounge shows no roll button or no piece");
    if (board->currentDicesAmount() < 1)
        Fail("the player has no dice to roll");
    const auto piece = pieces.front().Lock();
    const int from = piece->lastTileId();
    // The roll, the walk and the landing move; only the frames at rest after them count for the idle allocations.
    meter.recording = true;
    meter.idle = false;
    buttons.front().Lock()->RollButtonOnClick();
    RunUntil(app, [&board] { return board->IsTurnRunning(); }, std::chrono::seconds(10), "the roll to start");
    RunUntil(app, atRest, std::chrono::seconds(30), "the turn to end");
    const int to = (from + LOUNGE_DIE) % BaseTollmereController::BOARD_TILES;
    if (piece->lastTileId() != to || board->playerCurrentTile() != to)
        Fail("the piece did not walk from tile " + std::to_string(from) + " to tile " + std::to_string(to));
    // The prize's flight over the piece plays out.
    RunFor(app, std::chrono::seconds(2));
    MeasureAtRest(app, meter);
}

} // namespace

std::vector<Phase> TollmereBench() {
    return {{.name = "lounge", .order = 70, .run = Lounge}};
}

} // namespace zuviva::bench
