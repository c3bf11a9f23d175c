#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "zuviva/match/model/rules/TurnTime.h"
#include "zuviva/screen/hud/players/TurnTimersView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Animator;
} // namespace engine

namespace zuviva {

/// Who a panel shows, as the player and opponent models have it when the match starts.
struct PlayerPanelData {
    std::string nickname;
    int level = 0;
    std::int64_t balance = 0;
    /// The avatar's sprite key; empty keeps the template's.
    std::string avatarSprite;
    /// Two letters; empty or unknown shows the unknown-country flag.
    std::string country;
};

/// The animator states of one side's panel, in the order of the fields. The blocked and domino states play on layer
/// 1, the turn, score and game-end states on layer 0, and the game-start state on whichever layer has it.
struct PanelStateNames {
    std::string_view blocked;
    std::string_view ownTurn;
    std::string_view otherTurn;
    std::string_view domino;
    std::string_view scoreAdded;
    std::string_view gameEnd;
    std::string_view gameStart;
};

/// A player's panel on the match screen: name, level, balance, avatar, flag, match score and turn timer, with an
/// animator whose states show whose turn it is, a pass, a domino, a score gain and the game's start and end. The
/// two sides differ only in their state names, the score gain's vibration and the opponent's hand row.
class PlayerPanelView : public engine::Component {
public:
    static constexpr std::string_view ANIMATION_TRIGGER_ROUND_END = "RoundEnd";
    /// The flag shown for an empty or unknown country.
    static constexpr std::string_view UNKNOWN_FLAG = "flags/ZZ";

    template <typename T>
    static void DescribePanel(engine::ComponentDescription<T>& description) {
        using engine::ui::Inherited;
        description.Required("_scoreText", Inherited<T>(&PlayerPanelView::_scoreText))
            .Required("_turnTimer", Inherited<T>(&PlayerPanelView::_turnTimer))
            .Required("_playerNameText", Inherited<T>(&PlayerPanelView::_playerNameText))
            .Field("_playerAvatarImage", Inherited<T>(&PlayerPanelView::_playerAvatarImage))
            .Field("_countryFlag", Inherited<T>(&PlayerPanelView::_countryFlag))
            .Field("_coinsBalanceText", Inherited<T>(&PlayerPanelView::_coinsBalanceText))
            .Field("_levelText", Inherited<T>(&PlayerPanelView::_levelText))
            .Field("_targetText", Inherited<T>(&PlayerPanelView::_targetText));
    }

    /// Writes who the panel shows, then the score. The flag never stops the score from being written.
    void Show(const PlayerPanelData& data, int score);
    void SetLevel(int level);
    /// Writes the match score; animated, vibrates (main player only) and plays the score-added state.
    engine::Task<> UpdateScore(int score, bool shouldAnimate);
    /// The match score as the panel shows it.
    const std::string& ShownScore() const;
    /// The " / 100" beside the score.
    void SetTarget(int target);
    engine::Task<> PlayScoreAddedAnimation();
    /// The pass message: sound, warning vibration and the blocked state.
    engine::Task<> PlayBlockedAnimation();
    /// The state of this player's own turn; without animation it shows the state's end at once.
    engine::Task<> PlayOwnTurnAnimation(bool shouldAnimate);
    /// The state of the other player's turn, likewise.
    engine::Task<> PlayOtherTurnAnimation(bool shouldAnimate);
    /// The domino reaction; not awaited.
    void PlayZuvivaMoveAnimation();
    void OnRoundEnd();
    void PlayStartGame();
    engine::Task<> PlayEndGame();

    void EnableTurnTimer(TurnTime turnTime);
    engine::Task<> DisableTurnTimer(bool shouldAnimate);
    engine::Ref<TurnTimersView> TurnTimer() const { return _turnTimer; }
    /// Where score objects fly to: the middle of the score.
    glm::vec3 ScorePosition() const;

    static std::string FlagSprite(std::string_view country);

protected:
    explicit PlayerPanelView(const PanelStateNames& states, bool vibratesOnScore)
        : _states(states), _vibratesOnScore(vibratesOnScore) {}
    void OnCreated() override;

private:
    /// Plays the state and waits a frame and then the length of the layer's clip; at once without an animator.
    engine::Task<> PlayAndWait(std::string state, std::size_t layer);
    engine::Task<> PlayTurnState(std::string state, bool shouldAnimate);

    engine::Ref<engine::ui::Text> _scoreText;
    engine::Ref<TurnTimersView> _turnTimer;
    engine::Ref<engine::ui::Text> _playerNameText;
    engine::Ref<engine::ui::Image> _playerAvatarImage;
    engine::Ref<engine::ui::Image> _countryFlag;
    engine::Ref<engine::ui::Text> _coinsBalanceText;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Text> _targetText;
    engine::Ref<engine::Animator> _animator;
    PanelStateNames _states;
    bool _vibratesOnScore;
};

/// The local player's panel, bottom left.
class MainPlayerView final : public PlayerPanelView {
public:
    static constexpr PanelStateNames States{
        "UI_Player_Chat_Blocked", "UI_Player'sTurn_In", "UI_Player_On_Opponent'sTurn_In", "UI_Player_Chat_Zuviva",
        "UI_Player_ScoreAdded",   "UI_Player_GameEnd",  "UI_Player_GameStart_In"};
    static void Describe(engine::ComponentDescription<MainPlayerView>& description) { DescribePanel(description); }
    MainPlayerView() : PlayerPanelView(States, true) {}
};

/// The opponent's panel, top right, with the opponent's hand as a row of face-down tiles.
class OpponentView final : public PlayerPanelView {
public:
    static constexpr PanelStateNames States{
        "UI_Opponent_Chat_Blocked", "UI_Opponent'sTurn_In", "UI_Opponent_OnYourTurn_In", "UI_Opponent_Chat_Zuviva",
        "UI_Opponent_ScoreAdded",   "UI_Opponent_GameEnd",  "UI_Opponent_Gamestart_In"};
    static void Describe(engine::ComponentDescription<OpponentView>& description);
    OpponentView() : PlayerPanelView(States, false) {}

    /// Deals the round's face-down tiles into the row, one every stagger interval when animated.
    engine::Task<> ShowTilesOnStartRound(int numberOfTiles, bool shouldAnimate);
    /// Lays the row out for `numberOfTiles` tiles, centred on the row's parent.
    void RecalculatePositionsAndMoveTiles(int numberOfTiles, bool isAnimated);
    /// Takes one tile out of the row, widening the gap; the caller re-lays the row when it wants the gap closed.
    void RemoveAndDestroyTile(const engine::Ref<engine::Node>& tile);
    /// A tile the opponent drew: the row makes room, and `drawnTile`, the face-down tile out of the boneyard, flies
    /// into its place, shrinking to the row's size, and goes. Without one the new tile simply shows.
    engine::Task<> AddTileToHand(engine::Ref<engine::Node> drawnTile);

    const std::vector<engine::Ref<engine::Node>>& Tiles() const { return _handTiles; }
    int TilesCount() const { return static_cast<int>(_handTiles.size()); }
    /// Local x of each of `numberOfTiles` tiles in the row, left to right.
    std::vector<float> CalculateTilesPositions(int numberOfTiles) const;
    float CurrentSpacing() const { return _currentSpacing; }

    /// The turn of the opponent's tile from face down to face up as it leaves the row for the board.
    float RotationDuration = 0.3F;
    engine::Ease RotationEasing = engine::Ease::OutQuad;

protected:
    void OnUpdate(float deltaSeconds) override;

private:
    void ClearRow();
    /// Shrinks the row's parent so that a row of `numberOfTiles` fits the room the parent has.
    void FitRow(int numberOfTiles);

    engine::Ref<engine::Node> _handTileTemplate;
    engine::Ref<engine::Node> _tilesParent;
    float _durationInSeconds = 0.35f;
    int _delayBetweenTilesInMiliSeconds = 80;
    float _duration = 0.3f;
    float _spaceBetweenTiles = 8;
    float _spacingDiff = 1;
    float _boneyardDrawDuration = 0.4f;
    engine::Ease _boneyardDrawEaseX = engine::Ease::Linear;
    engine::Ease _boneyardDrawEaseY = engine::Ease::Linear;
    float _scaleAtEnd = 1;
    float _currentSpacing = 0;
    std::vector<engine::Ref<engine::Node>> _handTiles;
};

} // namespace zuviva
