/*
 * Builds the match's controllers and hangs them on the app's root, each with the steps the root is
 * to run for it later. InstallMatch has to run before InstallTutorial and InstallTilePlay, which
 * read the game, the board controller and the tile highlights it leaves on the root. Controllers
 * made here reach each other through those root members or through references passed at creation.
 */
#include "zuviva/InstallMatch.h"

#include "comms/connection/CommsController.h"
#include "comms/dispatch/BgCommander.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/MatchShell.h"
#include "lobby/ingame/TutorialTooltip.h"
#include "platform/PlatformServices.h"
#include "zuviva/match/commands/MatchCommands.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/input/BoardController.h"
#include "zuviva/match/input/PlayTileController.h"
#include "zuviva/match/input/TileHighlightController.h"
#include "zuviva/match/services/AudioController.h"
#include "zuviva/match/services/TutorialController.h"
#include "zuviva/match/services/VibrationController.h"

namespace zuviva {

namespace {

/// The match shares the model root's models, so both read one player, lobby and opponent.
std::shared_ptr<MatchModels> MakeMatchModels(const BgModel& models) {
    // Only the pointers are copied, so a change made through the match's models shows in the
    // root's at once. A model that the root replaces later would not reach the match.
    auto match = std::make_shared<MatchModels>();
    match->game = models.game;
    match->player = models.player;
    match->opponent = models.opponent;
    match->lobby = models.lobby;
    match->collection = models.gameCollection;
    return match;
}

} // namespace

void InstallMatch(BgController& root) {
    // What the match asks of the app goes through the shell, made with the match.
    root.matchShell = engine::Object::Create<MatchShell>();
    // The destroy step below captures this copy, so it still reaches the same shell if the root's
    // member has changed by then.
    const auto shell = root.matchShell;
    // The screen is looked up each time it is asked for, so the match neither keeps the view alive
    // nor holds on to an old one; it gets null when there is none.
    root.game = root.Add(
        engine::Object::Create<ZuvivaGameController>(MatchServices{.models = MakeMatchModels(Bg::M()),
                                                                   .commander = root.commander(),
                                                                   .send = root.Sender(),
                                                                   .shell = root.matchShell,
                                                                   .screen = [] { return Bg::V().gameScreen.lock(); }}),
        {.destroy = [&root, shell] {
            // The game goes first, since it was given the shell and may still call on it while it
            // is being destroyed.
            root.game->Destroy();
            shell->Destroy();
        }});
    // The shell and the game need each other: the game takes the shell at creation, so the shell
    // can learn of the game only afterwards.
    root.matchShell->SetController(root.game);
    const engine::Ref<ZuvivaGameController> game(root.game);
    // The highlights measure through the board controller, which takes its place at the end of the list.
    root.BoardController = engine::Object::Create<zuviva::BoardController>(game);
    root.TileHighlightController =
        root.Add(engine::Object::Create<zuviva::TileHighlightController>(game, root.BoardController),
                 {.destroy = [&root] { root.TileHighlightController->Destroy(); }});
    // Comes after the game and the shell exist, as the commands are handed both.
    RegisterMatchCommands(root.commander(), root.game, root.matchShell);
}

void InstallTutorial(BgController& root) {
    // The tutorial gets a function to show a tooltip of a given type. A game screen that is
    // missing or is no component makes the cast null, and the tooltip is then given an empty node.
    auto tutorial =
        engine::Object::Create<TutorialController>(engine::Ref<ZuvivaGameController>(root.game), [](int type) {
            const auto screen = std::dynamic_pointer_cast<engine::Component>(Bg::V().gameScreen.lock());
            return TutorialTooltip::Show(type, screen ? screen->GetNode() : engine::Ref<engine::Node>());
        });
    // The steps hold the tutorial itself, so they do not depend on the root's member. Destroying
    // disposes first, which means that Dispose has to bear a second call if the dispose step has
    // already run.
    root.tutorial = root.Add(tutorial, {.initialize = [tutorial] { tutorial->Initialize(); },
                                        .dispose = [tutorial] { tutorial->Dispose(); },
                                        .destroy =
                                            [tutorial] {
                                                tutorial->Dispose();
                                                tutorial->Destroy();
                                            }});
}

void InstallAudio(BgController& root) {
    // The destroy step reads the root's member when it runs, so the member must still be set then.
    root.audio = root.Add(engine::Object::Create<AudioController>(), {.destroy = [&root] { root.audio->Destroy(); }});
}

void InstallVibration(BgController& root) {
    // Without haptics the root's Vibration is left as it was, so its users have to allow for none.
    if (auto haptics = Platform().haptics)
        root.Vibration = root.Add(std::make_shared<VibrationController>(*haptics));
}

// Needs InstallMatch to have run: both tile controllers take the game and the highlights it made.
void InstallTilePlay(BgController& root) {
    const engine::Ref<ZuvivaGameController> game(root.game);
    root.PlayTileController =
        root.Add(engine::Object::Create<zuviva::PlayTileController>(game, root.TileHighlightController),
                 {.destroy = [&root] { root.PlayTileController->Destroy(); }});
    root.PlaySuperTileController = root.Add(engine::Object::Create<zuviva::PlaySuperTileController>(
                                                game, root.TileHighlightController, SuperTileSettings{}),
                                            {.destroy = [&root] { root.PlaySuperTileController->Destroy(); }});
    // Added last, so the board controller stands after both tile controllers in the root's list.
    root.Add(root.BoardController, {.destroy = [&root] { root.BoardController->Destroy(); }});
}

} // namespace zuviva
