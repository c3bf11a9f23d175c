/*
 * Runs one boost from its offer to its close, with _phase deciding which events still count.
 * ShowCoinsBoostRVScale opens the view and then waits on _closed, while the view's callbacks start
 * the other coroutines: a stop leads to the video, a timeout to the explosion, and either path
 * ends in the close. The paid prize arrives separately, through OnBonusApproved. The phase or view
 * can change during an await, so the stop and timeout handlers keep a local copy of _view and
 * compare it with the member before they go on.
 */
#include "progression/boost/RewardedVideoController.h"

#include "engine/async/WhenAll.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "ims/model/IMSInteractionZone.h"
#include "progression/boost/CoinsBoostModel.h"
#include "progression/boost/EndGameRVScaleSettings.h"

namespace zuviva {

RewardedVideoController::RewardedVideoController(Setup setup) : _setup(std::move(setup)) {}

// Without a settings node this yields an empty Ref, which ViewFor answers with the shipped view
// names and the opening with no coin settings.
engine::Ref<EndGameRVScaleSettings> RewardedVideoController::Settings() const {
    return _setup.settings ? _setup.settings->GetComponent<EndGameRVScaleSettings>()
                           : engine::Ref<EndGameRVScaleSettings>{};
}

// Asks the zone callback anew on each call, so the answer follows the zone's current state.
bool RewardedVideoController::HasCoinsBoost() const {
    return _setup.zone && _setup.zone() != nullptr;
}

engine::Task<> RewardedVideoController::ShowCoinsBoostRVScale(engine::Ref<engine::Node> parent, bool isWin,
                                                              engine::Ref<engine::Node> coinsTweenStartPosition) {
    // Requiring Idle turns away a second offer while a boost is running.
    if (_phase != Phase::Idle || !HasCoinsBoost() || !_setup.model || !_setup.makeView)
        co_return;
    if (!_setup.isVideoAvailable || !_setup.isVideoAvailable()) {
        engine::LogError("[CoinsBoost] the ads controller has no videos available");
        co_return;
    }
    if (_setup.model->Timer < 0) {
        engine::LogError("[CoinsBoost] Timer is < 0.");
        co_return;
    }
    engine::LogInfo("[CoinsBoost] Instantiating default asset");
    auto view = co_await _setup.makeView(isWin, parent);
    if (!view) {
        engine::LogError("[CoinsBoost] coinsBoostView is null");
        co_return;
    }
    // The zone is fetched again because it may have gone while the view was being made. _view is
    // not set yet at this point, so the new view has to be destroyed here directly.
    auto zone = _setup.zone();
    if (!zone) {
        view->DestroyView();
        co_return;
    }
    _view = view;
    _phase = Phase::Opening;
    // The prize and the completion source belong to one boost. A fresh source keeps the end of an
    // earlier boost from completing this one, and its task is taken before the view receives its
    // callbacks, so a close during the opening is still seen by the await at the end.
    _selectedPrize.reset();
    _closed = {};
    auto closed = _closed.GetTask();

    const auto self = engine::Ref<RewardedVideoController>::From(*this);
    // The log text is built before the prizes are moved into the view's data. Prizes worth 100 and
    // 200 are logged as "100, 200".
    std::vector<IMSGoodsList> prizes = _setup.prizes ? _setup.prizes(*zone) : std::vector<IMSGoodsList>{};
    std::string values;
    for (const auto& prize : prizes)
        values += (values.empty() ? "" : ", ") + std::to_string(prize.CoinsValue());
    engine::LogInfo("[CoinsBoost] prize list: {}", values);

    view->Initialize({.Goods = std::move(prizes),
                      .Time = _setup.model->OfferTime(),
                      .PickerSpeed = _setup.model->PickerSpeed,
                      .HighlightTime = _setup.model->HighlightTimeForEachPrize,
                      // The view can outlive the controller when the whole app goes at once.
                      .actions = {.OnStopButtonPressed =
                                      [self] {
                                          if (self)
                                              std::ignore = self->OnCoinBoostStopButtonPressed();
                                      },
                                  .OnCancel =
                                      [self] {
                                          if (self)
                                              std::ignore = self->CloseCoinsBoostRVView();
                                      },
                                  .OnTimeEnd =
                                      [self] {
                                          if (self)
                                              std::ignore = self->OnTimeEnd();
                                      },
                                  .OnGone =
                                      [self] {
                                          if (self)
                                              self->Forget();
                                      }}});
    // Whichever ends first starts the countdown; the other plays on.
    const auto settings = Settings();
    std::ignore =
        co_await engine::WhenAny(view->PlayCoinsAnimation(coinsTweenStartPosition ? coinsTweenStartPosition : parent,
                                                          settings ? settings->EndGameRvScaleCoinsTweenSettings()
                                                                   : engine::Ref<EndGameRVScaleCoinsTweenSettings>{}),
                                 view->PlayInAnimation());
    // The no-thanks button may have closed the boost while it opened.
    if (_phase == Phase::Opening && _view == view) {
        _phase = Phase::Selecting;
        view->StartTimerAndPrizeSelection();
    }
    // Holds the caller until CloseCoinsBoostRVView or Forget sets the result, whichever way the
    // boost ends.
    co_await std::move(closed);
}

engine::Task<> RewardedVideoController::OnCoinBoostStopButtonPressed() {
    // The stop means something only while the prizes are being picked.
    if (_phase != Phase::Selecting)
        co_return;
    // Leaving Selecting before the first await makes a second press, or a timeout that comes now,
    // return at its own phase check.
    _phase = Phase::Watching;
    auto view = _view;
    _selectedPrize = co_await view->DisableViewAndGetSelectedPrizeView();
    // The view may have gone or begun to close while the selection came to rest; then this press
    // has nothing left to do.
    if (_phase != Phase::Watching || _view != view)
        co_return;
    auto zone = _setup.zone ? _setup.zone() : nullptr;
    if (!zone || !_selectedPrize) {
        engine::LogError("[RewardedVideoController.OnCoinBoostStopButtonPressed] [iZone == null]");
        co_await CloseCoinsBoostRVView();
        co_return;
    }
    // Set before the video starts, because the bonus may arrive while showVideo is still being
    // awaited, and Award ignores a bonus when this flag is false.
    _awaitingPrize = true;
    bool granted = false;
    try {
        granted = _setup.showVideo && co_await _setup.showVideo(zone, *_selectedPrize);
    } catch (const engine::TaskCanceled&) {
        // Cancellation passes on to the awaiting code, while other standard exceptions are logged
        // and leave granted false, which closes the boost below.
        throw;
    } catch (const std::exception& error) {
        engine::LogError("[RewardedVideoController.OnCoinBoostStopButtonPressed] [{}]", error.what());
    }
    // When the bonus came during the video, Award has already moved the phase on to Awarding or
    // further, and the close is its job.
    if (_view != view || _phase != Phase::Watching)
        co_return;
    // A granted claim does nothing more here: the phase stays at Watching until OnBonusApproved
    // brings the goods.
    if (!granted) {
        engine::LogError("[RewardedVideoController.OnCoinBoostStopButtonPressed] [IsSendClaimBonusDataSucceeded == "
                         "false]");
        co_await CloseCoinsBoostRVView();
    }
}

void RewardedVideoController::OnBonusApproved(std::shared_ptr<IMSGoodsList> goods) {
    std::ignore = Award(std::move(goods));
}

// Pays out the bonus in order: mark the prize, fly its coins, then close. Missing goods close the
// boost, whereas goods that come when no prize is awaited are ignored.
engine::Task<> RewardedVideoController::Award(std::shared_ptr<IMSGoodsList> goods) {
    if (!goods) {
        engine::LogError("[RewardedVideoController.OnBonusApproved] [goods == null]");
        co_await CloseCoinsBoostRVView();
        co_return;
    }
    if (!_awaitingPrize || !_view || !_selectedPrize)
        co_return;
    // Clearing the flag before the awaits means that a second bonus during the coin flight is
    // ignored and does not pay twice on screen.
    _awaitingPrize = false;
    _phase = Phase::Awarding;
    auto view = _view;
    const int prize = *_selectedPrize;
    engine::LogInfo("[CoinsBoost] Bonus is {0} on index {1} (index number starts from 0)", goods->CoinsValue(), prize);
    view->SetViewAccordingToSelectedPrize(prize);
    co_await view->FlyPrizeCoins(prize, goods->CoinsValue());
    co_await CloseCoinsBoostRVView();
}

engine::Task<> RewardedVideoController::OnTimeEnd() {
    if (_phase != Phase::Selecting)
        co_return;
    // A stop pressed from here on is ignored, since it needs Selecting.
    _phase = Phase::Exploding;
    auto view = _view;
    co_await view->DisableViewAndExplodeTimer();
    // Forget resets _view when the view goes during the explosion, and then there is nothing left
    // to close.
    if (_view == view)
        co_await CloseCoinsBoostRVView();
}

// Returns when Idle, so a view that goes after a finished close changes nothing. Otherwise the
// state is reset before _closed is set, so code resumed by it already finds the controller idle.
void RewardedVideoController::Forget() {
    if (_phase == Phase::Idle)
        return;
    engine::LogInfo("[CoinsBoost] the boost's view went before the boost closed");
    _phase = Phase::Idle;
    _awaitingPrize = false;
    _view.reset();
    _closed.SetResult();
}

engine::Task<> RewardedVideoController::CloseCoinsBoostRVView() {
    // A second close request returns at once and does not wait for the one under way.
    if (!_view || _phase == Phase::Idle || _phase == Phase::Closing)
        co_return;
    _phase = Phase::Closing;
    _awaitingPrize = false;
    auto view = _view;
    co_await view->PlayCloseAnimation();
    // The controller is idle and has let go of the view before DestroyView, so an OnGone raised by
    // the destruction finds Idle in Forget and returns. The local copy keeps the view alive until
    // then.
    _phase = Phase::Idle;
    _view.reset();
    const bool removed = _setup.removeZone && _setup.removeZone();
    engine::LogInfo("[CoinsBoost] {} removed interaction zone on end game scale view closed",
                    removed ? "Successfully" : "Failed to");
    view->DestroyView();
    _closed.SetResult();
}

} // namespace zuviva
