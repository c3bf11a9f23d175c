#pragma once

#include "zuviva/match/controller/IMatchScreenPlaces.h"
#include "zuviva/match/model/board/ZuvivaNode.h"
#include "zuviva/match/model/rules/HandOverRecords.h"
#include "zuviva/match/model/rules/TurnTime.h"
#include "zuviva/screen/EndRoundAnimationSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/tween/Ease.h"
#include "engine/async/Task.h"

namespace zuviva {

/// A floating score number on the match screen's UI.
class IScoreText {
public:
    virtual ~IScoreText() = default;
    virtual bool IsAlive() const = 0;
    virtual glm::vec3 Position() const = 0;
    virtual void SetScoreText(int score) = 0;
    /// Swells and comes back showing the rounded score.
    virtual engine::Task<> RoundScore(int roundedScore) = 0;
    virtual engine::Task<> PlayOnZuvivaBonusReceived() = 0;
    virtual engine::Task<> PlayOutAnimationAndDestroy() = 0;
    /// Flies to a panel's score and hides.
    virtual engine::Task<> AnimateIndicatorScore(glm::vec3 target, bool isHeadingToMainPlayer) = 0;
    /// Moves to `target` while it shrinks to nothing.
    virtual engine::Task<> CollideAt(glm::vec3 target, float duration, engine::Ease moveEase,
                                     engine::Ease scaleEase) = 0;
    virtual void Destroy() = 0;
};

/// One side's panel as the screen's flows drive it.
class IGamePanel {
public:
    virtual ~IGamePanel() = default;
    virtual void EnableTurnTimer(TurnTime turnTime) = 0;
    virtual engine::Task<> DisableTurnTimer(bool shouldAnimate) = 0;
    virtual engine::Task<> PlayOwnTurnAnimation(bool shouldAnimate) = 0;
    virtual engine::Task<> PlayOtherTurnAnimation(bool shouldAnimate) = 0;
    virtual engine::Task<> PlayBlockedAnimation() = 0;
    virtual engine::Task<> UpdateScore(bool shouldAnimate) = 0;
    virtual glm::vec3 ScorePosition() const = 0;
    virtual void OnRoundEnd() = 0;
    virtual void PlayStartGame() = 0;
    virtual engine::Task<> PlayEndGame() = 0;
    virtual engine::Task<> ShowTilesOnStartRound(bool shouldAnimate) = 0;
};

/// What the match screen's root asks of the views around it: the board, the hand, the panels, the boneyard, the
/// banners and the score objects. Every world position is in the UI's space unless it says otherwise.
class IGameScreenParts : public IMatchScreenPlaces {
public:
    virtual IGamePanel& MainPlayerPanel() = 0;
    virtual IGamePanel& OpponentPanel() = 0;

    // The board.
    virtual void InitializeBoard(bool resetCamera) = 0;
    virtual engine::Task<> ClearBoard(bool shouldAnimate) = 0;
    virtual engine::Task<> CreateBoardFromTree(ZuvivaNodePtr root) = 0;
    virtual void DisableHighlightsAndScoreIndicators() = 0;
    /// The UI point over a board tile; none when the board holds no such tile.
    virtual std::optional<glm::vec3> BoardTileUiPosition(std::string_view uniqueIndex) const = 0;

    // The user's hand.
    virtual void LockHand(bool locked) = 0;
    virtual void DisableAllHandTiles() = 0;
    virtual void EnableAllHandTiles() = 0;
    virtual void UpdateTilesAvailability() = 0;
    /// A tile raised for the player to pick its place goes back down, and the table stops waiting for the pick.
    virtual void DropRaisedTile() = 0;
    /// Locks and greys the hand, a raised tile back down first.
    virtual void OnHandRoundEnd() = 0;
    /// While the turn's time is up the hand stays locked and grey, whatever comes back into it; the next turn or
    /// round lifts it.
    virtual void SetTurnTimeUp(bool timeUp) = 0;
    virtual engine::Task<> ShowHandOnGameStart() = 0;
    virtual engine::Task<> PlayHandEndGame() = 0;

    // The boneyard, which only a game that draws has.
    virtual bool HasBoneyard() const = 0;
    virtual bool IsBoneyardOpen() const = 0;
    virtual void MakeBoneyard(int initialTilesCount) = 0;
    virtual void SetBoneyardCount(int count) = 0;
    virtual engine::Task<> CloseBoneyard() = 0;
    virtual engine::Task<> OpenBoneyard(std::vector<bool> slots, std::set<int> openPips, bool isMainPlayer,
                                        bool shouldAnimate) = 0;
    virtual engine::Task<> PlayBoneyardEndGame() = 0;

    // The rest of the screen.
    /// Shows a title banner by its name and completes when it is hidden again.
    virtual engine::Task<> ShowTitle(std::string_view titleName) = 0;
    virtual void UpdateRoundIndex(bool shouldAnimate) = 0;
    virtual void UpdateStarsMultiplier() = 0;
    virtual void RelayoutHand() = 0;
    virtual engine::Task<> PlayInfoBarEndGame() = 0;
    /// Closes the settings menu; a locked one opens no more.
    virtual void CloseSettings(bool lock) = 0;
    virtual void UnlockSettings() = 0;
    virtual void LockSettingsInput() = 0;
    virtual engine::Task<> PlaySettingsEndGame() = 0;
    virtual void SetScreenInput(bool enabled) = 0;
    virtual void RestartEndGameCameraTween() = 0;
    virtual void PlaySound(std::string_view sfx) = 0;

    // The opponent's face-down hand.
    virtual int OpponentHandCount() const = 0;

    // The add-ons' places: the board's own measure of a tile.
    std::optional<glm::vec3> FeatureTileUiPosition(std::string_view uniqueIndex) const override {
        return BoardTileUiPosition(uniqueIndex);
    }
    /// Removes the face-down tile at `index` and gives where it was; the hand's own place stands in for none.
    virtual glm::vec3 TakeOpponentHandTile(std::optional<int> index) = 0;
    /// Grows the opponent's tile out of `from`, turns it face up, lands it on the board and closes the row.
    virtual engine::Task<> PlayOpponentTileOntoBoard(ZuvivaNodePtr node, glm::vec3 from) = 0;
    /// A face-down tile from the boneyard slot into the opponent's hand.
    virtual engine::Task<> GiveBoneyardTileToOpponentHand(int slot) = 0;

    // The end of a round.
    /// The UI point at a viewport height, at the middle of the screen's width.
    virtual glm::vec3 UiViewportPoint(float heightFraction) const = 0;
    /// One tile's width in the UI.
    virtual float RowTileWidth() const = 0;
    /// Makes the opponent's tile face up at `from` and flies it, turning, into its place in the round's row.
    virtual engine::Task<> PullOpponentTile(std::string uniqueIndex, glm::vec3 from, glm::vec3 target, glm::vec3 scale,
                                            glm::vec3 rotation) = 0;
    /// Lays the user's remaining tiles, left to right as they stand, along the row, each `delayMilliseconds` after the
    /// one before.
    virtual engine::Task<> PullMainPlayerTiles(std::vector<glm::vec3> targets, glm::vec3 scale, glm::vec3 rotation,
                                               int delayMilliseconds) = 0;
    /// Collapses a side's row into the point and removes it.
    virtual engine::Task<> CollideRow(bool isMainPlayer, glm::vec3 target) = 0;
    virtual engine::Task<std::shared_ptr<IScoreText>> InstantiateScore(std::string templateName, glm::vec3 position,
                                                                       int score) = 0;
    /// The domino bonus's number appears right of the score, flies into it and goes.
    virtual engine::Task<> PlayBonus(int bonusDelta, glm::vec3 scorePosition, ZuvivaBonusView settings) = 0;

    // The end of the match.
    /// Shows an interstitial advert when the server's messages asked for one.
    virtual engine::Task<> TryShowInterstitialAd() = 0;
    virtual void StartEndGamePopupFlow() = 0;
};

} // namespace zuviva
