/*
 * Tests the match screen's flows by the order of the calls they make, with panels, board, hand and
 * scores replaced by fakes. The fakes write into one Journal, so a single list shows how calls to
 * different parts follow one another, and a call that returns a task is finished already unless
 * its name is held. A test fills the shared models or round data, starts a flow on the view, lets
 * time pass with Finish or Run, and then reads the journal. Later tests add a real pip picker
 * under a canvas.
 */
#include "zuviva/screen/ZuvivaGameView.h"

#include "engine/app/Application.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Selectable.h"
#include "tests/engine/anim/AnimFixture.h"
#include "zuviva/match/controller/MatchAddOns.h"
#include "zuviva/match/model/rules/Rules.h"
#include "zuviva/screen/tiles/RegisterTileViews.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

namespace zuviva {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

constexpr int USER = 11;
constexpr int OPPONENT = 22;

/// Writes every call into one journal; waits finish at once unless a test holds them by name.
class Journal {
public:
    // The call is noted before the hold is looked up, so a held step shows in the journal as begun
    // although its task is still open. Without a hold the task comes back completed and the flow
    // goes straight on.
    engine::Task<> Run(std::string name) {
        calls.push_back(name);
        if (auto held = holds.find(name); held != holds.end())
            return held->second.GetTask();
        engine::TaskCompletionSource<> done;
        done.SetResult();
        return done.GetTask();
    }
    void Note(std::string name) { calls.push_back(std::move(name)); }
    // The name must match the whole entry with its arguments, as in "pull opponent " plus the
    // tile's index, and the hold must be set before the call is made, since Run looks it up at
    // that moment. Holding a name twice keeps the first hold.
    void Hold(const std::string& name) { holds.emplace(name, engine::TaskCompletionSource<>{}); }
    // Finishes the waiting step and drops the hold, so a later call by that name completes at
    // once. Releasing a name that is not held throws from at().
    void Release(const std::string& name) {
        holds.at(name).SetResult();
        holds.erase(name);
    }
    bool Called(const std::string& name) const { return std::ranges::find(calls, name) != calls.end(); }
    // Gives the first call by that name. A name that was not called yields calls.size() and so
    // ranks after the whole journal; comparing the index with calls.size() tells whether the call
    // was made.
    std::ptrdiff_t IndexOf(const std::string& name) const { return std::ranges::find(calls, name) - calls.begin(); }

    std::vector<std::string> calls;
    std::map<std::string, engine::TaskCompletionSource<>> holds;
};

// A score object that records its animations instead of playing them. SetScoreText alone changes
// the number it holds; RoundScore just notes its target. Since the fly entry prints the held
// number, "winner_score.fly 25" proves which score was on show when the object set off.
class TestScore final : public IScoreText {
public:
    TestScore(Journal& journal, std::string name, int score, glm::vec3 position)
        : journal(journal), name(std::move(name)), score(score), position(position) {}
    bool IsAlive() const override { return alive; }
    glm::vec3 Position() const override { return position; }
    void SetScoreText(int value) override {
        score = value;
        journal.Note(name + ".text " + std::to_string(value));
    }
    engine::Task<> RoundScore(int rounded) override { return journal.Run(name + ".round " + std::to_string(rounded)); }
    engine::Task<> PlayOnZuvivaBonusReceived() override { return journal.Run(name + ".bonusReceived"); }
    // The object counts as gone from the moment the animation starts, not when its task ends, so a
    // flow held here already sees IsAlive() return false.
    engine::Task<> PlayOutAnimationAndDestroy() override {
        alive = false;
        return journal.Run(name + ".out");
    }
    engine::Task<> AnimateIndicatorScore(glm::vec3, bool toMainPlayer) override {
        return journal.Run(name + ".fly " + std::to_string(score) + (toMainPlayer ? " to user" : " to opponent"));
    }
    engine::Task<> CollideAt(glm::vec3, float, engine::Ease, engine::Ease) override {
        return journal.Run(name + ".collide");
    }
    void Destroy() override {
        alive = false;
        journal.Note(name + ".destroy");
    }

    Journal& journal;
    std::string name;
    int score;
    glm::vec3 position;
    bool alive = true;
};

// Both sides use the same class; the prefix, user or opponent, tells their entries apart. Calls
// that the view can wait on go through Run and can be held, while the others are just noted.
class TestPanel final : public IGamePanel {
public:
    TestPanel(Journal& journal, std::string side) : journal(journal), side(std::move(side)) {}
    void EnableTurnTimer(TurnTime) override { journal.Note(side + ".timerOn"); }
    engine::Task<> DisableTurnTimer(bool) override { return journal.Run(side + ".timerOff"); }
    engine::Task<> PlayOwnTurnAnimation(bool) override { return journal.Run(side + ".ownTurn"); }
    engine::Task<> PlayOtherTurnAnimation(bool) override { return journal.Run(side + ".otherTurn"); }
    engine::Task<> PlayBlockedAnimation() override { return journal.Run(side + ".blocked"); }
    engine::Task<> UpdateScore(bool) override { return journal.Run(side + ".updateScore"); }
    glm::vec3 ScorePosition() const override { return {}; }
    void OnRoundEnd() override { journal.Note(side + ".roundEnd"); }
    void PlayStartGame() override { journal.Note(side + ".startGame"); }
    engine::Task<> PlayEndGame() override { return journal.Run(side + ".endGame"); }
    engine::Task<> ShowTilesOnStartRound(bool) override { return journal.Run(side + ".deal"); }

    Journal& journal;
    std::string side;
};

// Takes the place of board, hand, boneyard, info bar and settings for the view. Entries carry the
// arguments the tests care about, and positions go to separate vectors, where they can be compared
// as numbers.
class TestParts final : public IGameScreenParts {
public:
    IGamePanel& MainPlayerPanel() override { return user; }
    IGamePanel& OpponentPanel() override { return opponent; }

    void InitializeBoard(bool resetCamera) override { j.Note(resetCamera ? "board.init reset" : "board.init"); }
    engine::Task<> ClearBoard(bool) override { return j.Run("board.clear"); }
    engine::Task<> CreateBoardFromTree(ZuvivaNodePtr) override { return j.Run("board.fromTree"); }
    void DisableHighlightsAndScoreIndicators() override { j.Note("highlights.off"); }
    std::optional<glm::vec3> BoardTileUiPosition(std::string_view index) const override {
        if (index == "missing")
            return std::nullopt;
        return glm::vec3{1, 2, 0};
    }

    void LockHand(bool locked) override { j.Note(locked ? "hand.lock" : "hand.unlock"); }
    void DisableAllHandTiles() override { j.Note("hand.disable"); }
    void EnableAllHandTiles() override { j.Note("hand.enable"); }
    void UpdateTilesAvailability() override { j.Note("hand.availability"); }
    void DropRaisedTile() override { j.Note("hand.dropRaised"); }
    void OnHandRoundEnd() override { j.Note("hand.roundEnd"); }
    // Kept as a flag and left out of the journal, so the exact call lists expected of StartTurn
    // hold no entry for it.
    void SetTurnTimeUp(bool up) override { timeUp = up; }
    engine::Task<> ShowHandOnGameStart() override { return j.Run("hand.show"); }
    engine::Task<> PlayHandEndGame() override { return j.Run("hand.endGame"); }

    bool HasBoneyard() const override { return hasBoneyard; }
    bool IsBoneyardOpen() const override { return false; }
    void MakeBoneyard(int count) override {
        hasBoneyard = true;
        j.Note("boneyard.make " + std::to_string(count));
    }
    void SetBoneyardCount(int count) override { j.Note("boneyard.count " + std::to_string(count)); }
    engine::Task<> CloseBoneyard() override { return j.Run("boneyard.close"); }
    engine::Task<> OpenBoneyard(std::vector<bool>, std::set<int>, bool isMainPlayer, bool) override {
        return j.Run(isMainPlayer ? "boneyard.open user" : "boneyard.open opponent");
    }
    engine::Task<> PlayBoneyardEndGame() override { return j.Run("boneyard.endGame"); }

    engine::Task<> ShowTitle(std::string_view name) override { return j.Run("title " + std::string(name)); }
    void UpdateRoundIndex(bool animate) override { j.Note(animate ? "info.round animated" : "info.round"); }
    void UpdateStarsMultiplier() override { j.Note("info.stars"); }
    void RelayoutHand() override { j.Note("hand.relayout"); }
    int OpponentHandCount() const override { return static_cast<int>(opponentHand.size()); }
    // Without an index it returns a point of -1 on each axis, which a test can tell from a real
    // slot, and leaves the row alone. Otherwise the position is copied before the entry is erased,
    // and the entries behind it move down: taking 1 from slots 0, 1, 2 leaves what was slot 2 at
    // index 1. An index outside the row throws from at().
    glm::vec3 TakeOpponentHandTile(std::optional<int> index) override {
        if (!index)
            return {-1, -1, -1};
        const auto position = opponentHand.at(static_cast<std::size_t>(*index));
        opponentHand.erase(opponentHand.begin() + *index);
        return position;
    }
    engine::Task<> PlayOpponentTileOntoBoard(ZuvivaNodePtr node, glm::vec3 from) override {
        opponentStarts.push_back(from);
        return j.Run("board.opponentTile " + node->Tile().UniqueIndex());
    }
    engine::Task<> GiveBoneyardTileToOpponentHand(int slot) override {
        return j.Run("boneyard.toOpponent " + std::to_string(slot));
    }
    engine::Task<> PlayInfoBarEndGame() override { return j.Run("info.endGame"); }
    engine::Ref<engine::Node> BannerSlot() const override { return {}; }
    void CloseSettings(bool lock) override { j.Note(lock ? "settings.lockAndClose" : "settings.close"); }
    void UnlockSettings() override { j.Note("settings.unlock"); }
    void LockSettingsInput() override { j.Note("settings.lock"); }
    engine::Task<> PlaySettingsEndGame() override { return j.Run("settings.endGame"); }
    void SetScreenInput(bool enabled) override { j.Note(enabled ? "input.on" : "input.off"); }
    void RestartEndGameCameraTween() override { j.Note("camera.endGame"); }
    void PlaySound(std::string_view sfx) override { j.Note("sound " + std::string(sfx)); }
    void PlayHaptic(std::string_view preset) override { j.Note("haptic " + std::string(preset)); }

    glm::vec3 UiViewportPoint(float height) const override { return {640, 720 * height, 0}; }
    float RowTileWidth() const override { return 40; }
    engine::Task<> PullOpponentTile(std::string tile, glm::vec3 from, glm::vec3 target, glm::vec3, glm::vec3) override {
        opponentTargets.push_back(target);
        opponentStarts.push_back(from);
        return j.Run("pull opponent " + tile);
    }
    engine::Task<> PullMainPlayerTiles(std::vector<glm::vec3> targets, glm::vec3, glm::vec3, int) override {
        userTargets = std::move(targets);
        return j.Run("pull user");
    }
    engine::Task<> CollideRow(bool isMainPlayer, glm::vec3) override {
        return j.Run(isMainPlayer ? "collide user" : "collide opponent");
    }
    // Keeps the part of the template's name after the last slash, so a path ending in
    // "/winner_score" gives entries that begin with "winner_score"; a name without a slash stays
    // whole, as npos + 1 is 0. The object is stored in scores too, so that a test can still ask
    // whether it is alive after the view has let go of it.
    engine::Task<std::shared_ptr<IScoreText>> InstantiateScore(std::string templateName, glm::vec3 position,
                                                               int score) override {
        const auto name = templateName.substr(templateName.rfind('/') + 1);
        j.Note("score " + name + " " + std::to_string(score));
        auto object = std::make_shared<TestScore>(j, name, score, position);
        scores.push_back(object);
        engine::TaskCompletionSource<std::shared_ptr<IScoreText>> done;
        done.SetResult(object);
        return done.GetTask();
    }
    engine::Task<> PlayBonus(int delta, glm::vec3, ZuvivaBonusView) override {
        return j.Run("bonus " + std::to_string(delta));
    }
    engine::Task<> TryShowInterstitialAd() override { return j.Run("advert"); }
    void StartEndGamePopupFlow() override { j.Note("endGamePopup"); }

    // Declared before the panels, which bind a reference to it in their initialisers, and so
    // destroyed after them.
    Journal j;
    TestPanel user{j, "user"};
    TestPanel opponent{j, "opponent"};
    bool hasBoneyard = false;
    bool timeUp = false;
    std::vector<glm::vec3> opponentTargets;
    std::vector<glm::vec3> userTargets;
    std::vector<glm::vec3> opponentStarts;
    /// Where each face-down tile of the opponent's row stands.
    std::vector<glm::vec3> opponentHand;
    std::vector<std::shared_ptr<TestScore>> scores;
};

/// A feature's add-on that notes each moment the screen hands it.
class TestAddOn final : public IMatchScreenAddOn {
public:
    // Uses the journal of the parts, so the add-on's moments can be ordered against the screen's
    // own calls.
    explicit TestAddOn(Journal& journal) : j(journal) {}
    // A null screen gets an entry of its own, so an expected "addOn.shown" also proves that the
    // add-on was handed the screen's places.
    void OnMatchShown(std::shared_ptr<IMatchScreenPlaces> screen, bool animate) override {
        j.Note(screen ? "addOn.shown" : "addOn.shown without a screen");
    }
    void OnMatchRebuilt(std::shared_ptr<IMatchScreenPlaces>) override { j.Note("addOn.rebuilt"); }
    engine::Task<> OnTileLaid(std::shared_ptr<IMatchScreenPlaces>, std::string uniqueIndex) override {
        return j.Run("addOn.laid " + uniqueIndex);
    }
    Journal& j;
};

class ZuvivaGameViewTest : public engine::testing::AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        node = engine::Node::Create("Gameplay");
        view = node->AddComponent<ZuvivaGameView>();
        models->player->SetUserId(USER);
        view->SetModels(models);
        view->SetParts(parts);
        auto addOns = std::make_shared<MatchAddOns>();
        addOns->Add(std::make_shared<TestAddOn>(parts->j));
        view->SetAddOns(addOns);
    }
    // A test may have destroyed the node to imitate a rebuilt screen; the reference then tests
    // false and there is nothing left to destroy.
    void TearDown() override {
        view.Reset();
        if (node)
            node->Destroy();
        node.Reset();
        AnimTest::TearDown();
    }

    // Builds the server's account of a round. The user's data is at index 0 and the opponent's at
    // 1, which tests rely on when they add a bonus or a rounding. The points go to the winner's
    // entry, and a winner other than USER counts as the opponent: with OPPONENT and 15,
    // PlayersData[1].DeltaPoints is 15.
    static std::shared_ptr<EndRoundData> Round(EndRoundType type, EndRoundScoringType scoring, std::int64_t winner,
                                               std::vector<std::string> userTiles,
                                               std::vector<std::string> opponentTiles, int winnerScore) {
        auto data = std::make_shared<EndRoundData>();
        data->EndRoundType = type;
        data->EndRoundScoringType = scoring;
        data->WinningPlayerId = winner;
        data->MainPlayerId = USER;
        data->PlayersData.push_back({.PlayerId = USER, .RemainingTiles = std::move(userTiles)});
        data->PlayersData.push_back({.PlayerId = OPPONENT, .RemainingTiles = std::move(opponentTiles)});
        (winner == USER ? data->PlayersData[0] : data->PlayersData[1]).DeltaPoints = winnerScore;
        return data;
    }

    // The flow has started by the time it is passed in; this lets the given seconds go by and then
    // requires it to be done. A flow that waits for longer, as with the advert, needs Run with its
    // own times instead.
    template <typename T>
    T Finish(engine::Task<T> task, double seconds = 5) {
        Run(seconds);
        EXPECT_TRUE(task.IsDone()) << "the flow did not finish";
        return task.Get();
    }

    // Models and parts are separate from the node, so a second view built on a new node gets the
    // same ones, which is how a reconnection is played out here.
    std::shared_ptr<MatchModels> models = std::make_shared<MatchModels>();
    std::shared_ptr<TestParts> parts = std::make_shared<TestParts>();
    engine::Ref<engine::Node> node;
    engine::Ref<ZuvivaGameView> view;
};

TEST_F(ZuvivaGameViewTest, RoundTilesScoreTheirPipsAndAJokerFifteen) {
    const std::vector<std::string> sixSixAndOneTwo{ZuvivaTile(6, 6).UniqueIndex(), ZuvivaTile(1, 2).UniqueIndex()};
    // 6|6 gives 12 and 1|2 gives 3. Below, 0|1 gives 1 and two jokers give 15 apiece: 1 + 15 + 15
    // = 31, whether or not digits stand before the J.
    EXPECT_EQ(RemainingTilesScore(sixSixAndOneTwo), 15);
    const std::vector<std::string> withJoker{ZuvivaTile(0, 1).UniqueIndex(), "J1", "17J1"};
    EXPECT_EQ(RemainingTilesScore(withJoker), 31);
    EXPECT_EQ(RemainingTileScore("garbage"), 0) << "an unknown index from the server counts nothing";
}

TEST_F(ZuvivaGameViewTest, RowIsCentredAndSpacedLeftToRightInTileWidths) {
    // The spacing is a share of the tile's width added to it: 40 * (1 + 0.25) = 50 from centre to
    // centre. Three tiles about x = 100 stand at 50, 100 and 150. With the default spacing of half
    // a tile, width 60 gives 60 * 1.5 = 90.
    const auto one = LayOutRemainingTilesRow(1, {100, 50, 3}, 40, 0.25F);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], glm::vec3(100, 50, 3));
    const auto three = LayOutRemainingTilesRow(3, {100, 50, 3}, 40, 0.25F);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].x, 50);
    EXPECT_EQ(three[1].x, 100);
    EXPECT_EQ(three[2].x, 150);
    // By default neighbours stand half a tile apart, whatever size the tiles are drawn at.
    const auto spread = LayOutRemainingTilesRow(2, {}, 60, EndRoundAnimationSettings{}.SpacingBetweenTiles);
    EXPECT_EQ(spread[1].x - spread[0].x, 90);
    EXPECT_TRUE(LayOutRemainingTilesRow(0, {}, 40, 10).empty());
}

TEST_F(ZuvivaGameViewTest, ClearBoardDelayCountsWholeSecondsOnly) {
    EndRoundAnimationSettings settings;
    // The fraction is cut off, not rounded: 1.9 seconds becomes 1000 milliseconds and 0.5 becomes
    // no delay.
    for (const auto& [delay, milliseconds] : {std::pair{1.9F, 1000}, {0.5F, 0}, {2.0F, 2000}}) {
        settings._clearBoardDelay = delay;
        EXPECT_EQ(settings.ClearBoardDelayMilliseconds(), milliseconds) << delay;
    }
}

TEST_F(ZuvivaGameViewTest, OutOfHandLayoutTakesTheEntryForTheRowsSize) {
    EndRoundAnimationSettings settings;
    settings.SpacingBetweenTiles = 10;
    settings.TilesTargetScale = glm::vec3{1};
    settings.DiffDetailsByNumberOfTiles = {
        {.NumberOfTiles = 7, .DiffDetails = {.Scale = 0.25F, .Rotation = 15, .SpacingDiff = 4}}};
    // The entry's numbers are taken off the base settings: 10 - 4 = 6 for spacing and 1 - 0.25 =
    // 0.75 for scale, with the rotation about y. A row of three has no entry and keeps the base
    // values.
    EXPECT_EQ(settings.GetOutOfHandSpacingByNumberOfTiles(7), 6);
    EXPECT_EQ(settings.GetOutOfHandScaleByNumberOfTiles(7), glm::vec3(0.75F));
    EXPECT_EQ(settings.GetOutOfHandRotationByNumberOfTiles(7), glm::vec3(0, 15, 0));
    EXPECT_EQ(settings.GetOutOfHandSpacingByNumberOfTiles(3), 10);
    EXPECT_EQ(settings.GetOutOfHandScaleByNumberOfTiles(3), glm::vec3(1));
}

TEST_F(ZuvivaGameViewTest, BlockedRoundCollidesBothRowsIntoTheServersScoreAndFliesItToTheWinner) {
    // The user's row is worth 1 and the opponent's 12 + 3 = 15, and the server's difference is 14.
    // Both rows get a score first; they then collide, and a third score object carries the
    // server's number.
    auto data =
        Round(EndRoundType::BlockedGame, EndRoundScoringType::PIP_SUM_DIFF, USER, {ZuvivaTile(0, 1).UniqueIndex()},
              {ZuvivaTile(6, 6).UniqueIndex(), ZuvivaTile(1, 2).UniqueIndex()}, 14);
    Finish(view->EndRound(data));
    const auto& calls = parts->j.calls;
    EXPECT_THAT(calls, Contains("sound Round_Blocked"));
    EXPECT_LT(parts->j.IndexOf("title BoardBlocked"), parts->j.IndexOf("board.clear"));
    EXPECT_LT(parts->j.IndexOf("board.clear"), parts->j.IndexOf("pull opponent " + ZuvivaTile(1, 2).UniqueIndex()));
    EXPECT_EQ(parts->opponentTargets.size(), 2u);
    EXPECT_EQ(parts->userTargets.size(), 1u);
    // The loser's row wears the winner's look.
    EXPECT_THAT(calls, Contains("score winner_score 15"));
    EXPECT_THAT(calls, Contains("score loser_score 1"));
    EXPECT_THAT(calls, Contains("title RoundWon"));
    EXPECT_THAT(calls, Contains("haptic LightImpact"));
    EXPECT_THAT(calls, Contains("score winner_score 14")) << "the final score is the server's";
    EXPECT_THAT(calls, Contains("winner_score.fly 14 to user"));
    EXPECT_LT(parts->j.IndexOf("winner_score.fly 14 to user"), parts->j.IndexOf("user.updateScore"));
    EXPECT_EQ(calls.back(), "hand.unlock");
    for (const auto& score : parts->scores)
        EXPECT_FALSE(score->alive) << score->name << " stays on screen";
}

TEST_F(ZuvivaGameViewTest, DominoWinKeepsTheLosersRowRoundsItAndAddsTheBonus) {
    models->game->Variant = ZuvivaGameVariant::AllFives;
    // The opponent went out, so the user's row of 12 + 1 = 13 is what is scored: it is rounded to
    // 15, gains the bonus of 10 and flies as 25.
    auto data = Round(EndRoundType::Zuviva, EndRoundScoringType::PIP_SUM_DIFF, OPPONENT,
                      {ZuvivaTile(6, 6).UniqueIndex(), ZuvivaTile(0, 1).UniqueIndex()}, {}, 15);
    data->PlayersData[1].ScoreRoundData = {.ScoreType = ScoreRoundingType::ROUND, .RoundedScore = 15};
    data->PlayersData[1].BonusData = EndRoundData::BonusData{.BonusDelta = 10, .ScoreAfterBonus = 25};
    Finish(view->EndRound(data));
    const auto& calls = parts->j.calls;
    EXPECT_TRUE(parts->opponentTargets.empty()) << "the player who went out has no row";
    EXPECT_THAT(calls, Contains("score winner_score 13"));
    EXPECT_THAT(calls, Contains("title RoundLost"));
    EXPECT_THAT(calls, Not(Contains("haptic LightImpact")));
    const auto round = parts->j.IndexOf("winner_score.round 15");
    const auto bonus = parts->j.IndexOf("bonus 10");
    const auto fly = parts->j.IndexOf("winner_score.fly 25 to opponent");
    EXPECT_LT(round, bonus);
    EXPECT_LT(bonus, fly);
    // A missing call would have the index calls.size(); this last check, with the two before it,
    // proves that rounding, bonus and flight were all made, and in this order.
    EXPECT_LT(fly, static_cast<std::ptrdiff_t>(calls.size()));
    EXPECT_THAT(calls, Contains("haptic MediumImpact"));
}

TEST_F(ZuvivaGameViewTest, LoserPipSumKeepsTheLosersRowAndDropsTheOther) {
    // Here the loser's pips alone count: 3 + 4 = 7. The winner's row, worth 1, is shown and then
    // taken out, and the loser's own score object flies, so two objects are made and not the third
    // of a pip difference.
    auto data = Round(EndRoundType::BlockedGame, EndRoundScoringType::LOSER_PIP_SUM, USER,
                      {ZuvivaTile(0, 1).UniqueIndex()}, {ZuvivaTile(3, 4).UniqueIndex()}, 7);
    Finish(view->EndRound(data));
    EXPECT_THAT(parts->j.calls, Contains("loser_score.out"));
    EXPECT_THAT(parts->j.calls, Contains("winner_score.fly 7 to user"));
    EXPECT_EQ(parts->scores.size(), 2u) << "no combined score is made";
}

TEST_F(ZuvivaGameViewTest, RoundWithNothingToCountStillUpdatesTheWinnerAndUnlocksTheHand) {
    // The loser's row is empty under the loser's pip sum: there is no score object to round or fly.
    auto data =
        Round(EndRoundType::Zuviva, EndRoundScoringType::LOSER_PIP_SUM, USER, {ZuvivaTile(0, 1).UniqueIndex()}, {}, 0);
    // The bonus is there in the data, but without a score object to add it to, its animation is
    // left out; the winner's panel must still be updated.
    data->PlayersData[0].BonusData = EndRoundData::BonusData{.BonusDelta = 10, .ScoreAfterBonus = 10};
    Finish(view->EndRound(data));
    EXPECT_THAT(parts->j.calls, Contains("user.updateScore"));
    EXPECT_THAT(parts->j.calls, Not(Contains("bonus 10")));
    EXPECT_EQ(parts->j.calls.back(), "hand.unlock");
    EXPECT_TRUE(errors.empty());
}

TEST_F(ZuvivaGameViewTest, DominoWithoutBonusDataReportsItAndGoesOn) {
    auto data =
        Round(EndRoundType::Zuviva, EndRoundScoringType::PIP_SUM_DIFF, USER, {}, {ZuvivaTile(1, 1).UniqueIndex()}, 2);
    // The score of 1 + 1 = 2 still flies: the missing bonus is logged, and the round's end must
    // not stall on it.
    Finish(view->EndRound(data));
    EXPECT_THAT(errors, Contains(::testing::HasSubstr("No bonus for Zuviva winning")));
    EXPECT_THAT(parts->j.calls, Contains("winner_score.fly 2 to user"));
}

// A reconnection rebuilds the match screen while the old one still shows the round's end: the old screen's flow
// ends there, cancelled and with nothing reported, and touches none of what the new screen now holds.
TEST_F(ZuvivaGameViewTest, ARoundEndLeftByARebuiltScreenEndsQuietlyAtTheStepItWasOn) {
    const auto tile = ZuvivaTile(6, 6).UniqueIndex();
    // Each step the round's end waits on, and the one it would take next.
    const std::pair<std::string, std::string> steps[] = {
        {"title BoardBlocked", "board.clear"},
        {"board.clear", "pull opponent " + tile},
        {"pull opponent " + tile, "score winner_score 12"},
        {"collide user", "winner_score.fly 12 to user"},
    };
    // The pairs follow the flow from title to collision. In each pass the flow is stopped at the
    // held step, its screen is destroyed there, and the step is then finished, so that what runs
    // next can be seen. The next call must not appear.
    for (const auto& [held, next] : steps) {
        SCOPED_TRACE(held);
        if (!node) {
            node = engine::Node::Create("Gameplay");
            view = node->AddComponent<ZuvivaGameView>();
            view->SetModels(models);
            view->SetParts(parts);
            view->SetAddOns(std::make_shared<MatchAddOns>());
        }
        // Called() searches the whole journal, so entries of the pass before would spoil the
        // checks below.
        parts->j.calls.clear();
        parts->j.Hold(held);
        auto flow = view->EndRound(Round(EndRoundType::BlockedGame, EndRoundScoringType::PIP_SUM_DIFF, USER,
                                         {ZuvivaTile(0, 1).UniqueIndex()}, {tile}, 12));
        Run(1);
        ASSERT_TRUE(parts->j.Called(held));
        ASSERT_FALSE(flow.IsDone());
        node->Destroy();
        Run(0.1);
        // Finishing the step after the node has gone is what would wake the old flow; it has to
        // notice the loss and end as cancelled instead of touching the shared parts.
        parts->j.Release(held);
        Run(5);
        EXPECT_TRUE(flow.IsCanceled());
        EXPECT_FALSE(parts->j.Called(next));
        EXPECT_FALSE(parts->j.Called("hand.unlock"));
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

TEST_F(ZuvivaGameViewTest, MidGameScoreShowsOnlyWhereTheVariantScores) {
    const auto node = std::make_shared<RootZuvivaNode>(ZuvivaTile(5, 5));
    struct Case {
        ZuvivaGameVariant variant;
        int divider;
        int score;
        bool shown;
    };
    // A score shows when the variant scores during play and the score is a multiple of the
    // divider: 10 by 5 shows, 7 does not. A divider of -1 lets 7 through, a divider of 0 holds
    // back even a 10, and Block does not show a 10 by 5.
    for (const auto& c :
         {Case{ZuvivaGameVariant::Block, 5, 10, false}, Case{ZuvivaGameVariant::AllFives, 5, 10, true},
          Case{ZuvivaGameVariant::AllFives, 5, 7, false}, Case{ZuvivaGameVariant::AllFives, -1, 7, true},
          Case{ZuvivaGameVariant::AllFives, 0, 10, false}}) {
        parts->j.calls.clear();
        models->game->Variant = c.variant;
        models->game->VariantScoreDivider = c.divider;
        Finish(view->HandleMidGameScore(c.score, true, node));
        EXPECT_EQ(parts->j.Called("mid_game_score.fly " + std::to_string(c.score) + " to user"), c.shown)
            << c.divider << " " << c.score;
        EXPECT_EQ(parts->j.Called("user.updateScore"), c.shown);
    }
}

TEST_F(ZuvivaGameViewTest, TurnsLockAndUnlockTheHandAndRunOneTimer) {
    Finish(view->StartTurn(true, ZuvivaTurnType::Put, true, {}));
    // On the user's turn the hand opens last, once timers, animations and the tiles' availability
    // are done. On the opponent's turn it is the other way round: the hand is shut before anything
    // else happens.
    EXPECT_THAT(parts->j.calls, ElementsAre("user.timerOn", "opponent.timerOff", "user.ownTurn", "opponent.otherTurn",
                                            "hand.availability", "hand.unlock"));
    parts->j.calls.clear();
    Finish(view->StartTurn(false, ZuvivaTurnType::Put, true, {}));
    EXPECT_THAT(parts->j.calls, ElementsAre("hand.disable", "hand.lock", "opponent.timerOn", "user.timerOff",
                                            "opponent.ownTurn", "user.otherTurn"));
    parts->j.calls.clear();
    Finish(view->StartTurn(true, ZuvivaTurnType::Boneyard, true, {}));
    EXPECT_THAT(parts->j.calls, Not(Contains("hand.unlock"))) << "the boneyard opens on its own message";
    parts->j.calls.clear();
    parts->hasBoneyard = true;
    Finish(view->StartTurn(true, ZuvivaTurnType::Pass, true, {}));
    EXPECT_THAT(parts->j.calls, Not(Contains("user.timerOn")));
    EXPECT_THAT(parts->j.calls, Contains("boneyard.close"));
    EXPECT_EQ(parts->j.calls.back(), "user.blocked");
    parts->j.calls.clear();
    // A turn type outside the cases handled above makes the view do nothing, not even stop a
    // timer.
    Finish(view->StartTurn(true, static_cast<ZuvivaTurnType>(9), true, {}));
    EXPECT_TRUE(parts->j.calls.empty());
}

TEST_F(ZuvivaGameViewTest, EndGameTitlesTellEachSideHowItEnded) {
    using T = GameEndType;
    // The flag says whether the user won, so the same ending reads as the opponent's failure for
    // the winner and as the user's own for the loser. A normal end has no title.
    EXPECT_EQ(ZuvivaGameView::EndGameTitle(T::GlobalTimerReachedOut, true), "OpponentOutOfTime");
    EXPECT_EQ(ZuvivaGameView::EndGameTitle(T::GlobalTimerReachedOut, false), "OutOfTime");
    EXPECT_EQ(ZuvivaGameView::EndGameTitle(T::Forfeit, true), "OpponentResigned");
    EXPECT_EQ(ZuvivaGameView::EndGameTitle(T::Forfeit, false), "GameResigned");
    EXPECT_EQ(ZuvivaGameView::EndGameTitle(T::TargetReachedOutBeforeEndRound, false), "TargetReached");
    EXPECT_EQ(ZuvivaGameView::EndGameTitle(T::Normal, true), std::nullopt);
}

TEST_F(ZuvivaGameViewTest, EndGameShutsTheScreenAndShowsThePopupEvenWhenTheAdvertNeverEnds) {
    parts->j.Hold("advert");
    auto data = std::make_shared<EndGameData>();
    data->Type = GameEndType::Forfeit;
    data->WinningPlayerId = OPPONENT;
    data->MainPlayerId = USER;
    auto flow = view->EndGame(data);
    // After 30 seconds the advert still holds the flow back; 31 seconds later the view has stopped
    // waiting and shown the popup. The limit thus lies within that second stretch, and a longer
    // one would fail here.
    Run(30);
    EXPECT_FALSE(parts->j.Called("endGamePopup"));
    EXPECT_THAT(parts->j.calls, Contains("input.off"));
    EXPECT_THAT(parts->j.calls, Contains("settings.lockAndClose"));
    EXPECT_THAT(parts->j.calls, Contains("title GameResigned"));
    EXPECT_LT(parts->j.IndexOf("info.endGame"), parts->j.IndexOf("camera.endGame"));
    Run(31);
    EXPECT_TRUE(flow.IsDone());
    EXPECT_TRUE(parts->j.Called("endGamePopup"));
    parts->j.Release("advert");
}

TEST_F(ZuvivaGameViewTest, OpponentTileRisesFromItsSlotOrTheLastOneWhenTheIndexIsOutside) {
    const auto node = std::make_shared<RootZuvivaNode>(ZuvivaTile(2, 3));
    struct Case {
        int handIndex;
        std::size_t row;
        glm::vec3 start;
        bool logged;
    };
    // With three tiles in the row, 1 is taken as it stands, while 7 and -1 fall back to the last
    // slot, 2, and are logged. An empty row has no last slot: the part is asked without an index
    // and returns its point of -1s, and the move is still played.
    for (const auto& c : {Case{1, 3, {1, 0, 0}, false}, Case{7, 3, {2, 0, 0}, true}, Case{-1, 3, {2, 0, 0}, true},
                          Case{0, 0, {-1, -1, -1}, true}}) {
        errors.clear();
        parts->opponentStarts.clear();
        parts->opponentHand.clear();
        for (std::size_t i = 0; i < c.row; ++i)
            parts->opponentHand.emplace_back(static_cast<float>(i), 0, 0);
        Finish(view->AddOpponentTileToBoard(c.handIndex, node));
        EXPECT_TRUE(parts->j.Called("board.opponentTile " + node->Tile().UniqueIndex())) << "the move is played";
        ASSERT_EQ(parts->opponentStarts.size(), 1u);
        EXPECT_EQ(parts->opponentStarts[0], c.start) << c.handIndex;
        EXPECT_EQ(!errors.empty(), c.logged) << c.handIndex;
        EXPECT_EQ(parts->opponentHand.size(), c.row == 0 ? 0 : c.row - 1);
    }
}

TEST_F(ZuvivaGameViewTest, OpponentTilesBeyondTheFaceDownRowRiseFromTheRowsMiddle) {
    // One face-down tile for two to be shown: the first rises from its slot at {5, 5, 5}, which
    // empties the row, and the second starts at the viewport point for the row's height.
    parts->opponentHand = {{5, 5, 5}};
    auto data = Round(EndRoundType::BlockedGame, EndRoundScoringType::PIP_SUM_DIFF, USER, {},
                      {ZuvivaTile(1, 1).UniqueIndex(), ZuvivaTile(2, 2).UniqueIndex()}, 6);
    Finish(view->EndRound(data));
    ASSERT_EQ(parts->opponentStarts.size(), 2u);
    EXPECT_EQ(parts->opponentStarts[0], glm::vec3(5, 5, 5));
    const auto middle = parts->UiViewportPoint(view->EndRoundSettings().OpponentTilesDestinationScreenHeightPercentage);
    EXPECT_EQ(parts->opponentStarts[1], middle);
    EXPECT_LT(parts->opponentTargets[0].x, parts->opponentTargets[1].x);
    EXPECT_EQ(parts->j.calls.back(), "hand.unlock");
}

TEST_F(ZuvivaGameViewTest, OpponentDrawClosesTheBoneyardOnlyForAPlayableTile) {
    Finish(view->GiveBoneyardTileToOpponent(3, false));
    // A tile that does not fit leaves the boneyard open for the next draw; a fitting one closes
    // it, but after the tile has been handed over.
    EXPECT_THAT(parts->j.calls, ElementsAre("boneyard.toOpponent 3"));
    parts->j.calls.clear();
    Finish(view->GiveBoneyardTileToOpponent(4, true));
    EXPECT_THAT(parts->j.calls, ElementsAre("boneyard.toOpponent 4", "boneyard.close"));
}

TEST_F(ZuvivaGameViewTest, ReconnectionRebuildsAtOnceAndReopensAPendingDraw) {
    models->game->BoneyardSettings = {.HasBoneyard = true, .InitialTilesCount = 14};
    std::shared_ptr<OpenBoneyardCommandData> reopened;
    // Catches what the view would hand to the match, so the test can check the command itself. The
    // returned task is completed, so a wait on it ends at once.
    view->openBoneyardThroughMatch = [&reopened](std::shared_ptr<OpenBoneyardCommandData> data) {
        reopened = data;
        engine::TaskCompletionSource<> done;
        done.SetResult();
        return done.GetTask();
    };
    auto data = std::make_shared<ReconnectGameData>();
    data->ActivePlayerId = USER;
    data->TurnType = ZuvivaTurnType::Boneyard;
    // The boneyard is built with its initial 14 tiles and then corrected: three of the four
    // entries are true, so the count shown is 3. The reopened command still gets the full list of
    // four, taken place included.
    data->BoneyardTiles = std::vector<bool>{true, false, true, true};
    data->GivenBoneyardTile = "12";
    data->GivenBoneyardTileMarks = {0};
    Finish(view->ReconnectToGame(data));
    const auto& calls = parts->j.calls;
    EXPECT_THAT(calls, Contains("boneyard.make 14"));
    EXPECT_THAT(calls, Contains("boneyard.count 3"));
    EXPECT_THAT(calls, Contains("board.init")) << "the camera keeps its place";
    EXPECT_THAT(calls, Contains("board.fromTree"));
    EXPECT_THAT(calls, Not(Contains("hand.show"))) << "no opening";
    EXPECT_THAT(calls, Contains("user.timerOn"));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GivenTileIndex, "12");
    EXPECT_EQ(reopened->GivenTileMarks, std::vector<int>{0}) << "the drawn tile keeps its marks";
    EXPECT_THAT(calls, Contains("addOn.rebuilt"));
    EXPECT_FALSE(reopened->Animate);
    EXPECT_EQ(reopened->BoneyardTiles.size(), 4u);
}

TEST_F(ZuvivaGameViewTest, MatchStartMakesTheBoneyardOnlyWhereTheGameDrawsAndARematchSkipsTheOpening) {
    Finish(view->StartGame(true));
    // No boneyard settings were given, so nothing is made. In the second start the boneyard comes
    // before the add-on is told of the screen, and without animation the two panels' openings and
    // the hand's are skipped; the settings unlock last both times.
    EXPECT_THAT(parts->j.calls,
                ElementsAre("addOn.shown", "user.startGame", "opponent.startGame", "hand.show", "settings.unlock"));
    parts->j.calls.clear();
    models->game->BoneyardSettings = {.HasBoneyard = true, .InitialTilesCount = 14};
    Finish(view->StartGame(false));
    EXPECT_THAT(parts->j.calls, ElementsAre("boneyard.make 14", "addOn.shown", "settings.unlock"));
}

TEST_F(ZuvivaGameViewTest, RoundStartDealsBothHandsAndNamesWhoBegins) {
    models->game->StartingPlayerId = OPPONENT;
    Finish(view->StartRound());
    // The hand is locked before the new tiles are dealt, and the title for who begins waits until
    // both hands are there. The title names the opponent because StartingPlayerId is OPPONENT.
    EXPECT_THAT(parts->j.calls, ElementsAre("info.round animated", "hand.lock", "board.init reset", "opponent.deal",
                                            "user.deal", "title OpponentTurn"));
}

TEST_F(ZuvivaGameViewTest, ALaidTileGoesToTheAddOnsBeforeTheMoveGoesOn) {
    const auto node = Rules::MakeRootNode(ZuvivaTile(3, 4), ZuvivaGameVariant::Block);
    Finish(view->OnTileLaid(node));
    EXPECT_THAT(parts->j.calls, ElementsAre("addOn.laid " + node->Tile().UniqueIndex()));
    parts->j.calls.clear();
    Finish(view->OnTileLaid(nullptr));
    EXPECT_TRUE(parts->j.calls.empty()) << "no tile, no flight";
}

// Serves a single template from memory: a picker with an approve and a cancel button and pips 0
// and 5. Node names carry the pip's value, so "Pip5" and "Badge5" can be found by name. Other
// paths read as nullopt.
class OnePicker final : public engine::ContentSource {
public:
    std::optional<std::string> Read(std::string_view path) const override {
        if (path != "test/pips.xml")
            return std::nullopt;
        std::string pips;
        for (const int pip : {0, 5})
            pips += fmt::format(R"(<Node name="Pip{0}" size="84 84"><Button onClick="OnPipPressed" transition="none"/>
  <PipSelectionSinglePipView _pipValue="{0}" _scoreBadge="#Badge{0}"/><Node name="Badge{0}" size="40 30"/></Node>)",
                                pip);
        return fmt::format(R"(<Node name="Picker" size="600 300">
  <PipSelectionView _approveBttn="#Approve" _cancelBttn="#Cancel"/>{}
  <Node name="Approve" size="200 80"><Button onClick="OnApprove" transition="none"/></Node>
  <Node name="Cancel" size="200 80"><Button onClick="OnCancel" transition="none"/></Node>
</Node>)",
                           pips);
    }
    std::vector<std::string> List() const override { return {"test/pips.xml"}; }
    std::string Label() const override { return "test"; }
};

/// The screen with a real pip picker under a canvas.
class ZuvivaGameViewPickerTest : public ZuvivaGameViewTest {
protected:
    // The view has to exist before the picker can be handed to it, and the component types are
    // registered before the template that names them is instantiated. One frame runs before the
    // view gets the picker.
    void SetUp() override {
        ZuvivaGameViewTest::SetUp();
        engine::RegisterEngine();
        RegisterTileViews();
        auto ui = std::make_shared<engine::ui::Ui>();
        ui->SetScreenSize({1280, 720});
        engine::Services::Install(ui);
        canvas = engine::Node::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        library.AddSource(std::make_shared<OnePicker>());
        picker = library.Instantiate("test/pips", canvas)->GetComponent<PipSelectionView>();
        RunFrames(1);
        view->SetPipSelectionView(picker);
    }
    // The picker and canvas go before the base class takes down the view. Installed services
    // outlive the test, so a fresh Ui replaces the one that was given this fixture's screen size.
    void TearDown() override {
        picker.Reset();
        canvas->Destroy();
        canvas.Reset();
        ZuvivaGameViewTest::TearDown();
        engine::Services::Install(std::make_shared<engine::ui::Ui>());
    }
    void Press(std::string_view name) {
        picker->GetNode()->FindDescendant(name)->GetComponent<engine::ui::Button>()->Press();
    }
    /// Counts the joker plays cancelled, each of which gives its joker back to the hand at once.
    void CountJokersGivenBack() {
        view->cancelJokerPlay = [this]() -> engine::Task<> {
            ++jokersGivenBack;
            engine::TaskCompletionSource<> done;
            done.SetResult();
            return done.GetTask();
        };
    }

    engine::TemplateLibrary library;
    engine::Ref<engine::Node> canvas;
    engine::Ref<PipSelectionView> picker;
    int jokersGivenBack = 0;
};

TEST_F(ZuvivaGameViewPickerTest, PickerKeepsTheSettingsShutAndReportsTheApprovedScore) {
    models->game->Variant = ZuvivaGameVariant::Block;
    std::vector<int> approved;
    PipSelectionViewData data;
    data.OnPipSelected = [](int) {};
    data.OnPipSelectionApproved = [&approved](int score, glm::vec3) { approved.push_back(score); };
    data.PlayOutAnimationOnApprove = true;
    view->OpenPipSelectionView(std::move(data));
    EXPECT_TRUE(picker->IsOpen());
    EXPECT_EQ(parts->j.calls.back(), "settings.lock");
    // Pip 5 is worth 10 here, and approval reports that score, not the pip: the list must hold 10.
    picker->SetScoreForPip(5, 10, true);
    Press("Pip5");
    Press("Approve");
    RunFrames(30);
    EXPECT_THAT(approved, ElementsAre(10));
    EXPECT_EQ(parts->j.calls.back(), "settings.unlock");
    EXPECT_FALSE(picker->IsOpen());
}

TEST_F(ZuvivaGameViewPickerTest, CancelUnlocksTheSettingsAndRunsTheCancelFlow) {
    int cancelled = 0;
    PipSelectionViewData data;
    data.OnPipSelectionCancel = [&cancelled]() -> engine::Task<> {
        ++cancelled;
        engine::TaskCompletionSource<> done;
        done.SetResult();
        return done.GetTask();
    };
    view->OpenPipSelectionView(std::move(data));
    Press("Cancel");
    RunFrames(30);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(parts->j.calls.back(), "settings.unlock");
}

TEST_F(ZuvivaGameViewPickerTest, RoundEndClosesAnOpenPickerAndGivesTheJokerBack) {
    CountJokersGivenBack();
    auto data = Round(EndRoundType::Forfeit, EndRoundScoringType::PIP_SUM_DIFF, OPPONENT, {}, {}, 0);
    // The same round data is used twice: first with the picker closed, to show that the count
    // comes from the open picker and not from the round's end as such.
    Finish(view->EndRound(data));
    EXPECT_EQ(jokersGivenBack, 0) << "a closed picker has nothing to give back";
    view->OpenPipSelectionView({});
    Finish(view->EndRound(data));
    EXPECT_EQ(jokersGivenBack, 1);
    EXPECT_FALSE(picker->IsOpen());
}

// The match ends while the joker's picker closes, and a reconnection rebuilds the screen meanwhile: the old screen's
// ending stops there, and leaves the new screen taking taps, with no popup of its own.
TEST_F(ZuvivaGameViewPickerTest, AMatchEndLeftByARebuiltScreenLeavesTheNewScreenTakingTaps) {
    engine::TaskCompletionSource<> givenBack;
    // The task stays open until givenBack is set, which stops the match's end at the picker,
    // before it has switched the screen's input off.
    view->cancelJokerPlay = [&givenBack] { return givenBack.GetTask(); };
    view->OpenPipSelectionView({});
    auto data = std::make_shared<EndGameData>();
    data->Type = GameEndType::Forfeit;
    data->WinningPlayerId = OPPONENT;
    data->MainPlayerId = USER;
    auto flow = view->EndGame(data);
    Run(1);
    ASSERT_FALSE(flow.IsDone());
    node->Destroy();
    Run(0.1);
    // The old flow is woken here; were it to go on, it would switch off input that the new screen
    // shares.
    givenBack.SetResult();
    Run(5);
    EXPECT_TRUE(flow.IsCanceled());
    EXPECT_FALSE(parts->j.Called("input.off"));
    EXPECT_FALSE(parts->j.Called("endGamePopup"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ZuvivaGameViewPickerTest, TimeUpLocksTheHandUntilTheNextTurnAndClosesAnOpenPickerWithItsJoker) {
    CountJokersGivenBack();
    parts->hasBoneyard = true;
    view->OpenPipSelectionView({});
    parts->j.calls.clear();
    Finish(view->TimeUpSequence());
    EXPECT_TRUE(parts->timeUp);
    EXPECT_EQ(jokersGivenBack, 1) << "the joker goes back to the hand and nothing is sent";
    EXPECT_FALSE(picker->IsOpen());
    for (const char* step :
         {"highlights.off", "hand.dropRaised", "boneyard.close", "user.timerOff", "opponent.timerOff"})
        EXPECT_THAT(parts->j.calls, Contains(step));
    // The next turn lifts the time-up lock, so the flag does not last past the turn that ran out.
    Finish(view->StartTurn(true, ZuvivaTurnType::Put, false, {}));
    EXPECT_FALSE(parts->timeUp);
}

} // namespace
} // namespace zuviva
