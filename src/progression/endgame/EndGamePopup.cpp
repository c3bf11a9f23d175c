/*
 * Shows a finished match's results and takes the player on to the lobby, a new game or a rematch.
 * Initialize draws the state from before the winnings, PlayBasicAnimationsOrWaitForSkip plays the
 * result clips or jumps to their end poses, and PlayFinalFlow brings in the buttons, the optional
 * boost and the side panels. Methods registered as actions start the coin, experience and bar
 * effects, which run on their own beside that sequence. Flags shared by these paths keep an effect
 * from running twice and decide which balance is shown. Optional features arrive as functions in
 * the context, and an empty one is skipped.
 */
#include "progression/endgame/EndGamePopup.h"

#include "common/format/Currency.h"
#include "common/format/FormatUtils.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/text/TextModel.h"
#include "engine/anim/clips/ClipLibrary.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "lobby/matchmaking/RematchController.h"
#include "lobby/matchmaking/RematchModel.h"
#include "platform/PlatformServices.h"
#include "progression/endgame/EndGameCoinsView.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "progression/goods/UICoinsView.h"
#include "progression/levels/MainPlayerXpView.h"
#include "progression/stars/PointGapView.h"
#include "progression/stars/StarsBarView.h"
#include "progression/stars/StarsPointGapPopup.h"
#include "ui/geometry/NarrowScreenPlacement.h"
#include "ui/views/UserInterfaceSettings.h"
#include "zuviva/match/model/rules/Helper.h"
#include "zuviva/match/services/VibrationController.h"
#include "zuviva/screen/hud/players/PlayerPanelView.h"

#include <chrono>
#include <cmath>

namespace zuviva {
namespace {

/// The UI settings' haptic clip of something that lands.
void PlayTeleportHapticFeedback() {
    // Stays quiet when the platform has no haptics, the settings are missing or no clip is set.
    auto ui = Bg::V().UserInterfaceSettings();
    if (auto haptics = Platform().haptics; haptics && ui && !ui->TeleportHapticFeedbackClip.empty())
        VibrationController{*haptics}.Play(ui->TeleportHapticFeedbackClip);
}

// Lets Initialize write to texts that a template may leave out.
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text)
        text->SetText(value);
}

} // namespace

// Binds template names to members and methods. Some keys, such as gameEnd_ButtonsIn1, differ from
// their member's name, so a key cannot be derived from the member. The actions take no arguments,
// which is why several of them only start a coroutine.
void EndGamePopup::Describe(engine::ComponentDescription<EndGamePopup>& description) {
    using P = EndGamePopup;
    description.Field("_titleText", &P::_titleText)
        .Required("_playerName", &P::_playerName)
        .Required("_opponentName", &P::_opponentName)
        .Required("_playerAvatar", &P::_playerAvatar)
        .Required("_opponentAvatar", &P::_opponentAvatar)
        .Required("_playerPointsText", &P::_playerPointsText)
        .Required("_opponentPointsText", &P::_opponentPointsText)
        .Field("_playerWinningCountText", &P::_playerWinningCountText)
        .Field("_opponentWinningCountText", &P::_opponentWinningCountText)
        .Field("_targetScoreText", &P::_targetScoreText)
        .Field("_gameVariantText", &P::_gameVariantText)
        .Required("_coinsArea", &P::_coinsArea)
        .Required("_coinsWonText", &P::_coinsWonText)
        .Field("_xpWonText", &P::_xpWonText)
        .Required("_coinsBalance", &P::_coinsBalance)
        .Required("_mainPlayerXpView", &P::_mainPlayerXpView)
        .Required("_coinTemplate", &P::_coinTemplate)
        .Required("_xpOrigin", &P::_xpOrigin)
        .Required("_xpTarget", &P::_xpTarget)
        .Required("_lobbyButton", &P::_lobbyButton)
        .Required("_newGameButton", &P::_newGameButton)
        .Required("_rematchButton", &P::_rematchButton)
        .Required("_rematchCaption", &P::_rematchCaption)
        .Required("_bubbleContainer", &P::_bubbleContainer)
        .Required("_bubbleText", &P::_bubbleText)
        .Required("_gameEnd_In", &P::_gameEnd_In)
        .Required("_gameEnd_WinnerPlayer", &P::_gameEnd_WinnerPlayer)
        .Required("_gameEnd_WinnerOpponent", &P::_gameEnd_WinnerOpponent)
        .Required("_gameEnd_PointGapWin", &P::_gameEnd_PointGapWin)
        .Required("_gameEnd_PointGapLoose", &P::_gameEnd_PointGapLoose)
        .Required("_gameEnd_TotalPrizesBanner", &P::_gameEnd_TotalPrizesBanner)
        .Required("gameEnd_ButtonsIn1", &P::_gameEnd_ButtonsIn1)
        .Required("gameEnd_ButtonsIn2", &P::_gameEnd_ButtonsIn2)
        .Required("_gameEnd_ButtonsIn", &P::_gameEnd_ButtonsIn)
        .Required("_gameEnd_Out", &P::_gameEnd_Out)
        .Required("gameEnd_Rematch", &P::_gameEnd_Rematch)
        .Field("_starsArea", &P::_starsArea)
        .Field("_totalPrizesTitle", &P::_totalPrizesTitle)
        .Field("_playerFlag", &P::_playerFlag)
        .Field("_opponentFlag", &P::_opponentFlag)
        .Field("_packsParent", &P::_packsParent)
        .Field("_packTemplate", &P::_packTemplate)
        .Field("_bar", &P::_bar)
        .Field("_playerPoints", &P::_playerPoints)
        .Field("_opponentPoints", &P::_opponentPoints)
        .Field("_finalPointGap", &P::_finalPointGap)
        .Field("_infoButton", &P::_infoButton)
        .Field("_boostContainer", &P::_boostContainer)
        .Field("_bannerContainer", &P::_bannerContainer)
        .Field("_roomForBanner", &P::_roomForBanner)
        .Field("_panelContainer", &P::_panelContainer)
        .Field("_tableLine", &P::_tableLine)
        .Field("_starsBarFillExtraDurationPercentage", &P::_starsBarFillExtraDurationPercentage)
        .Field("_delayBeforeBarFill", &P::_delayBeforeBarFill)
        .Field("_coinsView", &P::_coinsView)
        .Field("_starsParticlesTemplate", &P::_starsParticlesTemplate)
        .Field("_pointGapToBarTweenStartPosition", &P::_pointGapToBarTweenStartPosition)
        .Field("_pointGapToBarTweenFinalPosition", &P::_pointGapToBarTweenFinalPosition)
        .Field("_pointGapToBarTweenDuration", &P::_pointGapToBarTweenDuration)
        .Field("_pointGapToBarTweenEase", &P::_pointGapToBarTweenEase)
        .Field("_pointGapToBarTweenStartMoveDelay", &P::_pointGapToBarTweenStartMoveDelay)
        .Field("_coinDurationInSeconds", &P::_coinDurationInSeconds)
        .Field("_coinDelayInSeconds", &P::_coinDelayInSeconds)
        .Field("_coinDelayBeforeKillInMS", &P::_coinDelayBeforeKillInMS)
        .Field("_coinEase", &P::_coinEase)
        .Action("PlayCoinAnimation", &P::PlayCoinAnimation)
        .Action("PlayXpAnimation", &P::PlayXpAnimation)
        .Action("PlayScoreSoundEffect", &P::PlayScoreSoundEffect)
        .Action("PlayMainPlayerWonSound", &P::PlayMainPlayerWonSound)
        .Action("PlayMainPlayerLostSound", &P::PlayMainPlayerLostSound)
        .Action("PlayMediumHapticFeedback", &P::PlayMediumHapticFeedback)
        .Action("PlayGameEndButtonsInAnimation", &P::PlayGameEndButtonsInAnimation)
        .Action("FillStarsTooltipBarWithAnimation", &P::FillStarsTooltipBarWithAnimation)
        .Action("GetBackToLobby", &P::GetBackToLobby)
        .Action("OnNewGameClicked", &P::OnNewGameClicked)
        .Action("OnRematchClicked", &P::OnRematchClicked)
        .Action("OnStarTooltipClick", &P::OnStarTooltipClick)
        .Action("ClosePopup", &P::ClosePopup);
}

// Draws the results as they stand before any animation. The level bar, and a winner's balance,
// start from the numbers held before the match, so that the flights have something to change.
void EndGamePopup::Initialize(EndGameData data, PlayerViewData before, Players players, Context context) {
    const auto& mine = data.MainPlayerData();
    const auto& theirs = data.OpponentData();
    _endGameData = std::move(data);
    _before = before;
    _context = std::move(context);
    _hasMainPlayerWon = _endGameData.HasMainPlayerWon();
    // The coin, experience and bar actions test this flag and do nothing when they come before the
    // data.
    _initialized = true;

    SetText(_titleText, std::string(_hasMainPlayerWon ? WIN_TITLE : LOSE_TITLE));
    SetText(_gameVariantText, std::string(Helper::GetFormattedGameVariantName(_context.variant)));
    SetText(_targetScoreText, std::to_string(_endGameData.TargetScore));
    // A win counts the header up when the coin lands; a loss has nothing to wait for.
    UpdateBalance(_hasMainPlayerWon ? before.Balance : mine.BalanceTotal);
    // Set without animation: this is the starting point from which FlyXp later moves the bar.
    _mainPlayerXpView->UpdateView({before.Level, before.XpProgressRatio}, false);
    SetText(_playerWinningCountText, std::to_string(mine.NumOfWinningTimes));
    SetText(_opponentWinningCountText, std::to_string(theirs.NumOfWinningTimes));
    SetText(_playerPointsText, std::to_string(mine.TotalPoints));
    SetText(_opponentPointsText, std::to_string(theirs.TotalPoints));
    _coinsArea->SetActive(_hasMainPlayerWon);
    SetText(_coinsWonText, FormatUtils::FormatBalance(mine.BalanceDelta));
    SetText(_xpWonText, Currency::Format(mine.XpDelta, "", CurrencyFormat::LONG));
    if (!players.playerAvatarSprite.empty())
        _playerAvatar->SetSprite(players.playerAvatarSprite);
    if (!players.opponentAvatarSprite.empty())
        _opponentAvatar->SetSprite(players.opponentAvatarSprite);
    if (_playerFlag)
        _playerFlag->SetSprite(PlayerPanelView::FlagSprite(players.playerCountry));
    if (_opponentFlag)
        _opponentFlag->SetSprite(PlayerPanelView::FlagSprite(players.opponentCountry));
    _playerName->SetText(players.playerName);
    _opponentName->SetText(players.opponentName);
    // The stars layout needs both the match data and a bar in the template. With either missing,
    // the plain prizes layout is used.
    const bool stars = _endGameData.StarsBarData && _bar;
    if (_starsArea)
        _starsArea->SetActive(stars);
    if (_totalPrizesTitle) {
        _totalPrizesTitle->SetActive(!stars);
        if (auto title = _totalPrizesTitle->GetComponent<engine::ui::Text>())
            title->SetText(Bg::M().text->GetText(TOTAL_PRIZES_KEY));
    }
    // The experience is centred below by changing x alone, so the height that this call gives it
    // is kept.
    if (!stars)
        CloseStarsBand();
    // A lost match shows no winnings: its experience takes the middle.
    if (auto xp = _xpWonText ? _xpWonText->GetNode()->Parent() : engine::Ref<engine::Node>{};
        xp && !_hasMainPlayerWon && !std::exchange(_xpCentred, true))
        if (auto rect = xp->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0, rect->AnchoredPosition().y});
    if (stars) {
        _isMainPlayerLeadingInPoints = _endGameData.StarsBarData->IsLeadingInPoints;
        if (_playerPoints)
            _playerPoints->Initialize(mine.TotalPoints, true, false);
        if (_opponentPoints)
            _opponentPoints->Initialize(theirs.TotalPoints, false, false);
        // The gap is drawn as the server counted the lead; the bar below follows the result.
        if (_finalPointGap)
            _finalPointGap->Initialize(_endGameData.StarsBarData->PointGap, _isMainPlayerLeadingInPoints, true);
        // A copy is changed, because the stored data must keep the lead as it was counted.
        auto barData = *_endGameData.StarsBarData;
        barData.IsLeadingInPoints = _hasMainPlayerWon;
        _bar->Initialize(barData, true);
        // A loser's bar is filled at once, while a winner's waits for the clip's action.
        // FillStarsBar still leaves it alone if the loser was ahead on points.
        if (!_hasMainPlayerWon)
            FillStarsBar(false);
        if (_coinsView) {
            _coinsView->GetNode()->SetActive(true);
            _coinsView->SetCoinsView(_hasMainPlayerWon, mine.BalanceDelta,
                                     _endGameData.StarsBarData->CurrentMultiplier);
        }
    }
    LayOutPrizes();
    // Drawn above the prizes that it names.
    if (_totalPrizesTitle)
        if (auto parent = _totalPrizesTitle->Parent())
            _totalPrizesTitle->SetSiblingIndex(parent->Children().size());
    // The panel is set up now, but the function that comes back is kept and called in
    // PlayFinalFlow, so that it enters together with the buttons.
    if (_context.showPanel && _panelContainer)
        _playPanelIn = _context.showPanel(_panelContainer, [self = engine::Ref<EndGamePopup>::From(*this)] {
            if (self)
                self->GetBackToLobby();
        });
}

// Must run after the banner and panel have been put in their containers, because a container
// counts as shown once it has a child.
void EndGamePopup::MakeRoomForSidePanels() {
    const auto shown = [](const engine::Ref<engine::Node>& container) {
        return container && !container->Children().empty();
    };
    const bool banner = shown(_bannerContainer);
    const bool sidePanel = shown(_panelContainer);
    if (!_roomForBanner || (!banner && !sidePanel))
        return;
    if (banner && sidePanel) {
        // Between both panels a narrow screen has no room for the results: the panels are drawn over their edges,
        // so that their buttons still take taps.
        for (const auto& panel : {_bannerContainer, _panelContainer})
            if (const auto parent = panel->Parent().Lock())
                panel->SetSiblingIndex(parent->Children().size());
        return;
    }
    // On a narrow screen the results move aside for the one panel: away from a feature's banner on the right, or
    // from a feature's panel on the left.
    const glm::vec2 offset = _roomForBanner->Offset();
    // Taking the absolute value first makes the side depend only on which panel is shown. An
    // offset of 120 or -120 becomes -120 for a banner and 120 for a side panel.
    _roomForBanner->SetOffset({banner ? -std::abs(offset.x) : std::abs(offset.x), offset.y});
    _roomForBanner->SetEnabled(true);
}

void EndGamePopup::CloseStarsBand() {
    // Without the stars band its place holds the total prizes' title, and the winnings move up under it, so that no
    // empty band stands between the names and the winnings.
    auto band = _starsArea ? _starsArea->GetComponent<engine::RectTransform>() : nullptr;
    auto reward = _coinsArea ? _coinsArea->GetComponent<engine::RectTransform>() : nullptr;
    // The flag is set last in the condition, so a template that lacks a part does not count as
    // done. It is needed because the lift is added to the current position, and a second call
    // would raise the winnings again.
    if (!band || !reward || std::exchange(_starsBandClosed, true))
        return;
    // A third of the distance between the two: with the band at 300 and the winnings at 0, the
    // lift is 100. Coins, experience and packs all move by the same amount, so their spacing stays
    // as it was.
    const float lift = (band->AnchoredPosition().y - reward->AnchoredPosition().y) / 3;
    for (const auto& node :
         {_coinsArea, _xpWonText ? _xpWonText->GetNode()->Parent() : engine::Ref<engine::Node>{}, _packsParent})
        if (auto rect = node ? node->GetComponent<engine::RectTransform>() : nullptr)
            rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(0, lift));
}

// The function that showPrizes returns doubles as the sign that there are prizes: an empty one
// hides the whole row, and a set one is kept for Exit to call.
void EndGamePopup::LayOutPrizes() {
    if (!_packsParent || !_packTemplate)
        return;
    _prizesOff = _context.showPrizes ? _context.showPrizes(_packsParent, _packTemplate) : nullptr;
    _packsParent->SetActive(static_cast<bool>(_prizesOff));
}

const engine::ClipKey& EndGamePopup::WinnerAnimation() const {
    return _hasMainPlayerWon ? _gameEnd_WinnerPlayer : _gameEnd_WinnerOpponent;
}

// Without stars data the result does not matter here. With it, the clip follows who won, not who
// led on points.
const engine::ClipKey& EndGamePopup::PrizesAnimation() const {
    if (!_endGameData.StarsBarData)
        return _gameEnd_TotalPrizesBanner;
    return _hasMainPlayerWon ? _gameEnd_PointGapWin : _gameEnd_PointGapLoose;
}

// Plays one clip to its end, or returns at once when there is no player, so that sequences built
// on it still reach their later steps. The name is taken by value because the coroutine may
// outlast the caller's string.
engine::Task<> EndGamePopup::PlayClip(std::string name, engine::CancellationToken token) {
    // A skip that lands between two clips is caught here, before the next one starts.
    token.ThrowIfCanceled();
    if (!_animation)
        co_return;
    // The registration lives as long as this coroutine, so a cancel stops the player only while
    // this clip is being waited for.
    auto stop = token.Register([animation = _animation] {
        if (animation)
            animation->Stop();
    });
    co_await _animation->PlayAsync(name);
}

// Plays the entrance, the winner and the prizes in turn. A cancel or an error is handled here and
// not passed on, so the caller can continue with the rest of the results either way.
engine::Task<> EndGamePopup::PlayBasicAnimationsOrWaitForSkip() {
    // A fresh source for each run, since the token of a skipped run stays canceled.
    _animationsCanceler = engine::CancellationSource();
    _skipOpen = true;
    const auto token = _animationsCanceler.Token();
    try {
        co_await PlayClip(_gameEnd_In.name, token);
        co_await PlayClip(WinnerAnimation().name, token);
        co_await PlayClip(PrizesAnimation().name, token);
    } catch (const engine::TaskCanceled&) {
        // A skip lays out the end itself; a clip stopped or replaced from elsewhere must not leave the results half
        // drawn, the score still at nothing between the players.
        if (_skipOpen && GetNode() && !GetNode()->IsDestroyRequested()) {
            _skipOpen = false;
            SkipToEndOfAnimations();
        }
    } catch (const std::exception& error) {
        // The player must still get the level-up and the buttons: report, and go on from the end poses.
        engine::LogError("The end-game results stopped: {}", error.what());
        _skipOpen = false;
        SkipToEndOfAnimations();
    }
    // From here on a tap no longer skips anything.
    _skipOpen = false;
}

// A tap skips the result clips once. The flag is taken down before the cancel, so the catch in
// PlayBasicAnimationsOrWaitForSkip knows that the end poses are laid out here and does not do it
// again.
void EndGamePopup::OnPointerClick(engine::ui::PointerData&) {
    if (!std::exchange(_skipOpen, false))
        return;
    // A bubble that was held back until the buttons can show right away.
    _bubbleTask.SetResult();
    _animationsCanceler.Cancel();
    SkipToEndOfAnimations();
}

// The bar is filled ahead of the player check, so it is drawn even without an animation player.
void EndGamePopup::SkipToEndOfAnimations() {
    // The bar's fill is a clip event that a skip passes over, so the end poses fill it themselves.
    FillStarsBar(false);
    if (!_animation)
        return;
    auto& clips = engine::Service<engine::ClipLibrary>();
    // The prizes banner comes last whatever the table, so its end pose wins.
    const engine::ClipKey* ends[] = {&_gameEnd_In, &WinnerAnimation(), &PrizesAnimation(), &_gameEnd_TotalPrizesBanner};
    // Each clip is set to its last moment in the order of play. Where two clips move the same
    // thing, the later one decides how it ends up.
    for (const auto* clip : ends)
        _animation->Sample(clip->name, clips.GetClip(clip->name)->length);
}

// Starts the closing part without waiting for it. The button clips run on while the banner, the
// panel and the final numbers are put in place.
void EndGamePopup::PlayFinalFlow() {
    // Set before anything else, because a coin that lands from now on shows the player's current
    // balance and not the match's total.
    _finalFlowStarted = true;
    _skipOpen = false;
    (void)PlayFinalAnimations();
    // The function that comes back takes the banner away again and is kept for PlayCloseAnimation.
    if (_context.showBanner && _bannerContainer)
        _bannerOut = _context.showBanner(_bannerContainer, [self = engine::Ref<EndGamePopup>::From(*this)] {
            if (self)
                self->GetBackToLobby();
        });
    if (_playPanelIn)
        _playPanelIn();
    // Comes after showBanner, which may only now have filled its container.
    MakeRoomForSidePanels();
    // A coin still on its way sets the balance itself when it lands.
    if (!_coinInFlight)
        UpdateBalance(_context.player->balance());
    // Ends on the player's current level and ratio, whatever the experience flight has shown so
    // far.
    _mainPlayerXpView->UpdateView({_context.player->level(), _context.player->xpProgressRatio}, false);
}

// The boost stands between the two button clips, so the second set of buttons appears only once
// the boost is over. The bubble is released last.
engine::Task<> EndGamePopup::PlayFinalAnimations() {
    co_await PlayClip(_gameEnd_ButtonsIn1.name, {});
    if (_context.showCoinsBoost && _boostContainer) {
        try {
            co_await _context.showCoinsBoost(_boostContainer, _hasMainPlayerWon, _coinsArea);
        } catch (const engine::TaskCanceled&) {
            // A canceled boost ends this sequence too: neither the second clip nor the release of
            // the bubble follows.
            throw;
        } catch (const std::exception& error) {
            // The player must still get the buttons.
            engine::LogError("[EndGamePopup] the coins boost failed: {}", error.what());
        }
    }
    co_await PlayClip(_gameEnd_ButtonsIn2.name, {});
    _bubbleTask.SetResult();
}

// Reads the position anew on each call, so a counter that has moved is still hit. Without a
// counter the result is the origin.
glm::vec3 EndGamePopup::CoinsFlyTarget() const {
    return _coinsBalance ? _coinsBalance->GetNode()->WorldPosition() : glm::vec3(0);
}

void EndGamePopup::PlayGameEndButtonsInAnimation() {
    (void)PlayButtonsIn();
}

// Another way to bring in the buttons, and like the final flow it releases a waiting bubble at its
// end.
engine::Task<> EndGamePopup::PlayButtonsIn() {
    co_await PlayClip(_gameEnd_ButtonsIn.name, {});
    _bubbleTask.SetResult();
}

void EndGamePopup::FillStarsTooltipBarWithAnimation() {
    FillStarsBar(true);
}

// The bar fills only when the result agrees with the lead on points. A player who led but lost, or
// trailed but won, keeps the bar as Initialize drew it.
void EndGamePopup::FillStarsBar(bool shouldAnimate) {
    if (!_initialized || !_endGameData.StarsBarData || !_bar || _hasMainPlayerWon != _isMainPlayerLeadingInPoints)
        return;
    if (shouldAnimate)
        (void)FillStarsBarAfterFlight();
    else
        _bar->FillBar(false, 0);
}

engine::Task<> EndGamePopup::FillStarsBarAfterFlight() {
    co_await PlayStarsToBarAnimation();
    _bar->FillBar(true, _starsBarFillExtraDurationPercentage);
}

// Sends a sparkle from the point gap to the bar and returns after the fill delay, not at the
// landing. With a start delay of 0.2, a flight of 0.8 and a fill delay of 0.6 seconds, the bar
// starts at 0.6 and the sparkle lands at 1.0. Without the template or its two ends only the delay
// remains.
engine::Task<> EndGamePopup::PlayStarsToBarAnimation() {
    if (_starsParticlesTemplate && _pointGapToBarTweenStartPosition && _pointGapToBarTweenFinalPosition) {
        auto sparkles = _starsParticlesTemplate->Clone(GetNode(), false);
        sparkles->SetActive(true);
        sparkles->SetWorldPosition(_pointGapToBarTweenStartPosition->WorldPosition());
        if (auto rect = sparkles->GetComponent<engine::RectTransform>())
            rect->AdoptPosition();
        // The flight lands on its own; the bar starts filling before it does.
        std::ignore = engine::Tweens::Move(sparkles, _pointGapToBarTweenFinalPosition->WorldPosition(),
                                           engine::Seconds(_pointGapToBarTweenDuration))
                          .SetDelay(engine::Seconds(_pointGapToBarTweenStartMoveDelay))
                          .SetEase(_pointGapToBarTweenEase)
                          .OnComplete([sparkles] {
                              PlayTeleportHapticFeedback();
                              if (sparkles)
                                  sparkles->Destroy();
                          });
    }
    co_await engine::Delay(engine::Seconds(_delayBeforeBarFill), DestroyToken());
}

// The open flag is raised last in the condition, so a click that is refused for lack of data does
// not block later ones.
void EndGamePopup::OnStarTooltipClick() {
    if (!_endGameData.StarsBarData || !_context.showPointGapPopup || std::exchange(_pointGapPopupOpen, true))
        return;
    (void)ShowPointGapPopup();
}

engine::Task<> EndGamePopup::ShowPointGapPopup() {
    // Lowers the flag however this coroutine ends, so that a popup that failed to show can be
    // asked for again.
    engine::ScopeGuard closed([this] { _pointGapPopupOpen = false; });
    auto popup = co_await _context.showPointGapPopup();
    if (_infoButton)
        popup->SetTooltipPosition(_infoButton->WorldPosition());
    // The colours follow the result, as the results' own bar does.
    auto barData = *_endGameData.StarsBarData;
    barData.IsLeadingInPoints = _hasMainPlayerWon;
    popup->Initialize(barData, _endGameData.MainPlayerData().TotalPoints, _endGameData.OpponentData().TotalPoints,
                      false);
    co_await popup->WaitForPopupClose(DestroyToken());
}

void EndGamePopup::UpdateXpView(LevelViewData levelData, bool shouldAnimate) {
    _mainPlayerXpView->UpdateView(levelData, shouldAnimate);
}

// The counter belongs to the shared background view, so it shows the new value beyond this popup
// as well.
void EndGamePopup::UpdateBalance(std::int64_t balance) {
    std::ignore = Bg::V().UpdateCoinsBalanceView(balance);
}

// Only a win has a coin to fly, and a repeated action is ignored until the coin in the air has
// landed.
void EndGamePopup::PlayCoinAnimation() {
    if (_initialized && _hasMainPlayerWon && !_coinInFlight)
        (void)FlyCoin();
}

// Flies a coin to the balance and updates the counter when it arrives. The popup may close
// meanwhile, so everything needed after the wait is either copied first or reached through a
// checked reference.
engine::Task<> EndGamePopup::FlyCoin() {
    _coinInFlight = true;
    engine::Ref<EndGamePopup> self(std::static_pointer_cast<EndGamePopup>(SharedFromThis()));
    auto player = _context.player;
    const auto total = _endGameData.MainPlayerData().BalanceTotal;
    // Lands on the popup's counter while it is up, and on the model's displayed balance in any case.
    bool landed = false;
    // Runs its body once, whether it is called at the landing or by the guard.
    auto land = [&] {
        if (std::exchange(landed, true))
            return;
        // Once the final flow has started, the player's own balance is the newer number. If the
        // match ended on 1500 and a further 500 came in since, the counter shows 2000. Otherwise
        // it shows the match's total, 1500.
        const auto balance = self && self->_finalFlowStarted && player ? player->balance() : total;
        if (self)
            self->_coinInFlight = false;
        std::ignore = Bg::V().UpdateCoinsBalanceView(balance);
    };
    // Covers a flight that is cut off, where the balance would otherwise stay at its old value. It
    // is declared after the lambda and flag that it uses, so it is destroyed before them.
    engine::ScopeGuard landWhenCutShort(land);
    // The coin flies beside the popup, so that leaving the results at once does not take it along.
    auto coin = _coinTemplate->Clone(GetNode()->Parent(), false);
    coin->SetActive(true);
    coin->SetWorldPosition(_coinsArea->WorldPosition());
    if (auto rect = coin->GetComponent<engine::RectTransform>())
        rect->AdoptPosition();
    co_await engine::Tweens::Move(coin, _coinsBalance->GetNode()->WorldPosition(),
                                  engine::Seconds(_coinDurationInSeconds))
        .SetDelay(engine::Seconds(_coinDelayInSeconds))
        .SetEase(_coinEase);
    land();
    // The wait follows the coin's own lifetime, because the coin is not a child of the popup and
    // can outlive it.
    co_await engine::Delay(
        std::chrono::duration_cast<engine::Seconds>(std::chrono::milliseconds(_coinDelayBeforeKillInMS)),
        coin->DestroyToken());
    coin->Destroy();
}

// A match that brought a new level skips this flight.
void EndGamePopup::PlayXpAnimation() {
    if (_initialized && !_endGameData.MainPlayerData().HasLeveledUp)
        (void)FlyXp();
}

engine::Task<> EndGamePopup::FlyXp() {
    engine::Ref<EndGamePopup> self(std::static_pointer_cast<EndGamePopup>(SharedFromThis()));
    // The level falls back on the one from before the match, which still holds because this runs
    // only without a level-up. The ratio is the one after the match.
    const LevelViewData target{_context.player ? _context.player->level() : _before.Level,
                               _endGameData.MainPlayerData().XpProgressRatio};
    auto arrive = [self, target] {
        if (self)
            self->UpdateXpView(target, true);
    };
    // With no flying service the bar still moves to its new value, just without the flight.
    if (!Bg::HasC() || !Bg::C().FlyGoodsToPlace) {
        arrive();
        co_return;
    }
    co_await Bg::C().FlyGoodsToPlace->FlyXPToPlace(GetNode(), _xpOrigin, _xpTarget, std::move(arrive));
}

// Every sound of the popup passes through here, and without a player function they are all silent.
void EndGamePopup::Sound(std::string_view name) const {
    if (_context.playSound)
        _context.playSound(name);
}

void EndGamePopup::PlayScoreSoundEffect() {
    Sound("Game_End_Score");
}

void EndGamePopup::PlayMainPlayerWonSound() {
    Sound("Game_Won");
}

void EndGamePopup::PlayMainPlayerLostSound() {
    Sound("Game_Lost");
}

void EndGamePopup::PlayMediumHapticFeedback() {
    if (auto haptics = Platform().haptics)
        VibrationController{*haptics}.Play(HapticPreset::MediumImpact);
}

// Clears a rematch left on in the shared model by an earlier match. The button turns to offering
// only if the player may start the request.
void EndGamePopup::OnStart() {
    GameplayPopup::OnStart();
    RematchModel::Instance().IsRematchOn = false;
    _rematchButton->GetNode()->SetActive(true);
    if (_isPlayerInitiateRematchRequest)
        SetRematchMode(RematchMode::Offer);
}

// The back key is held only while the popup is enabled, as OnDisabled lets it go again.
void EndGamePopup::OnEnabled() {
    _backKey.Register([self = engine::Ref<EndGamePopup>::From(*this)] {
        if (self)
            self->OnBackButtonClick();
    });
}

void EndGamePopup::OnDisabled() {
    _backKey.Release();
}

// Hides the table line while a boost is visible in the container. An active boost counts as
// visible with any alpha above 0, or when it has no canvas group to fade it.
void EndGamePopup::OnLateUpdate() {
    if (!_tableLine || !_boostContainer)
        return;
    // Checked after the frame's tweens, so that not one frame shows the line through a boost fading in.
    bool covered = false;
    for (std::size_t i = 0; i < _boostContainer->ChildCount() && !covered; ++i) {
        auto boost = _boostContainer->Child(i).Lock();
        if (!boost || !boost->ActiveSelf())
            continue;
        auto group = boost->GetComponent<engine::ui::CanvasGroup>();
        covered = !group || group->Alpha() > 0;
    }
    // Touches the node only when its state has to change, not on each frame.
    if (_tableLine->ActiveSelf() == covered)
        _tableLine->SetActive(!covered);
}

// Besides changing the caption, this makes the button usable again after an earlier press has
// locked it.
void EndGamePopup::SetRematchMode(RematchMode mode) {
    _rematchMode = mode;
    _rematchButton->SetInteractable(true);
    _rematchCaption->SetText(std::string(mode == RematchMode::Offer ? REMATCH_CAPTION : ACCEPT_CAPTION));
}

// One press is one request, since the button is locked before the request goes out. An offer
// leaves the other buttons usable, while accepting locks the lobby and new game buttons as well.
void EndGamePopup::OnRematchClicked() {
    if (!_rematchButton->Interactable() || !_context.rematch)
        return;
    _rematchButton->SetInteractable(false);
    if (_rematchMode == RematchMode::Offer) {
        _context.rematch->OfferRematch();
        return;
    }
    _lobbyButton->SetInteractable(false);
    _newGameButton->SetInteractable(false);
    _context.rematch->AcceptRematch();
}

// The two flags move in opposition: turning a rematch on marks its animation as unfinished until
// PlayRematchAnimation has run, and turning it off leaves no animation to wait for.
void EndGamePopup::SetRematchGame(bool value) {
    auto& model = RematchModel::Instance();
    model.IsRematchOn = value;
    model.IsFinishedPlayRematchAnimation = !value;
}

void EndGamePopup::EnableRematchButton(bool enable) {
    _rematchButton->SetInteractable(enable);
}

void EndGamePopup::EnableNewGameButton(bool enable) {
    _newGameButton->SetInteractable(enable);
}

void EndGamePopup::EnableLobbyButton(bool enable) {
    _lobbyButton->SetInteractable(enable);
}

engine::Task<> EndGamePopup::PlayRematchAnimation() {
    co_await PlayClip(_gameEnd_Rematch.name, {});
    RematchModel::Instance().IsFinishedPlayRematchAnimation = true;
}

// Called without a text, this shows the one already stored. Several calls before the buttons
// arrive share one waiting task, and the last text given is the one shown.
void EndGamePopup::ShowBubble(std::optional<std::string> text) {
    if (text)
        RematchModel::Instance().BubbleTex = std::move(text);
    if (!std::exchange(_bubbleWaiting, true))
        (void)WaitAndShowBubble();
}

// The text is read after the wait, which is how a later call can still replace it. A player who
// has chosen to leave meanwhile gets no bubble.
engine::Task<> EndGamePopup::WaitAndShowBubble() {
    co_await _bubbleTask.GetTask();
    _bubbleWaiting = false;
    _bubbleContainer->SetActive(!_isNewGameOrExit);
    _bubbleText->SetText(RematchModel::Instance().BubbleTex.value_or(""));
}

// The flag is raised first, so a bubble still waiting will stay hidden when it is released.
void EndGamePopup::LeaveRematch() {
    _isNewGameOrExit = true;
    _bubbleContainer->SetActive(false);
    if (_context.rematch)
        _context.rematch->Leave(RematchModel::Instance().IsRematchOn);
}

// The back key does only what the lobby button could do at that moment, so it is ignored once an
// accepted rematch has locked that button.
void EndGamePopup::OnBackButtonClick() {
    if (_lobbyButton->Interactable() && _lobbyButton->GetNode()->ActiveInHierarchy())
        GetBackToLobby();
}

void EndGamePopup::GetBackToLobby() {
    // The back key and the button can both come in while the out clip plays: the lobby is asked for once.
    if (std::exchange(_exiting, true))
        return;
    if (_context.reportEvent)
        _context.reportEvent("Back to Lobby Button Clicked");
    (void)Exit();
}

// Leaves the rematch, sends off the prizes, closes the popup and only then asks for the lobby.
engine::Task<> EndGamePopup::Exit() {
    LeaveRematch();
    // The prizes won leave their places as the results close; where they go is their feature's.
    if (auto off = std::exchange(_prizesOff, nullptr))
        off();
    // Copied to the coroutine, because the popup and its context may be gone once the closing is
    // done.
    auto showLobby = _context.showLobby;
    co_await ClosePopupAsync();
    if (showLobby)
        showLobby();
}

// Ignored once the way to the lobby has begun, so that the two exits cannot both run. The popup is
// not closed here.
void EndGamePopup::OnNewGameClicked() {
    if (_exiting)
        return;
    LeaveRematch();
    Sound("Start_Game_Clicked");
    if (_context.startNewGame)
        _context.startNewGame();
}

// The banner leaves at the same time as the out clip plays, and its function is taken out first so
// that it is called once.
engine::Task<> EndGamePopup::PlayCloseAnimation() {
    if (auto out = std::exchange(_bannerOut, nullptr))
        out();
    co_await PlayClip(_gameEnd_Out.name, {});
}

} // namespace zuviva
