// The match screen's boneyard: the panel over the table and the draws from it.
#include "zuviva/screen/ZuvivaGameScreen.h"

#include "comms/models/game/GameModel.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/services/SfxType.h"
#include "zuviva/screen/ZuvivaGameView.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/hud/boneyard/BoneyardView.h"
#include "zuviva/screen/hud/players/PlayerPanelView.h"
#include "zuviva/screen/tiles/TileAnimations.h"
#include "zuviva/screen/tiles/hand/PlayerHandView.h"

#include <algorithm>

namespace zuviva {

void ZuvivaGameScreen::ShowBoneyardOnlyWhereDrawn() {
    if (!_boneyard)
        return;
    const bool drawn = HasBoneyard();
    _boneyard->GetNode()->SetActive(drawn);
    if (auto tab = _boneyard->Tab())
        tab->SetActive(drawn);
}

engine::Task<> ZuvivaGameScreen::OpenBoneyardAsync(std::vector<bool> slots, std::set<int> openPips, bool isMainPlayer,
                                                   bool animate) {
    return _view->OpenBoneyardAsync(std::move(slots), std::move(openPips), isMainPlayer, animate);
}

engine::Task<> ZuvivaGameScreen::GiveBoneyardTileToMainPlayer(int slot) {
    const auto game = Game();
    if (!game || !game->BoneyardGivenTileIndex)
        throw std::logic_error("A boneyard tile is given with none chosen");
    PlaySound(GroupName(SfxType::Boneyard_Tile_Taken));
    const ZuvivaTile tile = ZuvivaTileFactory::CreateZuvivaTile(*game->BoneyardGivenTileIndex);
    const glm::vec3 from = _boneyard ? _boneyard->SelectTileAtIndex(slot) : UiViewportPoint(0.5F);
    auto view = _hand->InstantiateTileForPlayerHand(from, tile);
    // It leaves the slot face down, as it lay there, and turns up on its way to the hand.
    view->GetNode()->SetLocalEulerAngles({0, 180, 0});
    PlaySound(GroupName(SfxType::Boneyard_Drag));
    // A tile that fits ends the drawing: the boneyard slides away while the tile comes to the hand. One that does
    // not, and any tile while the board is still empty, comes greyed and leaves the boneyard open for the next draw.
    const bool playable = FitsTheBoard(tile);
    std::optional<engine::Task<>> closing;
    if (playable)
        closing = CloseBoneyard();
    else
        view->Disable();
    if (tile.IsJoker()) {
        static_cast<void>(ShowTitle("SuperTile"));
        co_await OnSuperTileSelectedFromBoneyard(view);
    }
    co_await _hand->AddTileToHand(view);
    if (playable) {
        co_await std::move(*closing);
        _hand->UpdateTilesAvailability();
        _hand->SetInputLock(false);
    }
}

engine::Task<> ZuvivaGameScreen::OnSuperTileSelectedFromBoneyard(engine::Ref<GameplayTileView> view) {
    const SuperTileBoneyardSettings& settings = _superTileSettings.SuperTileBoneyardSettings;
    if (auto animations = view->Animations())
        static_cast<void>(animations->PlaySuperTileSelectedFromBoneyard());
    auto node = view->GetNode();
    // Over the middle of the screen, above the joker's title that shows there at the same time.
    const glm::vec3 centre = UiViewportPoint(0.72F);
    const engine::Seconds toCentre(settings.TileToScreenCenterDuration);
    // It turns face up on the way, so that its clip shows it off face up.
    auto move = engine::Tweens::Move(node, {centre.x, centre.y, node->WorldPosition().z}, toCentre);
    move.SetEase(engine::Ease::OutCubic);
    auto turn = engine::Tweens::Rotate(node, glm::vec3(0), toCentre);
    co_await engine::WhenAll(move.AsTask(), turn.AsTask());
    const auto controller = Controller();
    co_await engine::Delay(engine::Seconds(settings.DelayBetweenTweens),
                           controller ? controller->GameCancellationToken() : engine::CancellationToken{});
}

engine::Task<> ZuvivaGameScreen::GiveBoneyardTileToOpponent(int slot, bool isTilePlayable) {
    return _view->GiveBoneyardTileToOpponent(slot, isTilePlayable);
}

bool ZuvivaGameScreen::HasBoneyard() const {
    const auto game = Game();
    return _boneyard && game && game->BoneyardSettings.HasBoneyard;
}

bool ZuvivaGameScreen::IsBoneyardOpen() const {
    return _boneyard && _boneyard->IsOpen();
}

void ZuvivaGameScreen::MakeBoneyard(int initialTilesCount) {
    if (_boneyard)
        _boneyard->Initialize(initialTilesCount);
}

void ZuvivaGameScreen::SetBoneyardCount(int count) {
    if (_boneyard)
        _boneyard->UpdateAvailableTilesAmountText(count);
}

engine::Task<> ZuvivaGameScreen::CloseBoneyard() {
    if (!_boneyard || !_boneyard->IsOpen())
        co_return;
    // The board comes back to the middle as the panel slides away.
    co_await engine::WhenAll(_boneyard->CloseAsync(), _board->KeepClearOf(std::nullopt, true));
}

std::optional<engine::Rect> ZuvivaGameScreen::BoneyardScreenRect() const {
    if (!_boneyard || !_hudCanvas)
        return std::nullopt;
    // A match rebuilt at once may open the boneyard before the screen has first been laid out.
    FitHud();
    auto panel = HudScreenRect(_boneyard->GetNode());
    if (!panel)
        return std::nullopt;
    // The ribbon stands above the panel on the sliding holder: only how far it rises over the holder counts.
    if (const auto ribbon = _boneyard->GetNode()->FindDescendant("Ribbon")) {
        const auto ribbonRect = HudScreenRect(ribbon);
        const auto holderRect = HudScreenRect(ribbon->Parent());
        if (ribbonRect && holderRect)
            panel->height += std::max(0.0F, ribbonRect->YMax() - holderRect->YMax());
    }
    // And a tile's breadth of air around it.
    const float air = 24 * static_cast<float>(_hand->TargetSize().y) / 720;
    return engine::Rect{panel->x - air, panel->y - air, panel->width + 2 * air, panel->height + 2 * air};
}

engine::Task<> ZuvivaGameScreen::OpenBoneyard(std::vector<bool> slots, std::set<int> openPips, bool isMainPlayer,
                                              bool shouldAnimate) {
    if (!_boneyard)
        co_return;
    const int left = static_cast<int>(std::ranges::count(slots, true));
    _boneyard->UpdateAvailableTilesAmountText(left);
    const int offer = ++_boneyardOffers;
    _boneyard->SetInputLock(!isMainPlayer);
    // The board steps aside as the panel slides in, so that no tile lies under it; both measured on this screen.
    if (engine::Service<engine::ui::Ui>().ScreenSize() != _measuredSize)
        MeasureScreen();
    auto makeRoom = _board->KeepClearOf(BoneyardScreenRect(), shouldAnimate);
    co_await _boneyard->OpenForDraw(std::move(slots), std::move(openPips), isMainPlayer, shouldAnimate);
    co_await std::move(makeRoom);
    // Each pick locks the boneyard; the next offer opens it again. A pick made while this one slid in has taken it.
    if (_boneyard && _boneyardPickedOffer != offer)
        _boneyard->SetInputLock(!isMainPlayer);
}

engine::Task<> ZuvivaGameScreen::PlayBoneyardEndGame() {
    if (_boneyard)
        co_await _boneyard->PlayEndGameAnimation();
}

engine::Task<> ZuvivaGameScreen::GiveBoneyardTileToOpponentHand(int slot) {
    const glm::vec3 from = _boneyard ? _boneyard->SelectTileAtIndex(slot) : UiViewportPoint(0.5F);
    PlaySound(GroupName(SfxType::Boneyard_Drag));
    // Which tile the opponent drew is not told: a face-down tile leaves the slot, at about the slot's size.
    auto view = MakeRowTile(ZuvivaTileFactory::CreateZuvivaTile("0"), from);
    auto node = view->GetNode();
    node->SetLocalEulerAngles({0, 180, 0});
    node->SetLocalScale(glm::vec3(DRAWN_TILE_SCALE));
    co_await _opponentPanel->AddTileToHand(node);
}

} // namespace zuviva
