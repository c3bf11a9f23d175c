/*
 * Declares the visible side of the rating dialogue: references to its nodes and texts, the star
 * animation, and coroutines for claiming and collecting. Which step may follow which is decided by
 * RateUsSteps, held here as _steps, and its decisions come back through callbacks of the kind
 * MakeHooks returns. The popup stores no step of its own, so CurrentState reads it straight from
 * that object.
 */
#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "services/rateus/RateusController.h"
#include "ui/popups/base/BgPopupBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace zuviva {

// Declared only, which is enough for the shared pointers here; code that looks inside the model
// needs its definition.
struct BonusCodeModel;

/// Asks for one to five stars and pays a coin bonus for it: five stars go through the store's review, four
/// straight to the bonus, fewer to a feedback step that offers the support page first.
class RateUsPopup : public BgPopupBase {
public:
    using State = RateUsSteps::State;

    static void Describe(engine::ComponentDescription<RateUsPopup>& description);

    // Stars count from 1, which leaves 0 to mean that none is chosen; RateUsSteps::Submit does
    // nothing on 0.
    void OnStar1() { OnStarClicked(1); }
    void OnStar2() { OnStarClicked(2); }
    void OnStar3() { OnStarClicked(3); }
    void OnStar4() { OnStarClicked(4); }
    void OnStar5() { OnStarClicked(5); }
    void OnStarClicked(int stars);
    void OnSubmitButtonClicked();
    void OnShareButtonClicked();
    void OnCloseClick() override;
    void OnCollectButtonClicked();
    /// The award: its coins show, and collecting is possible from now on.
    void OnCollectMessageReceived(std::shared_ptr<BonusCodeModel> model);

    State CurrentState() const { return _steps.CurrentState(); }
    const RateUsSteps& Steps() const { return _steps; }
    bool IsStarFull(int index) const;
    bool IsCollectEnabled() const;
    // Only the presence of the source counts, so cancelling it is not enough: the optional must be
    // reset before this reads false.
    bool IsAnimatingStars() const { return _animation.has_value(); }
    ReferenceResolution GetReferenceResolution() const override { return ReferenceResolution::FullHD; }

    float _StarsAnimationDelay = 0.3F;
    float FLICKER_TOTAL_TIME = 2.4F;
    float FLICKER_RATE = 0.3F;

protected:
    void OnAdded() override;
    void OnRemoved() override;
    void OnDestroyed() override;

private:
    RateUsSteps::Hooks MakeHooks();
    void ShowState(State state);
    void SetStars(int full);
    void StartStarsAnimation();
    void StopStarsAnimation();
    // The token is taken by value, so the coroutine keeps its own copy while suspended, whatever
    // becomes of the caller's.
    engine::Task<> StarsAnimation(engine::CancellationToken token);
    engine::Task<> Claim(int type);
    engine::Task<> Collect();
    // The optional keeps a missing amount apart from an amount of zero.
    void ShowAmount(engine::Ref<engine::ui::Text> text, std::optional<std::int64_t> coins);

    engine::Ref<engine::Node> _starsState;
    engine::Ref<engine::Node> _feedbackState;
    engine::Ref<engine::Node> _collectState;
    engine::Ref<engine::Node> _starsRow;
    engine::Ref<engine::ui::Text> _feedbackTitle;
    engine::Ref<engine::ui::Text> _feedbackSubtitle;
    engine::Ref<engine::ui::Text> _feedbackAction;
    engine::Ref<engine::ui::Text> _feedbackCoinsPrize;
    engine::Ref<engine::ui::Text> _collectCoinsPrize;
    engine::Ref<engine::ui::Text> _collectAction;
    engine::Ref<engine::ui::Button> _collectButton;
    engine::Ref<engine::Node> _leaveButton;
    engine::Ref<engine::Node> _backgroundObjects;
    engine::Ref<engine::Node> _uiCoinsView;
    engine::Ref<engine::Node> _coinPiece;

    // Starts with empty hooks. RateUsSteps tests each hook before calling it, so until real ones
    // are set its steps change without any effect outside.
    RateUsSteps _steps{{}};
    std::optional<engine::CancellationSource> _animation;
    std::shared_ptr<BonusCodeModel> _goodsForRate;
    bool _collecting = false;
};

} // namespace zuviva
