#pragma once

#include "progression/EndGameData.h"
#include "progression/EndRoundData.h"
#include "zuviva/match/controller/MatchModels.h"
#include "zuviva/match/model/rules/HandOverRecords.h"
#include "zuviva/match/model/rules/TurnTime.h"
#include "zuviva/screen/EndRoundAnimationSettings.h"
#include "zuviva/screen/IGameScreenParts.h"
#include "zuviva/screen/tiles/hand/PipSelectionView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace zuviva {

class MatchAddOns;

/// The root of the gameplay scene, through which the match drives the screen: the start of a match and of its
/// rounds, whose turn it is, the boneyard, the scores of moves and the end of a round and of the match.
class ZuvivaGameView final : public engine::Component {
public:
    /// The score template and flight of a move's score.
    struct MidGameScoreSettings {
        std::string ScoreTemplate = "zuviva/screen/mid_game_score";
    };

    void SetModels(std::shared_ptr<MatchModels> models) { _models = std::move(models); }
    void SetParts(std::shared_ptr<IGameScreenParts> parts) { _parts = std::move(parts); }
    /// What the features add to the screen, called at the match's moments in the order they were added.
    void SetAddOns(std::shared_ptr<const MatchAddOns> addOns) { _addOns = std::move(addOns); }
    void SetEndRoundAnimationSettings(EndRoundAnimationSettings settings) { _endRoundSettings = std::move(settings); }
    const EndRoundAnimationSettings& EndRoundSettings() const { return _endRoundSettings; }
    void SetMidGameScoreSettings(MidGameScoreSettings settings) { _midGameScoreSettings = std::move(settings); }

    // The start of a match and of a round.
    engine::Task<> StartGame(bool shouldAnimate);
    engine::Task<> StartRound();
    /// Rebuilds a running match at once, without the opening's animations.
    engine::Task<> ReconnectToGame(std::shared_ptr<ReconnectGameData> data);
    /// The match's own boneyard step, which records the given tile before the screen opens the boneyard.
    std::function<engine::Task<>(std::shared_ptr<OpenBoneyardCommandData>)> openBoneyardThroughMatch;

    // Moves.
    /// The opponent's tile leaves its slot in the face-down row for the board.
    engine::Task<> AddOpponentTileToBoard(int handIndex, ZuvivaNodePtr node);
    engine::Task<> GiveBoneyardTileToOpponent(int slot, bool isTilePlayable);

    // Turns.
    engine::Task<> StartTurn(bool isMainPlayerTurn, ZuvivaTurnType turnType, bool shouldAnimate, TurnTime time);
    engine::Task<> OpenBoneyardAsync(std::vector<bool> slots, std::set<int> openPips, bool isMainPlayer,
                                     bool shouldAnimate);
    /// A turn timer ran out: nothing may be played any more until the server says what follows.
    engine::Task<> TimeUpSequence();

    // The joker's pip choice.
    /// The picker that the match start made under the safe area.
    void SetPipSelectionView(engine::Ref<PipSelectionView> view) { _pipSelectionView = std::move(view); }
    /// Wires the picker, shows it and keeps the settings menu shut while it is open.
    std::shared_ptr<IPipSelectionView> OpenPipSelectionView(PipSelectionViewData data);
    /// Rewires the open picker without showing it again.
    std::shared_ptr<IPipSelectionView> SetPipSelectionViewActions(PipSelectionViewData data);
    /// The joker play's own cancellation, which gives the joker back to the hand.
    std::function<engine::Task<>()> cancelJokerPlay;

    // The user's move.
    void DisablePlayerHandAndTurnTimer();
    /// The user's tile has reached the board: each add-on plays what it attaches to it, one after the other.
    engine::Task<> OnTileLaid(ZuvivaNodePtr node);

    // Scores.
    /// A move's score over the tile that made it, flying to whoever scored; only where the variant shows it.
    engine::Task<> HandleMidGameScore(int score, bool shouldMoveToMainPlayer, ZuvivaNodePtr node);
    engine::Task<> HandleMidGameScore(int score, bool shouldMoveToMainPlayer, glm::vec3 position);

    // The end of a round and of the match.
    engine::Task<> EndRound(std::shared_ptr<EndRoundData> data);
    engine::Task<> EndGame(std::shared_ptr<EndGameData> data);

    /// The title that tells each player how the match ended; none for a match that ran its course.
    static std::optional<std::string_view> EndGameTitle(GameEndType type, bool hasMainPlayerWon);

private:
    engine::Task<> StartNormalTurn(bool isMainPlayerTurn, bool shouldAnimate, TurnTime time);
    engine::Task<> StartBlockedTurn(bool isMainPlayerTurn, bool shouldAnimate);
    engine::Task<> StartBoneyardTurn(bool isMainPlayerTurn, bool shouldAnimate, TurnTime time);
    engine::Task<> SwitchTurnTimer(bool isMainPlayerTurn, bool shouldAnimate, TurnTime time);
    engine::Task<> DisableBothTimers(bool shouldAnimate);

    engine::Task<> InitializeMidGameScore(glm::vec3 position, int score);
    engine::Task<> MoveScoreObjectAndUpdatePlayerScore(bool shouldMoveToMainPlayer,
                                                       std::shared_ptr<IScoreText> scoreObject);

    /// Ends the flow as cancelled once this view's screen is gone.
    void StopIfRebuilt();
    engine::Task<> TryClosePipSelectionViewOnGameEnd();
    engine::Task<> EndRoundTypeAction(std::shared_ptr<EndRoundData> data);
    engine::Task<> PullRemainingTilesOutOfHands(std::shared_ptr<EndRoundData> data);
    engine::Task<> PullOpponentRemainingTilesOutOfHand(std::vector<std::string> tiles);
    engine::Task<> PullOpponentRemainingTileOutOfHand(std::string tile, glm::vec3 target, glm::vec3 scale,
                                                      glm::vec3 rotation, int delayMilliseconds);
    engine::Task<std::shared_ptr<IScoreText>> GetScoreObject(std::shared_ptr<EndRoundData> data);
    engine::Task<std::shared_ptr<IScoreText>> CombinePlayerTilesIntoScores(std::vector<std::string> tiles,
                                                                           bool isMainPlayer, std::string templateName);
    engine::Task<std::shared_ptr<IScoreText>> CombineScores(std::shared_ptr<IScoreText> opponent,
                                                            std::shared_ptr<IScoreText> mainPlayer, int winnerScore);
    engine::Task<> ScoreRoundingAction(std::shared_ptr<EndRoundData> data, std::shared_ptr<IScoreText> score);
    engine::Task<> TryAddZuvivaBonusScore(std::shared_ptr<EndRoundData> data, std::shared_ptr<IScoreText> score);
    void PlayWinOrLoseTitleAndSound(bool hasMainPlayerWon);
    engine::Task<> EndGameAnimations();
    engine::Task<> InterstitialOrTimeOut();

    std::shared_ptr<MatchModels> _models;
    std::shared_ptr<IGameScreenParts> _parts;
    std::shared_ptr<const MatchAddOns> _addOns;
    EndRoundAnimationSettings _endRoundSettings;
    MidGameScoreSettings _midGameScoreSettings;
    std::shared_ptr<IScoreText> _midGameScore;
    engine::Ref<PipSelectionView> _pipSelectionView;
};

} // namespace zuviva
