/*
 * Plays the end of a round and the end of the match as coroutines that drive the screen through
 * `_parts`. A round's end closes what is still open, clears the board, draws the remaining tiles
 * out of the hands and collides them into one score object, which is then rounded, given its bonus
 * and sent to the winner's panel. A match's end quiets the screen, shows a title where one
 * applies, runs the closing animations and an advert, and starts the popup flow. Tasks cast to
 * void run beside the sequence, while awaited ones hold it back.
 */
#include "zuviva/screen/ZuvivaGameView.h"

#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <chrono>

namespace zuviva {

using engine::Task;

namespace {

/// An advert that never ends must not keep the end-game popup away for longer than this.
constexpr double INTERSTITIAL_TIME_OUT_SECONDS = 60;

// Finds the winner's entry, or nullopt when no entry carries the winning id. The pointer leads
// into `data`, so the caller must keep that object alive while using it.
std::optional<const EndRoundData::PlayerData*> SingleWinnerEntry(const EndRoundData& data) {
    const auto count = std::ranges::count(data.PlayersData, data.WinningPlayerId, &EndRoundData::PlayerData::PlayerId);
    if (count == 0)
        return std::nullopt;
    return &data.WinnerData();
}

} // namespace

// The order matters: the board clears before the hands' tiles come out, and rounding comes before
// the bonus, which writes its own final number. Each `StopIfRebuilt` after an await ends the
// sequence by throwing if the view was destroyed during the wait, so later steps do not touch a
// screen that is gone.
Task<> ZuvivaGameView::EndRound(std::shared_ptr<EndRoundData> data) {
    engine::LogInfo("Starting to end round - game view");
    if (_parts->HasBoneyard())
        static_cast<void>(_parts->CloseBoneyard());
    // Awaited before anything else is shut down, because an open picker means a joker play is
    // still pending and has to be undone before the hand is counted out.
    co_await TryClosePipSelectionViewOnGameEnd();
    StopIfRebuilt();

    _parts->DisableHighlightsAndScoreIndicators();
    _parts->OnHandRoundEnd();
    _parts->OpponentPanel().OnRoundEnd();
    _parts->MainPlayerPanel().OnRoundEnd();
    _parts->CloseSettings(false);
    static_cast<void>(DisableBothTimers(true));

    co_await EndRoundTypeAction(data);
    StopIfRebuilt();
    co_await _parts->ClearBoard(true);
    StopIfRebuilt();
    _parts->EnableAllHandTiles();
    co_await PullRemainingTilesOutOfHands(data);
    StopIfRebuilt();

    // A null score object means that no row produced a score to carry on, so rounding, bonus and
    // flight are skipped and only the winner's panel is refreshed.
    if (auto final = co_await GetScoreObject(data)) {
        StopIfRebuilt();
        co_await ScoreRoundingAction(data, final);
        StopIfRebuilt();
        co_await TryAddZuvivaBonusScore(data, final);
        StopIfRebuilt();
        co_await MoveScoreObjectAndUpdatePlayerScore(data->HasMainPlayerWon(), final);
    } else {
        StopIfRebuilt();
        // Nothing was left to count: the winner's panel still shows the server's total.
        co_await (data->HasMainPlayerWon() ? _parts->MainPlayerPanel() : _parts->OpponentPanel()).UpdateScore(true);
    }
    _parts->LockHand(false);
    engine::LogInfo("Finished to end round - game view");
}

void ZuvivaGameView::StopIfRebuilt() {
    // A reconnection rebuilds the match screen, and the new one replays the round from the server's table: what the
    // old screen still had to show of the round's end is no longer wanted, and its board is gone.
    DestroyToken().ThrowIfCanceled();
}

// Does nothing unless the picker exists and is open. The play-out is started first, then the
// joker's cancellation is awaited, so callers go on only once that has finished. An unset
// `cancelJokerPlay` is skipped, as calling an empty std::function throws.
Task<> ZuvivaGameView::TryClosePipSelectionViewOnGameEnd() {
    if (!_pipSelectionView || !_pipSelectionView->IsOpen())
        co_return;
    _pipSelectionView->PlayOutAnimationAndDisableView();
    if (cancelJokerPlay)
        co_await cancelJokerPlay();
}

Task<> ZuvivaGameView::EndRoundTypeAction(std::shared_ptr<EndRoundData> data) {
    switch (data->EndRoundType) {
    case EndRoundType::Zuviva:
        // The setting is in milliseconds and the delay takes seconds, so 1500 becomes 1.5;
        // dividing by 1000.0 keeps the fraction.
        co_await engine::Delay(std::chrono::duration<double>(_endRoundSettings.ClearBoardDelayMilliseconds() / 1000.0));
        break;
    case EndRoundType::BlockedGame:
        _parts->PlaySound("Round_Blocked");
        co_await _parts->ShowTitle("BoardBlocked");
        break;
    // Other round types have no prelude, so the board is cleared straight away.
    default:
        break;
    }
}

// Gathers one pull for each side that has tiles and waits for both together, so the two rows come
// out side by side in time. A side with no list or an empty one adds no pull.
Task<> ZuvivaGameView::PullRemainingTilesOutOfHands(std::shared_ptr<EndRoundData> data) {
    const auto& settings = _endRoundSettings;
    const float width = _parts->RowTileWidth();
    std::vector<Task<>> pulls;
    // `tiles` is a copy, so moving from it leaves the round's data whole; `GetScoreObject` reads
    // the same list again later.
    if (auto tiles = data->OpponentTiles(); tiles && !tiles->empty())
        pulls.push_back(PullOpponentRemainingTilesOutOfHand(std::move(*tiles)));
    if (const auto tiles = data->PlayerTiles(); tiles && !tiles->empty()) {
        const int n = static_cast<int>(tiles->size());
        auto targets = LayOutRemainingTilesRow(
            n, _parts->UiViewportPoint(settings.MainPlayerTilesDestinationScreenHeightPercentage), width,
            settings.GetOutOfHandSpacingByNumberOfTiles(n));
        // The main player's row goes over as a whole with a single delay value, whereas the
        // opponent's tiles are started one by one with delays worked out here.
        pulls.push_back(_parts->PullMainPlayerTiles(std::move(targets), settings.GetOutOfHandScaleByNumberOfTiles(n),
                                                    settings.GetOutOfHandRotationByNumberOfTiles(n),
                                                    settings.TilesDelayInMilliseconds));
    }
    co_await engine::WhenAll(std::move(pulls));
}

// Lays out one target per listed tile, centred on the opponent's height on the screen, and gives
// each tile its own task. Spacing, scale and rotation all depend on the number of tiles, so a row
// shares one look.
Task<> ZuvivaGameView::PullOpponentRemainingTilesOutOfHand(std::vector<std::string> tiles) {
    const auto& settings = _endRoundSettings;
    const int n = static_cast<int>(tiles.size());
    const auto targets =
        LayOutRemainingTilesRow(n, _parts->UiViewportPoint(settings.OpponentTilesDestinationScreenHeightPercentage),
                                _parts->RowTileWidth(), settings.GetOutOfHandSpacingByNumberOfTiles(n));
    std::vector<Task<>> pulls;
    // The delay grows with the index: with a setting of 100, tiles 0, 1 and 2 start after 0, 100
    // and 200 milliseconds.
    for (int i = 0; i < n; ++i)
        pulls.push_back(PullOpponentRemainingTileOutOfHand(
            std::move(tiles[static_cast<std::size_t>(i)]), targets[static_cast<std::size_t>(i)],
            settings.GetOutOfHandScaleByNumberOfTiles(n), settings.GetOutOfHandRotationByNumberOfTiles(n),
            settings.TilesDelayInMilliseconds * i));
    co_await engine::WhenAll(std::move(pulls));
}

Task<> ZuvivaGameView::PullOpponentRemainingTileOutOfHand(std::string tile, glm::vec3 target, glm::vec3 scale,
                                                          glm::vec3 rotation, int delayMilliseconds) {
    // The wait comes before the hand count is read, so each tile sees what the earlier ones have
    // left in the row. The parameters are taken by value because they must outlive this
    // suspension.
    co_await engine::Delay(engine::Seconds{delayMilliseconds / 1000.0});
    // The server may list more tiles than the row shows; those rise from the row's middle.
    const auto from = _parts->OpponentHandCount() > 0
                          ? _parts->TakeOpponentHandTile(0)
                          : _parts->UiViewportPoint(_endRoundSettings.OpponentTilesDestinationScreenHeightPercentage);
    co_await _parts->PullOpponentTile(std::move(tile), from, target, scale, rotation);
}

// Turns both rows into score objects, then reduces them to the one that the winner is paid with.
// The result may be null, which `EndRound` handles.
Task<std::shared_ptr<IScoreText>> ZuvivaGameView::GetScoreObject(std::shared_ptr<EndRoundData> data) {
    const bool mainPlayerWon = data->HasMainPlayerWon();
    // The loser's tiles wear the winner's look: they are what the winner scores.
    auto opponentTask =
        CombinePlayerTilesIntoScores(data->OpponentTiles().value_or(std::vector<std::string>{}), false,
                                     mainPlayerWon ? _endRoundSettings.WinnerScore : _endRoundSettings.LoserScore);
    auto mainPlayerTask =
        CombinePlayerTilesIntoScores(data->PlayerTiles().value_or(std::vector<std::string>{}), true,
                                     mainPlayerWon ? _endRoundSettings.LoserScore : _endRoundSettings.WinnerScore);
    auto opponent = co_await std::move(opponentTask);
    auto mainPlayer = co_await std::move(mainPlayerTask);
    PlayWinOrLoseTitleAndSound(mainPlayerWon);

    switch (data->EndRoundScoringType) {
    case EndRoundScoringType::PIP_SUM_DIFF:
        co_return co_await CombineScores(std::move(opponent), std::move(mainPlayer), data->WinnerScore());
    // The winner scores the loser's pips, so the loser's object is kept and the winner's own is
    // played out. If the main player won, `opponent` is kept; it is null when the opponent had no
    // tiles left.
    case EndRoundScoringType::LOSER_PIP_SUM: {
        auto kept = mainPlayerWon ? opponent : mainPlayer;
        auto dropped = mainPlayerWon ? mainPlayer : opponent;
        if (dropped)
            co_await dropped->PlayOutAnimationAndDestroy();
        co_return kept;
    }
    }
    // Reached only for a scoring type that matches neither case. Both row scores are removed so
    // that none stays on the screen without an owner to move it.
    for (const auto& object : {opponent, mainPlayer})
        if (object)
            object->Destroy();
    co_return nullptr;
}

Task<std::shared_ptr<IScoreText>> ZuvivaGameView::CombinePlayerTilesIntoScores(std::vector<std::string> tiles,
                                                                               bool isMainPlayer,
                                                                               std::string templateName) {
    if (tiles.empty())
        co_return nullptr;
    // The same height that the pull used for this row, so the tiles collide where they were laid
    // out and the score appears in that place.
    const auto target =
        _parts->UiViewportPoint(isMainPlayer ? _endRoundSettings.MainPlayerTilesDestinationScreenHeightPercentage
                                             : _endRoundSettings.OpponentTilesDestinationScreenHeightPercentage);
    co_await _parts->CollideRow(isMainPlayer, target);
    co_return co_await _parts->InstantiateScore(std::move(templateName), target, RemainingTilesScore(tiles));
}

// Merges two row scores at the middle of the screen. With only one of them, that object is
// returned with the number it already shows, and with neither the result is null; `winnerScore` is
// used only when two objects really merge.
Task<std::shared_ptr<IScoreText>> ZuvivaGameView::CombineScores(std::shared_ptr<IScoreText> opponent,
                                                                std::shared_ptr<IScoreText> mainPlayer,
                                                                int winnerScore) {
    if (!opponent || !mainPlayer)
        co_return opponent ? opponent : mainPlayer;
    const auto& settings = _endRoundSettings;
    const auto centre = _parts->UiViewportPoint(0.5F);
    co_await engine::WhenAll(opponent->CollideAt(centre, settings.SecondScoreMovementDuration,
                                                 settings.ScoreMovementEase, settings.ScoreCollideScaleEase),
                             mainPlayer->CollideAt(centre, settings.SecondScoreMovementDuration,
                                                   settings.ScoreMovementEase, settings.ScoreCollideScaleEase));
    opponent->Destroy();
    mainPlayer->Destroy();
    // The server's score, not a sum of the two rows, is what the winner gets.
    co_return co_await _parts->InstantiateScore(settings.WinnerScore, centre, winnerScore);
}

Task<> ZuvivaGameView::ScoreRoundingAction(std::shared_ptr<EndRoundData> data, std::shared_ptr<IScoreText> score) {
    // The entry points into `*data`, which stays alive across the await below because this
    // coroutine holds its own shared pointer.
    const auto winner = SingleWinnerEntry(*data);
    if (!winner)
        co_return;
    if ((*winner)->ScoreRoundData.ScoreType == ScoreRoundingType::ROUND)
        co_await score->RoundScore((*winner)->ScoreRoundData.RoundedScore);
}

Task<> ZuvivaGameView::TryAddZuvivaBonusScore(std::shared_ptr<EndRoundData> data, std::shared_ptr<IScoreText> score) {
    if (data->EndRoundType != EndRoundType::Zuviva)
        co_return;
    const auto bonus = data->WinnerData().BonusData;
    if (!bonus) {
        engine::LogError("No bonus for Zuviva winning");
        co_return;
    }
    co_await _parts->PlayBonus(bonus->BonusDelta, score->Position(), _endRoundSettings.ScoreBonusView);
    // `ScoreAfterBonus` is a total and replaces the text, so nothing is added here: with a delta
    // of 25 and a total of 60, 25 is played first and then the score reads 60.
    score->SetScoreText(bonus->ScoreAfterBonus);
    _parts->PlayHaptic("MediumImpact");
    co_await score->PlayOnZuvivaBonusReceived();
}

void ZuvivaGameView::PlayWinOrLoseTitleAndSound(bool hasMainPlayerWon) {
    // Not awaited, so the title shows while the scores go on merging underneath.
    static_cast<void>(_parts->ShowTitle(hasMainPlayerWon ? "RoundWon" : "RoundLost"));
    _parts->PlaySound(hasMainPlayerWon ? "Round_Won" : "Round_Lost");
    if (hasMainPlayerWon)
        _parts->PlayHaptic("LightImpact");
}

// A target reached gives the same title to both players, while a timeout or a forfeit is worded
// from the viewer's side. The returned views point at string literals, so they stay valid.
std::optional<std::string_view> ZuvivaGameView::EndGameTitle(GameEndType type, bool hasMainPlayerWon) {
    switch (type) {
    case GameEndType::TargetReachedOutBeforeEndRound:
        return "TargetReached";
    case GameEndType::GlobalTimerReachedOut:
        return hasMainPlayerWon ? "OpponentOutOfTime" : "OutOfTime";
    case GameEndType::Forfeit:
        return hasMainPlayerWon ? "OpponentResigned" : "GameResigned";
    default:
        return std::nullopt;
    }
}

Task<> ZuvivaGameView::EndGame(std::shared_ptr<EndGameData> data) {
    if (_parts->HasBoneyard())
        static_cast<void>(_parts->CloseBoneyard());
    co_await TryClosePipSelectionViewOnGameEnd();
    StopIfRebuilt();

    static_cast<void>(DisableBothTimers(true));
    _parts->DisableHighlightsAndScoreIndicators();
    _parts->SetScreenInput(false);
    _parts->CloseSettings(true);
    // Unlike at a round's end, clearing the board is not waited for: no tiles are counted
    // afterwards, so the title may come up meanwhile.
    static_cast<void>(_parts->ClearBoard(true));
    _parts->OpponentPanel().OnRoundEnd();
    _parts->MainPlayerPanel().OnRoundEnd();
    _parts->OnHandRoundEnd();

    if (const auto title = EndGameTitle(data->Type, data->HasMainPlayerWon())) {
        if (data->Type == GameEndType::TargetReachedOutBeforeEndRound)
            _parts->PlaySound("Target_Reached");
        co_await _parts->ShowTitle(*title);
    }
    co_await _parts->PlayInfoBarEndGame();
    co_await EndGameAnimations();
    _parts->RestartEndGameCameraTween();
    // A failing advert is only logged, so the popup flow still starts. Cancellation is rethrown by
    // the first handler and ends the sequence before the popup.
    try {
        co_await InterstitialOrTimeOut();
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        engine::LogError("[{0}.{1}] [TryShowInterstitialAd: {2}]", "ZuvivaGameView", "EndGame", error.what());
    }
    _parts->StartEndGamePopupFlow();
}

Task<> ZuvivaGameView::EndGameAnimations() {
    std::vector<Task<>> animations;
    animations.push_back(_parts->MainPlayerPanel().PlayEndGame());
    animations.push_back(_parts->OpponentPanel().PlayEndGame());
    animations.push_back(_parts->PlayHandEndGame());
    animations.push_back(_parts->PlaySettingsEndGame());
    if (_parts->HasBoneyard())
        animations.push_back(_parts->PlayBoneyardEndGame());
    co_await engine::WhenAll(std::move(animations));
}

Task<> ZuvivaGameView::InterstitialOrTimeOut() {
    // The token is a parameter and not a capture: a coroutine keeps its parameters in its own
    // frame, while captures would live only as long as the lambda object.
    auto timeOut = [](engine::CancellationToken token) static -> Task<> {
        co_await engine::Delay(engine::Seconds{INTERSTITIAL_TIME_OUT_SECONDS}, token);
    };
    engine::CancellationSource stopTimer;
    auto advert = _parts->TryShowInterstitialAd();
    const auto first = co_await engine::WhenAny(advert, timeOut(stopTimer.Token()));
    // Releases the timer's wait when the advert ends first, instead of leaving it to run for the
    // rest of the minute.
    stopTimer.Cancel();
    // Index 0 is the advert. After a timeout it is not awaited again, so the match's end moves on
    // without it.
    if (first == 0)
        co_await std::move(advert);
}

} // namespace zuviva
