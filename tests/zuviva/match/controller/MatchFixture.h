#pragma once

#include "comms/codec/BgMessages.h"
#include "comms/codec/Encoder.h"
#include "tests/comms/CommsFixture.h"
#include "zuviva/match/commands/MatchCommands.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"

namespace zuviva {

/// Presentations finish at once, unless a test holds one open by name.
class Presentations {
public:
    // The name is logged before the hold is looked up, so a presentation that is still held
    // already counts as called. Calls made under one held name share one source and end together.
    engine::Task<> Run(const std::string& name) {
        calls.push_back(name);
        if (auto held = holds.find(name); held != holds.end())
            return held->second.GetTask();
        engine::TaskCompletionSource<> done;
        done.SetResult();
        return done.GetTask();
    }
    // This must come before the presentation starts, as one that has already run has finished.
    // Holding a name that is already held keeps the first hold.
    void Hold(const std::string& name) { holds.emplace(name, engine::TaskCompletionSource<>{}); }
    // Removing the hold makes later runs of the same name finish at once again. A name that is not
    // held throws std::out_of_range.
    void Release(const std::string& name) {
        holds.at(name).SetResult();
        holds.erase(name);
    }
    // Ends the held presentation with an exception instead of a result, so a test can see how the
    // waiting code copes. Failing "EndRound" gives the message "EndRound broke".
    void Fail(const std::string& name) {
        holds.at(name).SetException(std::runtime_error(name + " broke"));
        holds.erase(name);
    }
    // Tells only whether the name ran at least once. For the order or the number of runs, read the
    // log itself.
    bool Called(const std::string& name) const { return std::ranges::find(calls, name) != calls.end(); }

    std::vector<std::string> calls;
    std::map<std::string, engine::TaskCompletionSource<>> holds;
};

// Keeps the latest score for each pip, so a second score for the same pip replaces the first. The
// indicators start as shown, which makes a call that hides them visible to a test.
class TestPipSelectionView final : public IPipSelectionView {
public:
    void SetScoreForPip(int pip, int score, bool) override { scores[pip] = score; }
    void SetScoreIndicatorViews(bool show) override { indicatorsShown = show; }

    std::map<int, int> scores;
    bool indicatorsShown = true;
};

// A hand tile that records what is done to it. Its animations finish at once and are not logged as
// presentations, so they cannot be held by name.
class TestHandTile final : public IHandTileView {
public:
    explicit TestHandTile(ZuvivaTile tile) : tile(std::move(tile)) {}

    const ZuvivaTile& Tile() const override { return tile; }
    glm::vec3 WorldPosition() const override { return {}; }
    void SetColliderEnabled(bool enabled) override { collider = enabled; }
    void PlayRaiseTileTween() override { raised = true; }
    // Replaces the stored tile, so later reads of the tile return the one shown last.
    void ShowTile(const ZuvivaTile& shown) override { tile = shown; }
    void SetPulsingHighlight(TileSide) override {}
    void PlayPipChangeAnimation(TileSide) override {}
    void PlayIdleAnimation() override {}
    engine::Task<> PlayDominoWinAnimation() override { return Done(); }
    engine::Task<> PlayPipsChangeToSpinnerAnimation() override { return Done(); }
    void RemoveTilePlayInput() override { inputRemoved = true; }

    ZuvivaTile tile;
    bool collider = true;
    bool raised = false;
    bool inputRemoved = false;

private:
    // A task that is complete before it is returned, so whoever awaits it has nothing to wait for.
    static engine::Task<> Done() {
        engine::TaskCompletionSource<> done;
        done.SetResult();
        return done.GetTask();
    }
};

// Plays the screen's part in both directions: it stores the arguments of the controller's calls,
// and it answers the controller's questions from public fields that a test sets beforehand. Calls
// with an empty body leave no trace, so a test cannot check them here.
class TestScreen final : public IZuvivaGameScreen {
public:
    explicit TestScreen(Presentations& presentations) : _run(presentations) {}

    engine::Task<> StartGame(bool shouldAnimate) override {
        animatedOpening = shouldAnimate;
        return _run.Run("StartGame");
    }
    engine::Task<> StartRound() override { return _run.Run("StartRound"); }
    // Of the arguments only the owner of the turn and its time are kept, and each new turn
    // overwrites them.
    engine::Task<> StartTurn(bool isMainPlayerTurn, ZuvivaTurnType, bool, TurnTime time) override {
        lastTurnIsMine = isMainPlayerTurn;
        lastTurnTime = time;
        return _run.Run("StartTurn");
    }
    engine::Task<> ReconnectToGame(std::shared_ptr<ReconnectGameData> data) override {
        reconnect = data;
        return _run.Run("ReconnectToGame");
    }
    void FillTilePlacementDetailsForNodesInTree(ZuvivaNodePtr root) override { laidOutRoot = root; }
    int GetTileHandIndex(const ZuvivaTile&) override { return handIndex; }
    // The returned function looks up the tile of the matching node by its unique index and gives 1
    // for a tile not listed. A test makes one match the nearest by listing it below 1, say at 0.2.
    // The function reads the map when it is called, so the screen must outlive it.
    DistanceToMatch DistanceFromTile(const ZuvivaTile&) override {
        return [this](const ZuvivaMatch& match) {
            const auto found = distances.find(match.MatchingNode->Tile().UniqueIndex());
            return found == distances.end() ? 1.0F : found->second;
        };
    }
    void PrepareTileForPlacement(ZuvivaNodePtr, bool) override {}
    void DisablePlayerHandAndTurnTimer() override {}
    engine::Task<> AddMainPlayerTileToBoard(ZuvivaNodePtr) override { return _run.Run("AddMainPlayerTileToBoard"); }
    // This is logged as "Bubble", not under the method's own name, so holds and checks must use
    // that word.
    engine::Task<> OnTileLaid(ZuvivaNodePtr) override { return _run.Run("Bubble"); }
    // Both overloads are logged under the same name, so one hold stops either. Only the one that
    // takes a position adds to the start points, so that list can be shorter than the list of
    // scores.
    engine::Task<> HandleMidGameScore(int score, bool isMainPlayer, ZuvivaNodePtr) override {
        scoresShown.emplace_back(score, isMainPlayer);
        return _run.Run("HandleMidGameScore");
    }
    engine::Task<> HandleMidGameScore(int score, bool isMainPlayer, glm::vec3 position) override {
        scoresShown.emplace_back(score, isMainPlayer);
        scoreStarts.push_back(position);
        return _run.Run("HandleMidGameScore");
    }
    engine::Task<> AddOpponentTileToBoard(int index, ZuvivaNodePtr) override {
        opponentHandIndex = index;
        return _run.Run("AddOpponentTileToBoard");
    }
    // The logged name is "OpenBoneyard", without the ending of the method's name.
    engine::Task<> OpenBoneyardAsync(std::vector<bool> slots, std::set<int> pips, bool isMine, bool) override {
        boneyardSlots = slots;
        boneyardPips = pips;
        boneyardIsMine = isMine;
        return _run.Run("OpenBoneyard");
    }
    engine::Task<> GiveBoneyardTileToMainPlayer(int) override { return _run.Run("GiveBoneyardTileToMainPlayer"); }
    engine::Task<> GiveBoneyardTileToOpponent(int slot, bool) override {
        opponentSlot = slot;
        return _run.Run("GiveBoneyardTileToOpponent");
    }
    engine::Task<> EndRound(std::shared_ptr<EndRoundData> data) override {
        endRound = data;
        return _run.Run("EndRound");
    }
    // Of the player's data from before the end only the balance is kept.
    engine::Task<> EndGame(std::shared_ptr<EndGameData> data, PlayerViewData before) override {
        endGame = data;
        balanceBefore = before.Balance;
        return _run.Run("EndGame");
    }
    void SetBoardTilesTappable(const CandidateMatches&, bool tappable) override { boardTappable = tappable; }
    void ShowOnlySelectedTileEnabled(const ZuvivaTile&) override {}
    // Normally the pick prepared by the test is returned as a finished task. When picks are held,
    // each call makes a new source in place of the last, so the test can answer only the latest
    // wait.
    engine::Task<BoardPick> WaitForBoardPick() override {
        if (holdBoardPick)
            return heldPick.emplace().GetTask();
        engine::TaskCompletionSource<BoardPick> picked;
        picked.SetResult(nextPick);
        return picked.GetTask();
    }
    engine::Task<> ReturnTileToHand(ZuvivaTile) override { return _run.Run("ReturnTileToHand"); }
    void UpdateTilesAvailability() override {}
    void ShowHighlights(std::vector<MatchHighlight>) override {}
    void ShowScoreIndicators(const CandidateMatches&) override {}
    void DisableHighlightsAndScoreIndicators() override {}
    void SetQuitButtonInteractable(bool interactable) override { quitInteractable = interactable; }
    void SetHandInputLock(bool locked) override { handLocked = locked; }
    int BoardTileCount() const override { return 0; }
    // The answer comes from the field a test sets, whatever the position, so no real geometry is
    // needed to drop a tile over the hand.
    engine::Task<bool> TryReturnTileToHand(glm::vec3) override {
        engine::TaskCompletionSource<bool> returned;
        returned.SetResult(dropOverHand);
        return returned.GetTask();
    }
    void CheckTilesOnEffectsLayerAndSetEffectsCameraState() override {}
    void DisableAllHandTiles() override {}
    // Each opening makes a fresh view and shares it with the controller, so the test can read the
    // scores the controller writes to it. The data is kept too, which gives the test what the
    // controller passed in.
    std::shared_ptr<IPipSelectionView> OpenPipSelectionView(PipSelectionViewData data) override {
        pipData = std::move(data);
        pipView = std::make_shared<TestPipSelectionView>();
        return pipView;
    }
    std::shared_ptr<IPipSelectionView> SetPipSelectionViewActions(PipSelectionViewData data) override {
        pipData = std::move(data);
        pipView = std::make_shared<TestPipSelectionView>();
        return pipView;
    }
    void UpdateSuperTileDetailsOnBoard(std::shared_ptr<IHandTileView>) override {}
    // This and the zoom below are logged under shorter names than their methods, "MoveBoardTiles"
    // and "ZoomOut".
    engine::Task<> MoveBoardTilesToNewPositions(bool, float) override { return _run.Run("MoveBoardTiles"); }
    engine::Task<> ZoomOutAndCenterBoardCamera(bool) override { return _run.Run("ZoomOut"); }
    void ZoomInAndCenterBoardCamera() override {}
    void ShowSuperSpinnerTitle() override { superSpinnerTitle = true; }

    bool dropOverHand = false;
    std::optional<PipSelectionViewData> pipData;
    std::shared_ptr<TestPipSelectionView> pipView;
    bool superSpinnerTitle = false;

    int handIndex = 0;
    // Keyed by the unique index of the tile on the board, not of the tile in the hand.
    std::map<std::string, float> distances;
    BoardPick nextPick;
    /// The pick waits in `heldPick` until the test answers it.
    bool holdBoardPick = false;
    // Empty until the controller has asked for a pick while picks are held, so a test must reach
    // that point before it answers.
    std::optional<engine::TaskCompletionSource<BoardPick>> heldPick;
    ZuvivaNodePtr laidOutRoot;
    bool animatedOpening = false;
    bool lastTurnIsMine = false;
    TurnTime lastTurnTime;
    std::shared_ptr<ReconnectGameData> reconnect;
    std::vector<std::pair<int, bool>> scoresShown;
    /// Where the scores that start from a point of the UI start.
    std::vector<glm::vec3> scoreStarts;
    // -1 means that no opponent tile has been placed yet, as 0 is a valid index.
    int opponentHandIndex = -1;
    int opponentSlot = -1;
    std::vector<bool> boneyardSlots;
    std::set<int> boneyardPips;
    bool boneyardIsMine = false;
    std::shared_ptr<EndRoundData> endRound;
    std::shared_ptr<EndGameData> endGame;
    std::int64_t balanceBefore = 0;
    bool boardTappable = false;
    bool quitInteractable = true;
    bool handLocked = false;

private:
    // Held by reference, so the log must outlive the screen. The fixture declares the log before
    // the doubles, and members are destroyed in reverse order.
    Presentations& _run;
};

// Plays the part of the app around a match: loading, the lobby, popups and reports. Whether a game
// is loaded also decides whether the fixture hands the controller a screen.
class TestShell final : public IMatchShell {
public:
    explicit TestShell(Presentations& presentations) : _run(presentations) {}

    bool HasGame() const override { return hasGame; }
    engine::Task<> UnloadGameplaySceneAsync(engine::CancellationToken) override {
        // The flag falls before the task is returned, so the controller gets no screen even while
        // the unloading is held. Loading is the mirror image: the screen is there before the load
        // has finished.
        hasGame = false;
        return _run.Run("Unload");
    }
    engine::Task<> LoadGameplayScene(engine::CancellationToken) override {
        hasGame = true;
        return _run.Run("Load");
    }
    engine::Task<> ShowGame(engine::CancellationToken) override { return _run.Run("ShowGame"); }
    engine::Task<> ShowLobby(bool) override {
        // No method here clears this again, so a test that looks for a second showing must set it
        // back itself.
        lobbyShown = true;
        return _run.Run("ShowLobby");
    }
    bool IsLobbyShown() const override { return lobbyShown; }
    void StopLobbyTimers() override {}
    bool IsRematchOn() const override { return rematchOn; }
    bool IsFindGamePopupActive() const override { return findGamePopup; }
    // The test must set the function that supplies the result first, as calling an empty
    // std::function throws std::bad_function_call. By then the popup already counts as active and
    // its removal callback is stored.
    engine::Task<bool> ShowFindGamePopup(GameTableData, bool, std::function<void()> onRemoved) override {
        findGamePopup = true;
        onFindGameRemoved = std::move(onRemoved);
        return showFindGame();
    }
    // A found game closes the popup without calling the removal callback; destroying the popup
    // does call it.
    engine::Task<> OnGameFound(engine::CancellationToken) override {
        findGamePopup = false;
        return _run.Run("OnGameFound");
    }
    // The flag is cleared before the callback runs, so a callback that asks finds the popup
    // already gone.
    void DestroyFindGamePopup() override {
        findGamePopup = false;
        if (onFindGameRemoved)
            onFindGameRemoved();
    }
    engine::Task<> ShowGenericMessage(std::string title, std::string description, std::string) override {
        // The title and description are joined by a slash into one string to compare; the third
        // text is not kept.
        genericMessages.push_back(title + "/" + description);
        return _run.Run("GenericMessage");
    }
    void ClearAllPopups() override { ++popupClears; }
    void CloseActivePopup() override {}
    void ShowDisconnectPopup() override { ++disconnectPopups; }
    // The popup counts as open from the call on, even while its presentation is held. The callback
    // is kept for the closing.
    engine::Task<> ShowQuitPopup(std::function<void()> onRemoved) override {
        quitPopup = true;
        onQuitRemoved = std::move(onRemoved);
        return _run.Run("QuitPopup");
    }
    bool HasQuitPopup() const override { return quitPopup; }
    void SetQuitAmount(std::int64_t amount) override { quitAmount = amount; }
    void CloseQuitPopup() override {
        quitPopup = false;
        if (onQuitRemoved)
            onQuitRemoved();
    }
    void HandleInsufficientBalance(int, bool) override { ++insufficientBalance; }
    void StartGameplayMusic() override {}
    void PlayLightHaptic() override {}
    engine::Task<> RequestEndGameEvent(int, int) override { return _run.Run("EndGameEvent"); }
    void StartCoinsBoostTimer() override {}
    // The report counts as a win only if it holds the exact pair Outcome and Yes; any other
    // outcome, or none, gives false. The search reads the stored list because the argument has
    // been moved from.
    void ReportEndGame(std::vector<std::pair<std::string, std::string>> properties) override {
        endGameProperties = std::move(properties);
        reportedWin = std::ranges::find(endGameProperties, std::pair<std::string, std::string>{"Outcome", "Yes"}) !=
                      endGameProperties.end();
    }
    std::vector<std::pair<std::string, std::string>> endGameProperties;

    bool hasGame = false;
    bool lobbyShown = false;
    bool rematchOn = false;
    bool findGamePopup = false;
    // Supplied by the test, so it can decide the result of the search for a game and when it
    // arrives.
    std::function<engine::Task<bool>()> showFindGame;
    std::function<void()> onFindGameRemoved;
    std::vector<std::string> genericMessages;
    int popupClears = 0;
    int disconnectPopups = 0;
    bool quitPopup = false;
    std::function<void()> onQuitRemoved;
    // Starts at -1, so an amount of 0 set by the controller can be told from no amount at all.
    std::int64_t quitAmount = -1;
    int insufficientBalance = 0;
    // Empty until the end of a game is reported, which sets a missing report apart from a loss.
    std::optional<bool> reportedWin;

private:
    Presentations& _run;
};

// Records what the rematch flow tells the popup. Bubbles pile up in order as text keys, while the
// other fields hold only the latest value.
class TestRematchPopup final : public IRematchPopup {
public:
    void ShowBubble(std::string textKey) override { bubbles.push_back(std::move(textKey)); }
    void ShowAcceptButton() override { acceptShown = true; }
    void SetRematchGame(bool isRematch) override { rematch = isRematch; }
    void PlayRematchAnimation() override {}
    void SetPlayerInitiatedRematch(bool isPlayers) override { playerInitiated = isPlayers; }
    void EnableButtons(bool lobby, bool newGame, bool rematchButton) override {
        buttons = {lobby, newGame, rematchButton};
    }

    std::vector<std::string> bubbles;
    bool acceptShown = false;
    bool rematch = false;
    bool playerInitiated = false;
    // In the order lobby, new game, rematch. It is empty until the buttons have been set once, so
    // three disabled buttons differ from no call.
    std::optional<std::tuple<bool, bool, bool>> buttons;
};

class TestRematchPopups final : public IRematchPopupSource {
public:
    // Null until a test puts a popup in place, which stands for no end-of-game popup being open.
    std::shared_ptr<IRematchPopup> ActiveEndGamePopup() override { return popup; }
    std::shared_ptr<TestRematchPopup> popup;
};

/// A match controller with its commands over test doubles of the screen and the app, fed with literal messages.
class MatchFixture : public CommsFixture {
protected:
    static constexpr int USER = 7;
    static constexpr int OPPONENT = 8;

    void SetUp() override {
        CommsFixture::SetUp();
        // The user is set and logged in before the controller is created, so the controller never
        // sees the models without one.
        models->player->SetUserId(USER);
        models->player->userLoggedIn = true;
        screen = std::make_shared<TestScreen>(presentations);
        shell = std::make_shared<TestShell>(presentations);
        controller = engine::Object::Create<ZuvivaGameController>(MatchServices{
            models, *commander,
            [this](const MMessage& message) {
                // Each message is encoded at once, so tests compare the text that would go out.
                // Returning true tells the controller that the sending worked.
                sent.push_back(Encoder().Encode(message));
                return true;
            },
            shell, [this]() -> std::shared_ptr<IZuvivaGameScreen> { return shell->hasGame ? screen : nullptr; }});
        // The commands are bound to the controller, so it has to exist by now.
        RegisterMatchCommands(*commander, controller, rematchPopups);
    }

    void TearDown() override {
        // The controller goes first because it was given a reference to the commander, which is
        // destroyed next. The base fixture is taken down last.
        controller->DestroyImmediately();
        controller.reset();
        commander.reset();
        CommsFixture::TearDown();
    }

    // Puts a literal message through the real decoder and commander, then runs one frame so that
    // work waiting for it can go on. A text that does not decode fails the test and returns before
    // any command is executed.
    void Receive(std::string_view text) {
        auto message = BgMessages::FromString(text);
        ASSERT_TRUE(message) << text;
        commander->ExecuteCommand(*message);
        RunFrames(1);
    }

    /// Both players of an All Fives table with one spinner, the user first.
    static std::string StartOfAllFives() {
        // The player ids in the message are the fixture's own, 7 for the user and 8 for the
        // opponent, so a change to those constants must be made here too. The two literals join
        // into one message.
        return "G2{1001,{{7,0,Ann,IL,,5000,3,0,0,0,2,0},{8,1,Bot,XX,,9000,4,0,0,0,5,1}},400,100,20,60,2,{1,14},{1,1},"
               "200,{},1767225600000,0}";
    }

    GameModel& Game() { return *models->game; }

    // Shared with the controller, so a test can change or read the models the controller works on.
    std::shared_ptr<MatchModels> models = std::make_shared<MatchModels>();
    std::unique_ptr<BgCommander> commander = std::make_unique<BgCommander>();
    Presentations presentations;
    std::shared_ptr<TestScreen> screen;
    std::shared_ptr<TestShell> shell;
    std::shared_ptr<TestRematchPopups> rematchPopups = std::make_shared<TestRematchPopups>();
    std::shared_ptr<ZuvivaGameController> controller;
    // The encoded messages in the order in which the controller sent them.
    std::vector<std::string> sent;
};

} // namespace zuviva
