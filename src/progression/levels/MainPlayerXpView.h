#pragma once

#include "engine/anim/clips/Clip.h"
#include "engine/anim/tween/Ease.h"
#include "engine/anim/tween/Tween.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "progression/levels/LevelUpData.h"

namespace engine {
class ClipPlayer;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

/// The main player's experience bar: the level in its star and the progress within the level as a fill.
class MainPlayerXpView : public engine::Component {
public:
    static constexpr int EMPTY_BAR = 0;
    static constexpr int FULL_BAR = 100;

    static void Describe(engine::ComponentDescription<MainPlayerXpView>& description);

    /// Moves the bar to `data`; `Shown` takes it at once. An animated rise fills the bar once per level passed, the
    /// label counting up after each, and a later update takes over from a running one.
    void UpdateView(LevelViewData data, bool shouldAnimate);
    const LevelViewData& Shown() const { return _levelData; }
    /// The progress as a share of the bar, clamped to 0..1.
    static float GetClampedProgress(int xpProgressRatio);

private:
    engine::Task<> UpdateBarWithAnimation(LevelViewData currentLevelData, LevelViewData newLevelData, int run);
    engine::Task<> FillProgressBarWithAnimation(float share);
    void UpdateLevelNumberText(int level);
    void FillProgressBarWithoutAnimation(int progressRatio);
    void PlayInAnimation();
    void ShowFillEffect(bool shown);
    void FollowFill();

    engine::Ref<engine::ui::Text> _playerLevelText;
    engine::Ref<engine::ui::Image> _xpProgressBar;
    engine::ClipKey _inAnimation;
    /// Sparkles that ride the fill's edge while it moves.
    engine::Ref<engine::Node> _fillParticalEffect;
    float _duration = 0.5f;
    engine::Ease _ease = engine::Ease::InOutQuad;

    /// The bar's own clip player, found when it first plays.
    engine::Ref<engine::ClipPlayer> _animation;
    LevelViewData _levelData;
    int _labelLevel = 0;
    engine::Tween _move;
    /// Each update starts a new run; an older one stops at its next step.
    int _run = 0;
};

} // namespace zuviva
