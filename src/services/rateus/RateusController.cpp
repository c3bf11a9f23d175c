/*
 * Runs the store review, reads and hands out the bonus amounts, and moves the rating dialogue
 * through its steps. RateusController works on a shared BonusModel that ReadLevelUpBonus fills
 * from a server message, and eligibility and prizes are then answered from it. RateUsSteps knows
 * neither the popup nor the controller: it reaches the outside through its hooks, and each way to
 * the bonus ends in ShowCollect, which pays once. The review is a coroutine that checks a shared
 * run counter after each wait, so a replaced run ends silently.
 */
#include "services/rateus/RateusController.h"

#include "comms/codec/MMessage.h"
#include "comms/codec/MessageReadExtensions.h"
#include "economy/bonus/BonusModel.h"
#include "engine/log/Log.h"
#include "platform/prompts/StoreReview.h"
#include "ui/popups/manager/BgPopupManager.h"

#include <fmt/format.h>

namespace zuviva {

RateusController::RateusController(std::shared_ptr<BonusModel> bonus, std::shared_ptr<StoreReview> review)
    : _bonus(std::move(bonus)), _review(std::move(review)) {}

void RateusController::OpenInternalPlatformRateUs(std::function<void()> onSuccess,
                                                  std::function<void(std::string)> onFailure) {
    // A newer run makes the one still waiting give up when its step ends.
    const int myRun = ++*_run;
    // The coroutine is static and gets shared copies of the review and the counter, so it never
    // reaches back into the controller.
    std::ignore = OpenReviewDialogue(_review, _run, myRun, std::move(onSuccess), std::move(onFailure));
}

engine::Task<> RateusController::OpenReviewDialogue(std::shared_ptr<StoreReview> review, std::shared_ptr<int> run,
                                                    int myRun, std::function<void()> onSuccess,
                                                    std::function<void(std::string)> onFailure) {
    const auto fail = [&](std::string text) {
        if (onFailure)
            onFailure(std::move(text));
    };
    // Without a store object the caller gets the same kind of failure text as for a failed
    // request.
    if (!review) {
        fail("RequestReviewFlow error: " + std::string(ToString(ReviewError::StoreNotFound)));
        co_return;
    }
    engine::LogInfo("[Review] REQUEST REVIEW - BEFORE");
    const ReviewError request = co_await review->RequestReviewFlow();
    // If run 1 waits here and a second call raises the counter to 2, run 1 resumes with myRun 1
    // and leaves. Neither of its callbacks is called, so a caller must not count on hearing back.
    if (*run != myRun)
        co_return;
    engine::LogInfo("[Review] REQUEST REVIEW - ERROR {}", ToString(request));
    if (request != ReviewError::NoError) {
        fail("RequestReviewFlow error: " + std::string(ToString(request)));
        co_return;
    }
    engine::LogInfo("[Review] REQUEST REVIEW - AFTER");
    engine::LogInfo("[Review] LAUNCH REVIEW - BEFORE");
    const ReviewError launch = co_await review->LaunchReviewFlow();
    // Checked again because a newer run may have started during the launch as well.
    if (*run != myRun)
        co_return;
    engine::LogInfo("[Review] LAUNCH REVIEW - ERROR {}", ToString(launch));
    if (launch != ReviewError::NoError) {
        fail("LaunchReviewFlow error: " + std::string(ToString(launch)));
        co_return;
    }
    engine::LogInfo("[Review] LAUNCH REVIEW - AFTER");
    if (onSuccess)
        onSuccess();
}

std::optional<int> RateusController::GetRateUsCoinPrize(int starsAmount) const {
    if (!_bonus)
        return std::nullopt;
    // Only the exact count of five selects the store list; any other number, 0 included, reads the
    // support list. Of the chosen list only the first entry is used.
    const auto& amounts =
        starsAmount == RateUsSteps::STARS_COUNT ? _bonus->rateUsStoreBonusData : _bonus->rateUsSupportBonusData;
    if (amounts.empty())
        return std::nullopt;
    return amounts.front();
}

bool RateusController::IsEligible() const {
    // This build is never the web build.
    return _bonus && _bonus->isEligibleForRateUsBonus;
}

void RateusController::ShowRateDialog() const {
    if (!IsEligible())
        return;
    if (auto manager = BgPopupManager::Current())
        manager->DisplayPopup(PopupType::Rate_Us, PopupDisplayMode::AddLast);
    else
        engine::LogError("No popup queue to offer the rating on");
}

void RateusController::ReadLevelUpBonus(BonusModel& bonus, const MMessage& message) {
    namespace Read = MessageReadExtensions;
    constexpr int STORE_IDX = 7;
    constexpr int SUPPORT_IDX = 8;
    constexpr int ELIGIBLE_IDX = 9;
    const auto& params = message.Params();
    // An index needs a longer list: item 9 takes at least ten parameters. Each field is judged by
    // itself and keeps its old value when its item is absent, so a message of eight parameters can
    // change the store amounts only.
    const auto has = [&](int index) {
        return static_cast<int>(params.size()) > index && !Read::IsEmpty(params, index);
    };
    if (has(STORE_IDX) && Read::IsComp(params, STORE_IDX))
        bonus.rateUsStoreBonusData = Read::AsIntList(Read::GetComp(params, STORE_IDX));
    if (has(SUPPORT_IDX) && Read::IsComp(params, SUPPORT_IDX))
        bonus.rateUsSupportBonusData = Read::AsIntList(Read::GetComp(params, SUPPORT_IDX));
    if (has(ELIGIBLE_IDX))
        bonus.isEligibleForRateUsBonus = Read::GetInt(params, ELIGIBLE_IDX) != 0;
}

// The state is stored before the hook runs, so a hook that asks for CurrentState gets the new
// step.
void RateUsSteps::SetState(State state) {
    _state = state;
    if (_hooks.showState)
        _hooks.showState(state);
}

void RateUsSteps::OnStarClicked(int stars) {
    if (_state != State::Stars)
        return;
    // Out-of-range input is pulled in: 7 becomes 5 and -2 becomes 0, which Submit treats as no
    // choice.
    _rateStarIndex = std::clamp(stars, 0, STARS_COUNT);
}

void RateUsSteps::Submit() {
    if (_state != State::Stars || _rateStarIndex == 0)
        return;
    if (_hooks.reportEvent)
        _hooks.reportEvent(fmt::format("[RATE US] Rate Us SubmitRated {} Stars", _rateStarIndex));
    if (_rateStarIndex == 4) {
        ShowCollect();
    } else if (_rateStarIndex == STARS_COUNT) {
        // With no review to open, five stars still lead to the bonus.
        if (!_hooks.openReview) {
            ShowCollect();
            return;
        }
        // The success callback refers to this object, which must therefore still exist when the
        // review ends. A failure is only logged: the step stays at Stars, and the player can
        // submit again or leave.
        _hooks.openReview([this] { ShowCollect(); },
                          [](const std::string& failure) { engine::LogWarning("{}", failure); });
    } else {
        // Remembers the promised bonus, so that Leave on the feedback step goes to the bonus
        // instead of closing.
        _entitledForPrize = true;
        SetState(State::Feedback);
    }
}

void RateUsSteps::Share() {
    if (_state != State::Feedback)
        return;
    if (_hooks.openContactUs)
        _hooks.openContactUs();
    ShowCollect();
}

void RateUsSteps::Leave() {
    if (_hooks.reportEvent)
        _hooks.reportEvent("[RATE US] Rate Us Closed");
    if (_entitledForPrize) {
        ShowCollect();
        return;
    }
    // On the collect step the leave button reports its event but does not close the popup.
    if (_state == State::Collect)
        return;
    if (_hooks.close)
        _hooks.close();
}

void RateUsSteps::ShowCollect() {
    if (_claimed)
        return;
    // Both flags change before any hook runs, so a hook that calls back into Share or Leave cannot
    // claim a second time.
    _claimed = true;
    _entitledForPrize = false;
    SetState(State::Collect);
    // The type follows the stars held at this moment: 5 gives 18, while 1 to 4 give 19.
    if (_hooks.claimBonus)
        _hooks.claimBonus(BonusType());
}

} // namespace zuviva
