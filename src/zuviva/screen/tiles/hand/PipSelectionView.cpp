/*
 * Runs the choice of a pip value from opening to approval or cancelling. `Initialize` resets the
 * buttons and installs the handlers, and `PlayInAnimationAndEnableView` then opens the view; until
 * that call, presses, approval and cancelling are ignored. A press records the pip, and approval
 * looks up that pip's stored score and screen place and reports them. Neither approving nor
 * cancelling closes the view here: that takes a call to `PlayOutAnimationAndDisableView`.
 */
#include "zuviva/screen/tiles/hand/PipSelectionView.h"

#include "common/Engine.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "zuviva/screen/board/ScorePlacementIndicatorView.h"

#include <fmt/format.h>

namespace zuviva {

void PipSelectionSinglePipView::Describe(engine::ComponentDescription<PipSelectionSinglePipView>& description) {
    description.Required("_pipValue", &PipSelectionSinglePipView::_pipValue)
        .Field("_pipsImage", &PipSelectionSinglePipView::_pipsImage)
        .Field("_scoreBadge", &PipSelectionSinglePipView::_scoreBadge)
        .Field("_scoreText", &PipSelectionSinglePipView::_scoreText)
        .Action("OnPipPressed", &PipSelectionSinglePipView::OnPipPressed);
}

// The sprite name is built from the pip value, so the button for 3 shows "zuviva/screen/pips/3".
void PipSelectionSinglePipView::OnCreated() {
    if (_pipsImage)
        _pipsImage->SetSprite(fmt::format("zuviva/screen/pips/{}", _pipValue));
}

void PipSelectionSinglePipView::OnPipPressed() {
    // A handler may sign this pip up anew (a spinner's second pip), which would free the running handler: call a copy.
    if (const auto handler = _onPipPressed)
        handler(_pipValue);
}

// The number is written even when `visible` is false, so a hidden badge is already up to date when
// it appears. On a plain badge a scoring 10 reads "+10", any other 10 just "10".
void PipSelectionSinglePipView::SetScore(int score, bool isScoreGiving, bool visible) {
    // A score badge of the board's kind colours itself; a plain one only shows the number.
    const auto badge =
        _scoreBadge ? engine::Ref<ScorePlacementIndicatorView>(_scoreBadge->GetComponent<ScorePlacementIndicatorView>())
                    : engine::Ref<ScorePlacementIndicatorView>{};
    if (badge)
        badge->UpdateScore(score, isScoreGiving);
    else if (_scoreText)
        _scoreText->SetText(isScoreGiving ? fmt::format("+{}", score) : fmt::format("{}", score));
    if (_scoreBadge)
        _scoreBadge->SetActive(visible);
}

glm::vec3 PipSelectionSinglePipView::ScorePosition() const {
    const auto node = _scoreBadge ? _scoreBadge : GetNode();
    if (const auto rect = node->GetComponent<engine::RectTransform>()) {
        const auto corners = rect->WorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the rectangle
        // wherever its pivot sits.
        return (corners[0] + corners[2]) / 2.0F;
    }
    return node->WorldPosition();
}

void PipSelectionView::Describe(engine::ComponentDescription<PipSelectionView>& description) {
    description.Required("_approveBttn", &PipSelectionView::_approveBttn)
        .Required("_cancelBttn", &PipSelectionView::_cancelBttn)
        .Field("_panel", &PipSelectionView::_panel)
        .Action("OnApprove", &PipSelectionView::OnApprove)
        .Action("OnCancel", &PipSelectionView::OnCancel);
}

std::vector<engine::Ref<PipSelectionSinglePipView>> PipSelectionView::PipViews() const {
    return GetNode()->GetComponentsInChildren<PipSelectionSinglePipView>(true);
}

void PipSelectionView::SetApproveInteractable(bool interactable) {
    if (_approveBttn)
        _approveBttn->SetInteractable(interactable);
}

bool PipSelectionView::CanApprove() const {
    return _approveBttn && _approveBttn->Interactable();
}

// Scores start hidden whatever the flag says; it is only stored, for `TryEnableScoreIndicatorView`
// to apply later. Approving is switched off until a pip is pressed.
void PipSelectionView::Initialize(std::function<void(int)> onPipSelected,
                                  std::function<void(int, glm::vec3)> onPipSelectionApproved,
                                  std::function<void()> onPipSelectionCanceled, bool shouldEnableScoreIndicatorView,
                                  bool enableApproveButtonOnPipSelected) {
    _shouldEnableScoreIndicatorViews = shouldEnableScoreIndicatorView;
    SetScoreIndicatorViews(false);
    SetApproveInteractable(false);
    _onPipSelectionApproved = std::move(onPipSelectionApproved);
    _onPipSelectionCanceled = std::move(onPipSelectionCanceled);
    SignUpForPipSelectionEvent(std::move(onPipSelected), enableApproveButtonOnPipSelected);
}

void PipSelectionView::SignUpForPipSelectionEvent(std::function<void(int)> onPipSelected,
                                                  bool enableApproveButtonOnPipSelected) {
    for (const auto& pipView : PipViews()) {
        // Each button holds its own copy of the handler and reports its own pip value through it.
        pipView->SignUp([this, onPipSelected, enableApproveButtonOnPipSelected](int pip) {
            // The buttons stay under the finger while the panel shrinks away: a closing picker takes no choice.
            if (!_isOpen)
                return;
            if (onPipSelected)
                onPipSelected(pip);
            // Recorded after the handler has run, so inside the handler `CurrentlySelectedPip`
            // still gives the previous choice.
            _currentlySelectedPip = pip;
            SetApproveInteractable(enableApproveButtonOnPipSelected);
        });
    }
}

void PipSelectionView::InvokePipApprovalEvent() {
    if (!_isOpen)
        return;
    // Switched off before the handlers run, so the button does not offer a second approval of the
    // same choice.
    SetApproveInteractable(false);
    const int pip = _currentlySelectedPip;
    // A pip outside 0 to 6 has no stored score and counts as 0.
    const int score = pip >= 0 && pip < static_cast<int>(_scores.size()) ? _scores[pip].first : 0;
    // The view's own position serves when no button carries the chosen pip.
    glm::vec3 at = GetNode()->WorldPosition();
    for (const auto& pipView : PipViews())
        if (pipView->PipValue() == pip)
            at = pipView->ScorePosition();
    if (_onPipSelectionApproved)
        _onPipSelectionApproved(score, at);
    OnPipSelectionApproved.Raise(score);
}

void PipSelectionView::OnCancel() {
    if (!_isOpen)
        return;
    if (_onPipSelectionCanceled)
        _onPipSelectionCanceled();
}

void PipSelectionView::SetScoreIndicatorViews(bool enable) {
    _scoresShown = enable;
    for (const auto& pipView : PipViews()) {
        const int pip = pipView->PipValue();
        // The bound of 7 matches the length of `_scores`, one entry for each pip from 0 to 6.
        const auto [score, giving] = pip >= 0 && pip < 7 ? _scores[pip] : std::pair{0, false};
        pipView->SetScore(score, giving, enable);
    }
}

void PipSelectionView::SetScoreForPip(int pip, int score, bool isScoreGiving) {
    if (pip < 0 || pip >= static_cast<int>(_scores.size())) {
        LogWarning("No pip button for pip {}", pip);
        return;
    }
    // Stored as well as drawn, because `SetScoreIndicatorViews` and the approval read the score
    // from here later.
    _scores[pip] = {score, isScoreGiving};
    for (const auto& pipView : PipViews())
        if (pipView->PipValue() == pip)
            pipView->SetScore(score, isScoreGiving, _scoresShown);
}

void PipSelectionView::PlayInAnimationAndEnableView() {
    _isOpen = true;
    GetNode()->SetActive(true);
    if (_panel) {
        // A shrink still running from a close would pull against the growth, so it is stopped
        // before the panel starts again from 0.85.
        engine::Tweens::Kill(*_panel);
        _panel->SetLocalScale(glm::vec3(0.85F));
        engine::Tweens::Scale(_panel, 1.0F, engine::Seconds(0.25)).SetEase(engine::Ease::OutBack);
    }
}

void PipSelectionView::PlayOutAnimationAndDisableView() {
    // Cleared before the animation starts, so taps are refused during the whole 0.2 seconds of
    // shrinking.
    _isOpen = false;
    std::ignore = PlayOut();
}

// Without a panel there is nothing to wait for, and the node is hidden at once.
engine::Task<> PipSelectionView::PlayOut() {
    if (_panel) {
        auto shrink = engine::Tweens::Scale(_panel, 0.85F, engine::Seconds(0.2));
        shrink.SetEase(engine::Ease::InQuad);
        co_await shrink;
    }
    // An opening during the close wins.
    if (!_isOpen)
        GetNode()->SetActive(false);
}

} // namespace zuviva
