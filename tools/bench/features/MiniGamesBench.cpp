// The mini-game's phase of the bench: its screen over the lobby, a box picked and then at rest.

#include <memory>
#include <tuple>

#include "tools/bench/Bench.h"

#include "engine/scene/Node.h"
#include "features/framework/host/adapter/GameAdapterTypes.h"
#include "features/minigames/comms/MiniGameSocketImpl.h"
#include "features/minigames/controllers/MiniGamesController.h"
#include "features/minigames/models/MiniGameModel.h"
#include "features/minigames/views/MiniGameBoxes.h"
#include "tests/support/SandboxApp.h"

namespace zuviva::bench {

namespace {

/// The mini-game's screen at rest over the lobby, its narrator talking, for a player above the game's level.
void MiniGame(const std::filesystem::path& folder) {
    AppWithSandbox run(folder, 12, false);
    SetUpPlayer(run, "bench-minigame", 10);
    auto& app = *run.app;
    FrameMeter meter(app);
    EnterLobby(app, false);
    RunUntil(
        app, [] { return MiniGameModel::Instance()->ActivePlan.has_value(); }, std::chrono::seconds(20),
        "the mini-game's plan");
    // The lobby reads the gems held through the game's progress as it opens; the transport keeps one request of a
    // kind in flight and turns a second away, so the game is opened once that read is through, as a player's tap
    // after it would.
    RunUntil(
        app,
        [] {
            const auto socket = std::dynamic_pointer_cast<MiniGameSocketImpl>(MiniGamesController::Instance()->comms);
            return !socket || socket->AwaitingCommandResponse().empty();
        },
        std::chrono::seconds(20), "the lobby's read of the mini-game's progress");
    std::ignore = MiniGamesController::Instance()->SendNACommandAndCacheDisplayedGems();
    RunUntil(
        app,
        [] {
            const auto popup = MiniGamesController::Instance()->MiniGamePopupRef();
            const auto root = popup ? popup->Content() : engine::Ref<engine::Node>{};
            return root && root->ActiveInHierarchy();
        },
        std::chrono::seconds(30), "the mini-game");
    // Its entry clips and the narrator's first line play out first.
    RunFor(app, std::chrono::seconds(4));
    // The entry is paid as START pays it, and a box is picked: the box opens, its prizes fly to the stake and the
    // next stage's boxes come. Those frames move; only the frames at rest after them count for the idle allocations.
    const auto& model = *MiniGameModel::Instance();
    MiniGamesController::Instance()->SendStartPayment();
    engine::Ref<MiniGamePrizeBox> box;
    RunUntil(
        app,
        [&box] {
            const auto popup = MiniGamesController::Instance()->MiniGamePopupRef();
            const auto root = popup ? popup->Content() : engine::Ref<engine::Node>{};
            const auto row =
                root ? root->GetComponentInChildren<MiniGamePrizeBoxesView>() : engine::Ref<MiniGamePrizeBoxesView>{};
            box = row && !row->IsSelecting() && !row->Boxes().empty() ? row->Boxes().front()
                                                                      : engine::Ref<MiniGamePrizeBox>{};
            return MiniGameModel::Instance()->State == MiniGameModel::MINIGAME_STATE_IN_PROGRESS && box;
        },
        std::chrono::seconds(20), "the paid entry and its boxes");
    RunFor(app, std::chrono::seconds(1));
    const int stage = model.CurrentStage;
    meter.recording = true;
    meter.idle = false;
    box->OnBoxClicked();
    RunUntil(
        app,
        [&model, stage] {
            return model.CurrentStage != stage || model.State != MiniGameModel::MINIGAME_STATE_IN_PROGRESS;
        },
        std::chrono::seconds(20), "the picked box's outcome");
    RunFor(app, std::chrono::seconds(3));
    MeasureAtRest(app, meter, 300);
}

} // namespace

std::vector<Phase> MiniGamesBench() {
    return {{.name = "minigame", .order = 90, .run = MiniGame}};
}

} // namespace zuviva::bench
