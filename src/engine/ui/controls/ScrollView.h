#pragma once

#include "engine/ui/controls/Slider.h"
#include "engine/ui/events/PointerHandlers.h"

#include <array>
#include <utility>

namespace engine::ui {

/// How the content may move past the viewport's edges: freely, back with a spring, or not at all.
enum class MovementType { Unrestricted, Elastic, Clamped };

/// A viewport on larger content that the player drags or turns the wheel over, which glides on after a flick and
/// springs back when pulled past its edges. A press while it glides stops it and acts on nothing inside. Optional
/// sliders show and set the position.
class ScrollView : public Component,
                   public PointerDownHandler,
                   public DragHandler,
                   public ScrollHandler,
                   public PressCatcher {
public:
    /// How far one notch of the wheel moves the content, in the viewport's units.
    static constexpr float WheelStep = 60;
    /// Gliding faster than this, in the viewport's units a second, the content moves visibly while a finger taps.
    static constexpr float CatchingSpeed = 60;

    static void Describe(ComponentDescription<ScrollView>& description);

    Ref<RectTransform> Content() const { return _content; }
    void SetContent(Ref<RectTransform> content) { _content = std::move(content); }
    /// 0 to 1 on each axis: 0 at the left and the bottom.
    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 position);
    glm::vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {0, 0}; }

    Event<glm::vec2> valueChanged;

    void OnPointerDown(PointerData& data) override;
    void OnBeginDrag(PointerData& data) override;
    void OnDrag(PointerData& data) override;
    void OnEndDrag(PointerData& data) override;
    void OnScroll(glm::vec2 notches) override;
    bool CatchesPress() const override;

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    Rect ViewRect() const;
    /// The content's rectangle in the viewport's space.
    Rect ContentRect() const;
    /// How far the content lies past the viewport's edges if moved by `delta`.
    glm::vec2 Overshoot(glm::vec2 delta) const;
    glm::vec2 LocalPoint(glm::vec2 screen) const;
    void MoveContentTo(glm::vec2 position);
    void UpdateBars();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movement = MovementType::Elastic;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _elasticity = 0.1f;
    Ref<Slider> _horizontalBar;
    Ref<Slider> _verticalBar;

    bool _dragging = false;
    glm::vec2 _pointerStart{0};
    glm::vec2 _contentStart{0};
    glm::vec2 _velocity{0};
    glm::vec2 _previousPosition{0};
    bool _settingBars = false;
};

} // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::MovementType> {
    static constexpr std::array values{std::pair{"unrestricted", ui::MovementType::Unrestricted},
                                       std::pair{"elastic", ui::MovementType::Elastic},
                                       std::pair{"clamped", ui::MovementType::Clamped}};
};
} // namespace engine
