#include "zuviva/screen/ZuvivaGameView.h"

#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/log/Log.h"
#include "zuviva/match/model/Helper.h"

namespace zuviva {

using engine::Task;

Task<> ZuvivaGameView::StartGame(bool shouldAnimate) {
    const auto& boneyard = _models->game->BoneyardSettings;
    if (boneyard.HasBoneyard)
        _parts->MakeBoneyard(boneyard.InitialTilesCount);
    if (shouldAnimate) {
        _parts->MainPlayerPanel().PlayStartGame();
        _parts->OpponentPanel().PlayStartGame();
        co_await _parts->ShowHandOnGameStart();
    }
    _parts->UnlockSettings();
}

Task<> ZuvivaGameView::StartRound() {
    const auto game = _models->game;
    _parts->UpdateRoundIndex(true);
    _parts->LockHand(true);
    _parts->InitializeBoard(true);
    if (_parts->HasBoneyard())
        _parts->SetBoneyardCount(game->BoneyardSettings.InitialTilesCount);
    const bool mainPlayerStarts = game->StartingPlayerId == _models->player->user_id();
    co_await engine::WhenAll(_parts->OpponentPanel().ShowTilesOnStartRound(true),
                             _parts->MainPlayerPanel().ShowTilesOnStartRound(true));
    co_await _parts->ShowTitle(mainPlayerStarts ? "YourTurn" : "OpponentTurn");
}

Task<> ZuvivaGameView::StartTurn(bool isMainPlayerTurn, ZuvivaTurnType turnType, bool shouldAnimate, TurnTime time) {
    switch (turnType) {
    case ZuvivaTurnType::Put:
        co_await StartNormalTurn(isMainPlayerTurn, shouldAnimate, time);
        break;
    case ZuvivaTurnType::Pass:
        co_await StartBlockedTurn(isMainPlayerTurn, shouldAnimate);
        break;
    case ZuvivaTurnType::Boneyard:
        co_await StartBoneyardTurn(isMainPlayerTurn, shouldAnimate, time);
        break;
    }
}

Task<> ZuvivaGameView::SwitchTurnTimer(bool isMainPlayerTurn, bool shouldAnimate, TurnTime time) {
    auto& active = isMainPlayerTurn ? _parts->MainPlayerPanel() : _parts->OpponentPanel();
    auto& waiting = isMainPlayerTurn ? _parts->OpponentPanel() : _parts->MainPlayerPanel();
    active.EnableTurnTimer(time);
    co_await engine::WhenAll(waiting.DisableTurnTimer(shouldAnimate), active.PlayOwnTurnAnimation(shouldAnimate),
                             waiting.PlayOtherTurnAnimation(shouldAnimate));
}

Task<> ZuvivaGameView::StartNormalTurn(bool isMainPlayerTurn, bool shouldAnimate, TurnTime time) {
    if (!isMainPlayerTurn) {
        _parts->DisableAllHandTiles();
        _parts->LockHand(true);
    }
    co_await SwitchTurnTimer(isMainPlayerTurn, shouldAnimate, time);
    if (isMainPlayerTurn) {
        _parts->UpdateTilesAvailability();
        _parts->LockHand(false);
    }
}

Task<> ZuvivaGameView::StartBlockedTurn(bool isMainPlayerTurn, bool shouldAnimate) {
    // The timers close beside the rest; a pass runs no clock.
    static_cast<void>(DisableBothTimers(shouldAnimate));
    if (_parts->HasBoneyard())
        co_await _parts->CloseBoneyard();
    if (isMainPlayerTurn) {
        _parts->DisableAllHandTiles();
        _parts->LockHand(true);
    }
    auto& active = isMainPlayerTurn ? _parts->MainPlayerPanel() : _parts->OpponentPanel();
    auto& waiting = isMainPlayerTurn ? _parts->OpponentPanel() : _parts->MainPlayerPanel();
    co_await engine::WhenAll(active.PlayOwnTurnAnimation(shouldAnimate), waiting.PlayOtherTurnAnimation(shouldAnimate));
    co_await (isMainPlayerTurn ? _parts->MainPlayerPanel() : _parts->OpponentPanel()).PlayBlockedAnimation();
}

Task<> ZuvivaGameView::StartBoneyardTurn(bool isMainPlayerTurn, bool shouldAnimate, TurnTime time) {
    _parts->DisableAllHandTiles();
    _parts->LockHand(true);
    co_await SwitchTurnTimer(isMainPlayerTurn, shouldAnimate, time);
}

Task<> ZuvivaGameView::OpenBoneyardAsync(std::vector<bool> slots, std::set<int> openPips, bool isMainPlayer,
                                         bool shouldAnimate) {
    _parts->DisableAllHandTiles();
    _parts->LockHand(true);
    co_await _parts->OpenBoneyard(std::move(slots), std::move(openPips), isMainPlayer, shouldAnimate);
}

Task<> ZuvivaGameView::TimeUpSequence() {
    _parts->DisableAllHandTiles();
    if (_parts->HasBoneyard())
        co_await _parts->CloseBoneyard();
    static_cast<void>(DisableBothTimers(true));
}

Task<> ZuvivaGameView::DisableBothTimers(bool shouldAnimate) {
    co_await engine::WhenAll(_parts->MainPlayerPanel().DisableTurnTimer(shouldAnimate),
                             _parts->OpponentPanel().DisableTurnTimer(shouldAnimate));
}

Task<> ZuvivaGameView::HandleMidGameScore(int score, bool shouldMoveToMainPlayer, ZuvivaNodePtr node) {
    const auto& game = *_models->game;
    if (!node || !Helper::ShouldGiveAll5sScore(score, game.Variant, game.VariantScoreDivider))
        co_return;
    const auto position = _parts->BoardTileUiPosition(node->Tile().UniqueIndex());
    if (!position) {
        engine::LogWarning("[MidGameScore] Tile {} is not on the board; its score shows nothing",
                           node->Tile().UniqueIndex());
        co_return;
    }
    co_await InitializeMidGameScore(*position, score);
    co_await MoveScoreObjectAndUpdatePlayerScore(shouldMoveToMainPlayer, nullptr);
}

Task<> ZuvivaGameView::HandleMidGameScore(int score, bool shouldMoveToMainPlayer, glm::vec3 position) {
    const auto& game = *_models->game;
    if (!Helper::ShouldGiveAll5sScore(score, game.Variant, game.VariantScoreDivider))
        co_return;
    co_await InitializeMidGameScore(position, score);
    co_await MoveScoreObjectAndUpdatePlayerScore(shouldMoveToMainPlayer, nullptr);
}

Task<> ZuvivaGameView::InitializeMidGameScore(glm::vec3 position, int score) {
    _parts->PlaySound("Mid_Game_Score");
    // Each flight destroys its object, so the next score is a fresh one.
    _midGameScore = co_await _parts->InstantiateScore(_midGameScoreSettings.ScoreTemplate, position, score);
}

Task<> ZuvivaGameView::MoveScoreObjectAndUpdatePlayerScore(bool shouldMoveToMainPlayer,
                                                           std::shared_ptr<IScoreText> scoreObject) {
    if (!scoreObject)
        scoreObject = _midGameScore;
    if (!scoreObject || !scoreObject->IsAlive())
        co_return;
    const auto target = (shouldMoveToMainPlayer ? _parts->MainPlayerPanel() : _parts->OpponentPanel()).ScorePosition();
    co_await scoreObject->AnimateIndicatorScore(target, shouldMoveToMainPlayer);
    co_await (shouldMoveToMainPlayer ? _parts->MainPlayerPanel() : _parts->OpponentPanel()).UpdateScore(true);
    scoreObject->Destroy();
}

} // namespace zuviva
