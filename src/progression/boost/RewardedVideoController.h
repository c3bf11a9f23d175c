#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/object/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Node;
}

namespace zuviva {

class CoinsBoostModel;
class EndGameRVScaleCoinsTweenSettings;
class EndGameRVScaleSettings;
struct IMSInteractionZone;
using IMSInteractionZonePtr = std::shared_ptr<IMSInteractionZone>;

/// The dress of the boost: the stop button's background, the side image and the prizes' backgrounds. The flow opens
/// every boost in X1; the view wears X2 as well.
enum class CoinsBoostViewState { X1 = 0, X2 = 1 };

/// What the player's input on the boost starts in its flow.
struct EndGameCoinsBoostViewActions {
    std::function<void()> OnStopButtonPressed;
    std::function<void()> OnCancel;
    std::function<void()> OnTimeEnd;
    /// The view went with its parent, the end-game popup, before the boost closed.
    std::function<void()> OnGone;
};

/// What one boost opens with: its dress, its prizes, its countdown and its actions.
struct EndGameCoinsBoostViewData {
    CoinsBoostViewState State = CoinsBoostViewState::X1;
    std::vector<IMSGoodsList> Goods;
    int Time = 0;
    /// Seconds of a picker sweep and of a cash-back highlight; 0 keeps the view's own.
    float PickerSpeed = 0;
    float HighlightTime = 0;
    EndGameCoinsBoostViewActions actions;
};

/// What the boost's view offers its flow: the frame, the countdown, the stop button and the prize row.
class IEndGameCoinsBoostView {
public:
    virtual ~IEndGameCoinsBoostView() = default;
    virtual void Initialize(EndGameCoinsBoostViewData data) = 0;
    virtual engine::Task<> PlayInAnimation() = 0;
    /// The coins that fly from the node `from` to the boost's side image as it opens; done at once when the settings
    /// name no effect.
    virtual engine::Task<> PlayCoinsAnimation(engine::Ref<engine::Node> from,
                                              engine::Ref<EndGameRVScaleCoinsTweenSettings> tween) = 0;
    virtual void StartTimerAndPrizeSelection() = 0;
    /// Darkens the stop button, removes the countdown and stops the selection on a prize.
    virtual engine::Task<std::optional<int>> DisableViewAndGetSelectedPrizeView() = 0;
    /// Darkens the stop button and every prize, and plays the countdown's explode clip.
    virtual engine::Task<> DisableViewAndExplodeTimer() = 0;
    virtual void SetViewAccordingToSelectedPrize(int prizeIndex) = 0;
    /// Flies the prize's coins from it to the end-game popup's balance.
    virtual engine::Task<> FlyPrizeCoins(int prizeIndex, std::int64_t coins) = 0;
    virtual engine::Task<> PlayCloseAnimation() = 0;
    virtual void DestroyView() = 0;
};

/// The end-game coins boost: the server's "RV1" zone offers a row of prizes; the stop picks one and a rewarded
/// video pays for it, and the granted coins fly into the end-game popup.
class RewardedVideoController final : public engine::Object {
public:
    struct Setup {
        std::shared_ptr<CoinsBoostModel> model;
        std::function<IMSInteractionZonePtr()> zone;
        /// Removes the boost's zone; false when there was none.
        std::function<bool()> removeZone;
        std::function<bool()> isVideoAvailable;
        /// Shows the video for the prize and yields whether its claim was granted.
        std::function<engine::Task<bool>(IMSInteractionZonePtr zone, int prizeIndex)> showVideo;
        /// The prizes of the zone, in order.
        std::function<std::vector<IMSGoodsList>(const IMSInteractionZone& zone)> prizes;
        /// Makes the boost's view under `parent`: the coins boost after a win, the cash back after a loss.
        std::function<engine::Task<std::shared_ptr<IEndGameCoinsBoostView>>(bool isWin,
                                                                            engine::Ref<engine::Node> parent)>
            makeView;
        /// The shipped boost's settings, read from content; none keeps the defaults.
        std::shared_ptr<engine::Node> settings;
    };

    explicit RewardedVideoController(Setup setup);

    bool HasCoinsBoost() const;
    CoinsBoostModel& Model() const { return *_setup.model; }
    /// The views and the opening coins of the shipped boost; none when the content has none.
    engine::Ref<EndGameRVScaleSettings> Settings() const;
    /// Offers the boost when there is one and a video to pay for it; done once the boost has closed. The opening
    /// coins start from `coinsTweenStartPosition`, the end-game popup's coins.
    engine::Task<> ShowCoinsBoostRVScale(engine::Ref<engine::Node> parent, bool isWin,
                                         engine::Ref<engine::Node> coinsTweenStartPosition = {});
    /// True from the boost's opening until it has closed.
    bool IsRewardedVideoFlowActive() const { return _phase != Phase::Idle; }
    /// True while a stopped boost waits for its prize: only then is an arriving bonus this boost's.
    bool IsAwaitingPrize() const { return _awaitingPrize; }
    /// The bonus that this boost's video paid for; none closes the boost.
    void OnBonusApproved(std::shared_ptr<IMSGoodsList> goods);

private:
    enum class Phase { Idle, Opening, Selecting, Watching, Awarding, Exploding, Closing };

    engine::Task<> OnCoinBoostStopButtonPressed();
    engine::Task<> OnTimeEnd();
    engine::Task<> Award(std::shared_ptr<IMSGoodsList> goods);
    engine::Task<> CloseCoinsBoostRVView();
    /// Ends the boost at once, without its close animation, when its view has gone.
    void Forget();

    Setup _setup;
    std::shared_ptr<IEndGameCoinsBoostView> _view;
    Phase _phase = Phase::Idle;
    bool _awaitingPrize = false;
    std::optional<int> _selectedPrize;
    engine::TaskCompletionSource<> _closed;
};

} // namespace zuviva
