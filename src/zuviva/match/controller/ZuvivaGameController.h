#pragma once

#include "comms/dispatch/BgCommander.h"
#include "progression/EndGameData.h"
#include "zuviva/match/controller/IMatchShell.h"
#include "zuviva/match/controller/IZuvivaGameScreen.h"
#include "zuviva/match/controller/MatchAddOns.h"
#include "zuviva/match/controller/MatchClock.h"
#include "zuviva/match/controller/MatchModels.h"
#include "zuviva/match/model/board/CandidateMatches.h"

#include <functional>
#include <memory>
#include <optional>

#include "engine/async/CancellationToken.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/object/Object.h"

namespace zuviva {

/// What the match controller works with. The commander outlives the controller: both live until a restart, and the
/// communication controller that owns the commander is torn down last.
struct MatchServices {
    std::shared_ptr<MatchModels> models;
    std::reference_wrapper<BgCommander> commander;
    /// Hands a message to the connection; a message sent while disconnected is logged and dropped there.
    std::function<bool(const MMessage&)> send;
    std::shared_ptr<IMatchShell> shell;
    /// The game screen while the gameplay scene is loaded; none otherwise.
    std::function<std::shared_ptr<IZuvivaGameScreen>()> screen;
    /// What the features add to the match: readers of their blocks and the screen's add-ons.
    std::shared_ptr<MatchAddOns> addOns = std::make_shared<MatchAddOns>();
};

/// Runs a dominoes match on the client from the find-game request to the end of the game, against the server's
/// messages and the player's touches: it applies moves to the board, scores them, has the screen show them and
/// sends the player's own moves.
struct GameModel;
class PlayerModel;

class ZuvivaGameController final : public engine::Object {
public:
    explicit ZuvivaGameController(MatchServices services);

    engine::Event<> GameEnded;
    engine::Event<StartTurnData> TurnStarted;
    engine::Event<> MainPlayerMoved;
    engine::Event<> OnEndRoundFlowStarted;
    engine::Event<> OnEndRoundFlowEnded;
    engine::Event<> OnTurnEnd;

    GameModel& Game() const { return *_services.models->game; }
    MatchModels& Models() const { return *_services.models; }
    BgCommander& Commander() const { return _services.commander.get(); }
    IMatchShell& Shell() const { return *_services.shell; }
    /// Throws std::logic_error while no gameplay scene is loaded. Fetched anew after every wait, since the scene may
    /// have been replaced meanwhile.
    std::shared_ptr<IZuvivaGameScreen> View() const;
    bool Send(const MMessage& message) const { return _services.send(message); }
    MatchAddOns& AddOns() const { return *_services.addOns; }
    /// The same add-ons, for a view that keeps them.
    std::shared_ptr<const MatchAddOns> SharedAddOns() const { return _services.addOns; }

    /// The candidates of the tile the player is handling; the board view reads the same object.
    CandidateMatches& MatchesForCurrentTile() { return _matchesForCurrentTile; }
    engine::CancellationToken GameCancellationToken() const;

    /// The game clock.
    MatchClock::TimePoint GetUtcTime() const;
    void SyncGameUTCTime();
    const MatchClock& Clock() const { return _clock; }

    /// After a lost connection: ends the match's waits and shows the disconnect popup.
    void HandleSpecificDisconnectCases();

    // Finding a game.
    engine::Task<bool> TryShowFindGamePopup(GameTableData table, bool showCloseButton, OpenTableRequestOrigin origin);
    engine::Task<bool> SendFindGameCommand();
    engine::Task<> OnFindGameResponseAsync(bool canEnterGame);
    bool IsFindGamePopupOn() const { return _isFindGamePopupOn; }

    // Start of game, round and turn; reconnection.
    engine::Task<> StartGame();
    engine::Task<> StartRound();
    engine::Task<> StartTurn(StartTurnData turnData);
    engine::Task<> ReconnectToGame(std::shared_ptr<ReconnectGameData> data);

    // Scoring.
    void FillPossibleMatchesForTile(const ZuvivaTile& tile);
    void SetScoreByMatches(const ZuvivaTile& tile);
    void ValidateAndAddScore(int score);
    void ClearScoreByMatchDictionary() { _matchesForCurrentTile.Clear(); }

    // The player's own move.
    bool ShouldPlayAutomaticMove() const { return _matchesForCurrentTile.ShouldPlayAutomaticMove(); }
    engine::Task<> GetMatchAndPlayMainPlayerTurn(ZuvivaTile tile, bool isTileTap);
    ZuvivaNodePtr PlayFirstMove(const ZuvivaTile& tile);
    ZuvivaNodePtr GetNewNodeForMatch(const ZuvivaTile& tile, const ZuvivaMatch& match) const;
    TileMatchDetails ActivateMatch(ZuvivaNodePtr newNode, const ZuvivaMatch& match);
    std::optional<ZuvivaMatch> GetClosestMatch(const ZuvivaTile& tile);
    std::optional<TileMatchDetails> GetMatchWithTileFromBoard(const std::string& boardTileIndex) const;
    /// Gives the board tile that the player tapped for the raised tile, or nothing.
    engine::Task<std::optional<std::string>> OnTileSelectedFromPlayerHand(ZuvivaTile tile);
    engine::Task<> OnSelectedTileReturnToPlayerHand();
    engine::Task<> PlayTurnWithSelectedTileFromBoard(std::string boardTileIndex);
    engine::Task<> PlayMainPlayerTurn(ZuvivaTile tile, TileMatchDetails details);
    void SendPlayCommand(const ZuvivaNode& newNode, const ZuvivaMatch& match, int handIndex);
    void InvokeOnPlayerPlayedEvent() { MainPlayerMoved.Raise(); }
    /// Places the board's tiles again, from the board as it is shown.
    void LayOutBoard(IZuvivaGameScreen& view) const;

    // The opponent's moves and the boneyard.
    engine::Task<> PlayTurn(PlayTurnData turnData);
    engine::Task<> OpenBoneyardAsync(std::shared_ptr<OpenBoneyardCommandData> data);
    std::set<int> GetEdgesPips() const;
    engine::Task<> OnTileTakenFromBoneyard(int boneyardIndex);

    // End of round and game.
    engine::Task<> EndRound(std::shared_ptr<EndRoundData> data);
    engine::Task<> EndGame(std::shared_ptr<EndGameData> data);
    /// Asks in-app messaging for the end-of-match messages of this match's bet and table; a level-up asks again once
    /// the features it opened have their data.
    engine::Task<> HandleIMSEndGameEvent();
    void SetWinOrLoseData(const EndGameData& data);
    /// The properties of the "End game" analytics event.
    static std::vector<std::pair<std::string, std::string>> EndGameProperties(const GameModel& game,
                                                                              const PlayerModel& player, bool won);

    // Leaving.
    engine::Task<> QuitGameplay();
    void OnQuitGameplayResponse(int status, std::int64_t loseAmount);
    void ExitGame();

private:
    engine::Task<> PlayOpponentTurn(PlayTurnData turnData);
    void CreateNewCancellationSource();
    TileMatchDetails GetMatchForTile(const ZuvivaTile& tile, bool isTileTap);

    MatchServices _services;
    CandidateMatches _matchesForCurrentTile;
    MatchClock _clock;
    std::optional<engine::TaskCompletionSource<bool>> _findGameCompletionSource;
    std::optional<engine::CancellationSource> _gameCancellationTokenSource;
    bool _isFindGamePopupOn = false;
};

} // namespace zuviva
