#pragma once

#include "engine/async/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

class BonusModel;
class MMessage;
class StoreReview;

/// The store's review prompt and the rate-us bonus amounts.
class RateusController {
public:
    RateusController(std::shared_ptr<BonusModel> bonus, std::shared_ptr<StoreReview> review);

    /// The store's two review steps, one run at a time: a newer run replaces one still waiting.
    void OpenInternalPlatformRateUs(std::function<void()> onSuccess, std::function<void(std::string)> onFailure);
    /// The store bonus for five stars, else the support bonus; none when the server sent no amount.
    std::optional<int> GetRateUsCoinPrize(int starsAmount) const;
    /// Whether the popup may be offered: not on the web and only while the server says so.
    bool IsEligible() const;
    /// Queues the rate-us popup last, when it may be offered.
    void ShowRateDialog() const;
    /// The amounts and the eligibility that ride on a level-up ("LB", items 7 to 9), where the message has them.
    static void ReadLevelUpBonus(BonusModel& bonus, const MMessage& message);

    /// A test can run the review without a frame loop.
    static engine::Task<> OpenReviewDialogue(std::shared_ptr<StoreReview> review, std::shared_ptr<int> run, int myRun,
                                             std::function<void()> onSuccess,
                                             std::function<void(std::string)> onFailure);

private:
    std::shared_ptr<BonusModel> _bonus;
    std::shared_ptr<StoreReview> _review;
    std::shared_ptr<int> _run = std::make_shared<int>(0);
};

/// What the rate-us popup does, step by step, apart from how it looks.
class RateUsSteps {
public:
    enum class State { Stars = 0, Feedback = 1, Collect = 2, ThankYou = 3 };

    static constexpr int STARS_COUNT = 5;
    static constexpr int FIVE_STARS_RATE_PARAM = 18;
    static constexpr int LESS_THEN_FIVE_STARS_RATE_PARAM = 19;

    struct Hooks {
        std::function<void(std::function<void()> onSuccess, std::function<void(std::string)> onFailure)> openReview;
        /// Claims the bonus of a type; the popup shows the award when it comes.
        std::function<void(int type)> claimBonus;
        std::function<void()> openContactUs;
        std::function<void(std::string)> reportEvent;
        std::function<void()> close;
        /// Raised on every change of step.
        std::function<void(State)> showState;
    };

    explicit RateUsSteps(Hooks hooks) : _hooks(std::move(hooks)) {}

    void OnStarClicked(int stars);
    /// The stars step's action: nothing without a star.
    void Submit();
    /// The feedback step's action: the support page, then the bonus.
    void Share();
    /// The leave button: out of the stars step, on to the bonus from the feedback step.
    void Leave();

    State CurrentState() const { return _state; }
    int Stars() const { return _rateStarIndex; }
    bool EntitledForPrize() const { return _entitledForPrize; }
    int BonusType() const {
        return _rateStarIndex == STARS_COUNT ? FIVE_STARS_RATE_PARAM : LESS_THEN_FIVE_STARS_RATE_PARAM;
    }

private:
    void SetState(State state);
    void ShowCollect();

    Hooks _hooks;
    State _state = State::Stars;
    int _rateStarIndex = 0;
    bool _entitledForPrize = false;
    bool _claimed = false;
};

} // namespace zuviva
