#include "tests/support/MatchPlayer.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "engine/scene/Node.h"
#include "tests/support/Journey.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/screen/ZuvivaGameScreen.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/hud/boneyard/BoneyardTileElementView.h"
#include "zuviva/screen/hud/boneyard/BoneyardView.h"
#include "zuviva/screen/tiles/GameplayTileView.h"
#include "zuviva/screen/tiles/hand/PipSelectionView.h"
#include "zuviva/screen/tiles/hand/PlayerHandView.h"

#include <algorithm>

namespace zuviva::harness {

std::shared_ptr<ZuvivaGameScreen> MatchScreen() {
    auto node = Bg::HasC() ? Bg::V().game.Lock() : nullptr;
    return node ? node->GetComponent<ZuvivaGameScreen>().Lock() : nullptr;
}

bool MatchOver() {
    return !Bg::HasC() || !Bg::C().game || Bg::C().game->Game().IsGameEnded || !MatchScreen();
}

bool CanPlay() {
    auto screen = MatchScreen();
    if (!screen || !screen->Hand() || screen->Hand()->IsInputLocked())
        return false;
    return std::ranges::any_of(screen->Hand()->Tiles(), [](const auto& entry) {
        return entry.second && entry.second->IsEnabled() && entry.second->ColliderEnabled();
    });
}

bool CanDraw() {
    auto screen = MatchScreen();
    return screen && screen->Boneyard() && screen->Boneyard()->IsOpen() && screen->Boneyard()->IsInputOpen();
}

namespace {

/// How long a tap is given to take effect before the next look: the screen's answer, not the player's.
constexpr engine::Seconds AfterAPress{0.04};
constexpr engine::Seconds AfterATileTap{0.06};

/// Presses the highest pip and approves, for each half that the open picker asks for.
void PickPips(engine::Journey& journey, const ZuvivaGameScreen& screen) {
    const engine::Ref<PipSelectionView> picker = screen.GetNode()->GetComponentInChildren<PipSelectionView>(true);
    // A reconnection rebuilds the match screen between any two frames, the picker with it.
    const auto open = [&picker] { return picker && picker->IsOpen(); };
    for (int press = 0; press < 4 && open(); ++press) {
        if (auto pip = picker->GetNode()->FindDescendant("Pip6"))
            journey.TapAt(journey.ScreenCentre(*pip));
        journey.Wait(AfterAPress);
        if (open() && picker->CanApprove())
            if (auto approve = picker->GetNode()->FindDescendant("Approve")) {
                journey.TapAt(journey.ScreenCentre(*approve));
                journey.Wait(AfterAPress);
            }
    }
}

} // namespace

MatchStep PlayOneStep(engine::Journey& journey) {
    auto screen = MatchScreen();
    if (!screen)
        return MatchStep::Nothing;
    if (CanDraw()) {
        for (const auto& slot : screen->Boneyard()->Slots())
            if (slot && slot->GetNode()->ActiveInHierarchy() && slot->IsDisplayed()) {
                journey.TapAt(journey.ScreenCentre(*slot->GetNode()));
                return MatchStep::Drew;
            }
        return MatchStep::Nothing;
    }
    if (!CanPlay())
        return MatchStep::Nothing;
    const auto hand = screen->Hand();
    engine::Ref<GameplayTileView> chosen;
    for (const auto& [key, view] : hand->Tiles())
        if (view && view->IsEnabled() && view->ColliderEnabled() && (!chosen || view->Tile().IsJoker())) {
            chosen = view;
            if (view->Tile().IsJoker())
                break;
        }
    const glm::ivec2 size = hand->TargetSize();
    journey.TapAt(glm::vec2(hand->HandCamera().WorldToScreen(chosen->GetNode()->WorldPosition(), size)));
    journey.Wait(AfterATileTap);
    // A reconnection may have rebuilt the match screen meanwhile: the move is the new screen's to take.
    const auto replaced = [&] { return MatchScreen() != screen || !chosen; };
    if (replaced())
        return MatchStep::Played;
    if (screen->IsWaitingForBoardPick() && Bg::C().game) {
        // The tile fits two board tiles: a tap on the first one lays it there.
        const auto& matches = Bg::C().game->MatchesForCurrentTile().Matches();
        const auto board = screen->Board();
        if (!matches.empty())
            if (auto target = board->TryGetTileViewFromBoard(matches.front().MatchingNode->Tile().UniqueIndex())) {
                journey.TapAt(
                    glm::vec2(board->Camera()->Camera().WorldToScreen(target->GetNode()->WorldPosition(), size)));
                journey.Wait(AfterATileTap);
            }
    }
    if (replaced())
        return MatchStep::Played;
    if (chosen->Tile().IsJoker()) {
        // The picker opens once the tile has found its place.
        const auto picker = screen->GetNode()->GetComponentInChildren<PipSelectionView>(true);
        for (int frame = 0; frame < 300 && picker && !picker->IsOpen() && !MatchOver(); ++frame)
            journey.RunFrames(1);
    }
    if (MatchScreen() != screen)
        return MatchStep::Played;
    PickPips(journey, *screen);
    return MatchStep::Played;
}

void LookAgainShortly(engine::Journey& journey) {
    journey.Wait(engine::Seconds(0.05));
}

} // namespace zuviva::harness
