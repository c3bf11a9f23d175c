#pragma once

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "zuviva/match/input/IHandTileView.h"

#include <functional>
#include <vector>

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

/// One button of the pip selection view, standing for one pip value.
class PipSelectionSinglePipView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<PipSelectionSinglePipView>& description);

    int PipValue() const { return _pipValue; }
    /// Replaces whatever a press did before.
    void SignUp(std::function<void(int pip)> onPipPressed) { _onPipPressed = std::move(onPipPressed); }
    /// What a tap on the button does.
    void OnPipPressed();
    /// Shows what laying the joker with this pip would score; green when it scores.
    void SetScore(int score, bool isScoreGiving, bool visible);
    /// Where the score shows, in the world: the middle of its badge, or of the button without one.
    glm::vec3 ScorePosition() const;

protected:
    void OnCreated() override;

private:
    int _pipValue = 0;
    /// Shows the pips of `_pipValue`.
    engine::Ref<engine::ui::Image> _pipsImage;
    engine::Ref<engine::ui::Text> _scoreText;
    engine::Ref<engine::Node> _scoreBadge;
    std::function<void(int)> _onPipPressed;
};

/// The row of pip buttons where the player picks the value of a joker's open half, with what each would score, and
/// the buttons that confirm or abandon the choice.
class PipSelectionView final : public engine::Component, public IPipSelectionView {
public:
    static void Describe(engine::ComponentDescription<PipSelectionView>& description);

    /// Each opening starts afresh, so the handlers of an earlier joker never fire. With
    /// `enableApproveButtonOnPipSelected` false a pip press is the choice by itself, and approving stays off. An
    /// approval is told the score shown for the chosen pip, and where it shows.
    void Initialize(std::function<void(int pip)> onPipSelected,
                    std::function<void(int score, glm::vec3 scorePosition)> onPipSelectionApproved,
                    std::function<void()> onPipSelectionCanceled, bool shouldEnableScoreIndicatorView,
                    bool enableApproveButtonOnPipSelected);
    void SignUpForPipSelectionEvent(std::function<void(int pip)> onPipSelected, bool enableApproveButtonOnPipSelected);
    void InvokePipApprovalEvent();

    void SetScoreIndicatorViews(bool enable) override;
    void TryEnableScoreIndicatorView() { SetScoreIndicatorViews(_shouldEnableScoreIndicatorViews); }
    void SetScoreForPip(int pip, int score, bool isScoreGiving) override;

    bool IsOpen() const { return _isOpen; }
    int CurrentlySelectedPip() const { return _currentlySelectedPip; }
    bool CanApprove() const;
    /// Started and not awaited.
    void PlayInAnimationAndEnableView();
    void PlayOutAnimationAndDisableView();

    /// With the score shown for the chosen pip.
    engine::Event<int> OnPipSelectionApproved;

    void OnApprove() { InvokePipApprovalEvent(); }
    void OnCancel();

private:
    std::vector<engine::Ref<PipSelectionSinglePipView>> PipViews() const;
    engine::Task<> PlayOut();
    void SetApproveInteractable(bool interactable);

    engine::Ref<engine::ui::Button> _approveBttn;
    engine::Ref<engine::ui::Button> _cancelBttn;
    engine::Ref<engine::Node> _panel;
    bool _isOpen = false;
    int _currentlySelectedPip = 0;
    bool _shouldEnableScoreIndicatorViews = false;
    bool _scoresShown = false;
    std::function<void(int, glm::vec3)> _onPipSelectionApproved;
    std::function<void()> _onPipSelectionCanceled;
    std::vector<std::pair<int, bool>> _scores = std::vector<std::pair<int, bool>>(7, {0, false});
};

} // namespace zuviva
