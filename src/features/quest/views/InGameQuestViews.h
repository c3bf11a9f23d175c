#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/quest/models/QuestProgressBarState.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>

namespace engine {
class Node;
struct Sprite;
} // namespace engine

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

class SagaRibbonView;

/// The quest's bar in the match and under the results: it fills from one state (stage, percent) to the next, filling
/// to full and starting again when a stage is passed, with a fill effect that turns a full circle over a full bar,
/// a ribbon with the stage number and the quest's boost icon.
class InGameQuestBoostView final : public engine::Component {
public:
    static constexpr float FULL_CIRCLE_DEGREES = 360;
    static constexpr float FULL_BAR_PERCENT = 1;
    static constexpr float EMPTY_BAR_PERCENT = 0;

    static void Describe(engine::ComponentDescription<InGameQuestBoostView>& description);

    void Initialize(QuestProgressBarState initialState);
    engine::Task<> UpdateView(QuestProgressBarState newState, bool shouldAnimate);
    engine::Task<> FillBar(float toPercent, std::optional<float> fromPercent, bool shouldAnimate);
    void PlayInAnimation(bool shouldSkipToEnd);
    void PlayOutAnimation();
    void PlayPointsReceivedAnimation();
    void UpdateQuestImage();
    /// No sprite hides the icon.
    void SetBoostIcon(std::optional<engine::Sprite> sprite);
    void OnBarFill();
    glm::vec3 GetFillEffectRotationByPercent(float percent);
    static float GetClampedPercent(float percent);

    const std::optional<QuestProgressBarState>& CurrentProgressState() const { return _currentProgressState; }

private:
    void SetRibbon(int stage);
    void PlayClip(const std::string& name);

    engine::Ref<engine::ui::Image> _questImage;
    engine::Ref<engine::ui::Image> _barFill;
    engine::Ref<engine::ui::Image> _barFillEffect;
    float _duration = 2;
    engine::Ease _ease = engine::Ease::Linear;
    engine::Ref<SagaRibbonView> _ribbon;
    std::string _questPointsReceived;
    std::string _inAnimation;
    std::string _outAnimation;
    std::optional<QuestProgressBarState> _currentProgressState;
    glm::vec3 _fillEffectRotation{0};
};

/// One move of a received boost: between two points of the screen, each axis on its own curve.
class BoostTweenSettings final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<BoostTweenSettings>& description);

    engine::Ref<engine::Node> StartPosition;
    engine::Ref<engine::Node> EndPosition;
    float Duration = 0.5f;
    engine::Ease EaseX = engine::Ease::Linear;
    engine::Ease EaseY = engine::Ease::Linear;
};

/// Carries the boost circle across the screen when a boost is received: each move below this node, in order.
class InGameBoostReceivedTweens final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<InGameBoostReceivedTweens>&) {}

    engine::Task<> PlayTweensOnTransform(engine::Ref<engine::Node> transformToMove);
    static engine::Task<> PlayBoostTween(engine::Ref<BoostTweenSettings> tween, engine::Ref<engine::Node> moved);
};

} // namespace zuviva
