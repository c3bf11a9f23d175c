#pragma once

#include "core/app/shell/AndroidBackButtonController.h"
#include "engine/anim/clips/Clip.h"
#include "engine/anim/tween/Ease.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/PointerHandlers.h"
#include "progression/EndGameData.h"
#include "progression/levels/LevelUpData.h"
#include "ui/popups/base/GameplayPopup.h"
#include "zuviva/match/model/rules/GameVariant.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ClipPlayer;
class Node;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class NarrowScreenPlacement;
class MainPlayerXpView;
class PlayerModel;
class PointGapView;
class RematchController;
class StarsBarView;
class StarsPointGapPopup;
class EndGameCoinsView;
class UICoinsView;

/// The popup that closes every match: both players with their points, the coins and experience won flying to
/// their counters, then the way on: back to the lobby, a new game at the same table, or a rematch.
class EndGamePopup : public GameplayPopup, public engine::ui::PointerClickHandler {
public:
    /// Who played, as the popup shows them; an empty avatar sprite keeps the template's.
    struct Players {
        std::string playerName;
        std::string playerAvatarSprite;
        std::string opponentName;
        std::string opponentAvatarSprite;
        /// Country codes; an empty or unknown one shows the unknown flag.
        std::string playerCountry;
        std::string opponentCountry;
    };

    /// What the popup reaches outside itself.
    struct Context {
        /// The model after the result was applied: its balance and level are where the final flow ends.
        std::shared_ptr<PlayerModel> player;
        std::shared_ptr<RematchController> rematch;
        std::function<void()> showLobby;
        /// Looks for a new game at the same table.
        std::function<void()> startNewGame;
        std::function<void(std::string_view sound)> playSound;
        std::function<void(std::string_view eventName)> reportEvent;
        /// The variant the match was played in.
        ZuvivaGameVariant variant = ZuvivaGameVariant::Block;
        /// Opens the stars' explanation over the results through the popup queue and hands it over to be filled.
        std::function<engine::Task<engine::Ref<StarsPointGapPopup>>()> showPointGapPopup;
        /// Offers the coins boost in `container` and completes once it has closed; its opening coins come from
        /// `coins`, the popup's coins area. None offers nothing.
        std::function<engine::Task<>(engine::Ref<engine::Node> container, bool isWin, engine::Ref<engine::Node> coins)>
            showCoinsBoost;
        /// Puts a feature's banner in `container` beside the results and brings it in; its claim button calls
        /// `leave`. It returns what takes the banner out as the results leave, or nothing when no banner shows. None
        /// shows no banner.
        std::function<std::function<void()>(engine::Ref<engine::Node> container, std::function<void()> leave)>
            showBanner;
        /// Puts a feature's panel in `container` beside the results, when the match counted for that feature, its
        /// button calling `leave`, and gives what brings it in. None shows no panel.
        std::function<std::function<void()>(engine::Ref<engine::Node> container, std::function<void()> leave)>
            showPanel;
        /// Lays a feature's prizes out in the row under the winnings, in clones of the row's `prize` template, and
        /// gives what takes them from the row as the results close; nothing leaves the row hidden. None shows no
        /// prizes.
        std::function<std::function<void()>(engine::Ref<engine::Node> row, engine::Ref<engine::Node> prize)> showPrizes;
    };

    static constexpr std::string_view REMATCH_CAPTION = "Rematch";
    static constexpr std::string_view ACCEPT_CAPTION = "Accept";
    static constexpr std::string_view WIN_TITLE = "YOU WIN!";
    static constexpr std::string_view LOSE_TITLE = "YOU LOSE";
    /// The text key of the title over the winnings of a table without stars.
    static constexpr std::string_view TOTAL_PRIZES_KEY = "end game total prizes";

    static void Describe(engine::ComponentDescription<EndGamePopup>& description);

    /// Fills the popup. `before` is the player's balance and level from before the result was applied.
    void Initialize(EndGameData data, PlayerViewData before, Players players, Context context);
    /// The result's chain of clips; a tap on the screen while it runs jumps to its end poses.
    engine::Task<> PlayBasicAnimationsOrWaitForSkip();
    /// Brings the buttons in and sets the counters to the final balance and level; returns at once.
    void PlayFinalFlow();
    void UpdateXpView(LevelViewData levelData, bool shouldAnimate);
    /// Where won coins land: the header's balance.
    glm::vec3 CoinsFlyTarget() const;

    // What the rematch exchange drives.
    void SetRematchGame(bool value);
    void IsPlayerRematchRequest(bool value) { _isPlayerInitiateRematchRequest = value; }
    void ShowAcceptButton() { SetRematchMode(RematchMode::Accept); }
    void EnableRematchButton(bool enable);
    void EnableNewGameButton(bool enable);
    void EnableLobbyButton(bool enable);
    engine::Task<> PlayRematchAnimation();
    /// Shows the opponent's answer once the results allow it; no text shows the previous one again.
    void ShowBubble(std::optional<std::string> text);

    /// The device's back key: leaves as the lobby button does, while that button can be used.
    void OnBackButtonClick();
    void GetBackToLobby();
    void OnNewGameClicked();
    void OnRematchClicked();
    /// Explains the stars next to the info button.
    void OnStarTooltipClick();

    void OnPointerClick(engine::ui::PointerData& data) override;

    // Clip events.
    void PlayCoinAnimation();
    void PlayXpAnimation();
    void PlayScoreSoundEffect();
    void PlayMainPlayerWonSound();
    void PlayMainPlayerLostSound();
    void PlayMediumHapticFeedback();
    void PlayGameEndButtonsInAnimation();
    void FillStarsTooltipBarWithAnimation();

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;
    engine::Task<> PlayCloseAnimation() override;

private:
    enum class RematchMode { Offer, Accept };

    const engine::ClipKey& WinnerAnimation() const;
    const engine::ClipKey& PrizesAnimation() const;
    engine::Task<> PlayClip(std::string name, engine::CancellationToken token);
    void SkipToEndOfAnimations();
    engine::Task<> PlayFinalAnimations();
    engine::Task<> PlayButtonsIn();
    engine::Task<> ShowPointGapPopup();
    engine::Task<> FlyCoin();
    engine::Task<> FlyXp();
    engine::Task<> WaitAndShowBubble();
    engine::Task<> Exit();
    void SetRematchMode(RematchMode mode);
    void UpdateBalance(std::int64_t balance);
    void Sound(std::string_view name) const;
    void LeaveRematch();
    void FillStarsBar(bool shouldAnimate);
    engine::Task<> FillStarsBarAfterFlight();
    void CloseStarsBand();
    /// Beside a feature's banner or panel, the results keep clear of it on a narrow screen.
    void MakeRoomForSidePanels();
    void LayOutPrizes();
    /// Sparkles from the point gap to the bar; returns when the bar should start filling, before they land.
    engine::Task<> PlayStarsToBarAnimation();

    // Set in the template.
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _playerName;
    engine::Ref<engine::ui::Text> _opponentName;
    engine::Ref<engine::ui::Image> _playerAvatar;
    engine::Ref<engine::ui::Image> _opponentAvatar;
    engine::Ref<engine::ui::Image> _playerFlag;
    engine::Ref<engine::ui::Image> _opponentFlag;
    engine::Ref<engine::ui::Text> _playerPointsText;
    engine::Ref<engine::ui::Text> _opponentPointsText;
    engine::Ref<engine::ui::Text> _playerWinningCountText;
    engine::Ref<engine::ui::Text> _opponentWinningCountText;
    engine::Ref<engine::ui::Text> _targetScoreText;
    engine::Ref<engine::ui::Text> _gameVariantText;
    engine::Ref<engine::Node> _coinsArea;
    engine::Ref<engine::ui::Text> _coinsWonText;
    engine::Ref<engine::ui::Text> _xpWonText;
    engine::Ref<UICoinsView> _coinsBalance;
    engine::Ref<MainPlayerXpView> _mainPlayerXpView;
    engine::Ref<engine::Node> _coinTemplate;
    engine::Ref<engine::Node> _xpOrigin;
    engine::Ref<engine::Node> _xpTarget;
    engine::Ref<engine::ui::Button> _lobbyButton;
    engine::Ref<engine::ui::Button> _newGameButton;
    engine::Ref<engine::ui::Button> _rematchButton;
    engine::Ref<engine::ui::Text> _rematchCaption;
    engine::Ref<engine::Node> _bubbleContainer;
    /// Where the coins boost opens between the two button clips.
    engine::Ref<engine::Node> _boostContainer;
    /// Where a feature's banner goes, beside the results.
    engine::Ref<engine::Node> _bannerContainer;
    /// Where a feature's panel goes, on the results' other side.
    engine::Ref<engine::Node> _panelContainer;
    /// Brings the feature's panel in with the final flow; none without a panel.
    std::function<void()> _playPanelIn;
    /// Takes the feature's banner out with the results; empty while none shows.
    std::function<void()> _bannerOut;
    /// Takes the prizes from their row as the results close.
    std::function<void()> _prizesOff;
    /// Moves the results aside on a narrow screen, once the feature's banner needs the room; off until then.
    engine::Ref<NarrowScreenPlacement> _roomForBanner;
    /// The table's variant and target under the title, which a boost covers while it shows.
    engine::Ref<engine::Node> _tableLine;
    engine::Ref<engine::ui::Text> _bubbleText;
    engine::Ref<engine::Node> _starsArea;
    /// The row of the prizes won and the template of one prize in it.
    engine::Ref<engine::Node> _packsParent;
    engine::Ref<engine::Node> _packTemplate;
    /// The title over the winnings on a table without stars; its clip brings it in.
    engine::Ref<engine::Node> _totalPrizesTitle;
    engine::Ref<StarsBarView> _bar;
    /// On tables with stars: each player's points and the gap between them, which the bar then takes in.
    engine::Ref<PointGapView> _playerPoints;
    engine::Ref<PointGapView> _opponentPoints;
    engine::Ref<PointGapView> _finalPointGap;
    engine::Ref<engine::Node> _infoButton;
    /// The explanation is asked for once while it is up.
    bool _pointGapPopupOpen = false;
    BackKeyHandler _backKey;
    float _starsBarFillExtraDurationPercentage = 0.15f;
    float _delayBeforeBarFill = 0.5f;
    engine::Ref<EndGameCoinsView> _coinsView;
    bool _starsBandClosed = false;
    bool _xpCentred = false;
    engine::Ref<engine::Node> _starsParticlesTemplate;
    engine::Ref<engine::Node> _pointGapToBarTweenStartPosition;
    engine::Ref<engine::Node> _pointGapToBarTweenFinalPosition;
    float _pointGapToBarTweenDuration = 1.0f;
    engine::Ease _pointGapToBarTweenEase = engine::Ease::Linear;
    float _pointGapToBarTweenStartMoveDelay = 1.0f;
    engine::ClipKey _gameEnd_In;
    engine::ClipKey _gameEnd_WinnerPlayer;
    engine::ClipKey _gameEnd_WinnerOpponent;
    engine::ClipKey _gameEnd_PointGapWin;
    engine::ClipKey _gameEnd_PointGapLoose;
    engine::ClipKey _gameEnd_TotalPrizesBanner;
    engine::ClipKey _gameEnd_ButtonsIn1;
    engine::ClipKey _gameEnd_ButtonsIn2;
    engine::ClipKey _gameEnd_ButtonsIn;
    engine::ClipKey _gameEnd_Out;
    engine::ClipKey _gameEnd_Rematch;
    float _coinDurationInSeconds = 0.7f;
    float _coinDelayInSeconds = 0;
    int _coinDelayBeforeKillInMS = 500;
    engine::Ease _coinEase = engine::Ease::Linear;

    EndGameData _endGameData;
    PlayerViewData _before;
    Context _context;
    bool _initialized = false;
    bool _hasMainPlayerWon = false;
    /// As the server sent it; the bar itself is drawn in the look of the result.
    bool _isMainPlayerLeadingInPoints = false;
    engine::CancellationSource _animationsCanceler;
    /// A tap skips only while the chain runs.
    bool _skipOpen = false;
    bool _finalFlowStarted = false;
    bool _coinInFlight = false;
    /// Made at construction, since the rematch command can ask for a bubble before the popup starts.
    engine::TaskCompletionSource<> _bubbleTask;
    bool _bubbleWaiting = false;
    RematchMode _rematchMode = RematchMode::Offer;
    bool _isPlayerInitiateRematchRequest = true;
    bool _isNewGameOrExit = false;
    bool _exiting = false;
};

} // namespace zuviva
