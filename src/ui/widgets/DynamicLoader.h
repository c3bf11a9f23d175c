#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <optional>

namespace zuviva {

/// A horizontal progress bar whose fill, a child, slides in from the left. It only moves forward when animated;
/// every slide takes half a second of wall-clock time, however far it goes.
class DynamicLoader : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<DynamicLoader>& description);

    static constexpr double UPDATE_SECONDS = 0.5;

    /// Shows `value` at once and drops a running slide without calling its completion.
    void UpdateImmediate(float value);
    /// Slides to `value` and then calls `onComplete`; a value not above the target so far does nothing.
    void UpdateWithAnim(float value, std::function<void()> onComplete = {});
    float Current() const { return _current; }
    float Target() const { return _future; }
    /// Where the fill stands for `value` in a bar `width` wide: one width to the left for 0, in place for 1.
    static float FillX(float width, float value) { return width * value - width; }

protected:
    void OnCreated() override;
    void OnUpdate(float deltaSeconds) override;
    void OnDisabled() override { _slide.reset(); }

private:
    struct Slide {
        float from;
        double startedAt;
        std::function<void()> onComplete;
    };
    void Place(float value);

    engine::Ref<engine::Node> _fill;
    float _width = 0;
    float _current = 0;
    float _future = 0;
    std::optional<Slide> _slide;
};

} // namespace zuviva
