#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class RectTransform;
namespace ui {
class Text;
}
} // namespace engine

namespace zuviva {

/// A bar that shows a share from 0 to 1 by sliding a picture, usually under a mask, from its empty place to its full
/// place. The toolkit's bar slides sideways by its own width; placements of it pick other ends, another axis or a
/// scene transform in place of a UI rectangle, and whether a value out of range is worth a log line.
class ProgressBar : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ProgressBar>& description);

    /// Stops a running slide, without completing it, and jumps to the value.
    void SetValue(float value);
    /// Slides to the value over `duration` seconds, first jumping to `from` when given. `onComplete` runs when the
    /// slide completes; a slide that is stopped or replaced never calls it.
    void SetValueAnimated(float value, float duration, std::optional<float> from = {},
                          std::function<void()> onComplete = {});
    /// The same slide as a task: it ends when the slide completes, and as cancelled when it is stopped.
    engine::Task<> SetValuePromise(float value, float duration, std::optional<float> from = {});
    void SetText(std::string text);
    /// Stops a running slide where it stands; also when the bar is disabled.
    void Stop();

    /// The place of a value on the moving axis.
    float CalculateDest(float value) const;
    /// Where the bar stands now on that axis.
    float Position() const;

    bool rightToLeft = false;
    bool reverseProgress = false;

protected:
    template <typename T>
    static void DescribeBar(engine::ComponentDescription<T>& description) {
        description.Field("rightToLeft", &T::rightToLeft).Field("reverseProgress", &T::reverseProgress);
    }

    void OnDisabled() override { Stop(); }

    /// 1 when the bar comes in from the right, -1 from the left.
    float GetDirection() const { return rightToLeft ? 1.0F : -1.0F; }
    virtual float EmptyPosition() const;
    virtual float FullPosition() const { return 0; }
    virtual float ReadPosition() const;
    virtual void WritePosition(float position);
    /// A value outside 0 to 1 is shown clamped; a placement may say so.
    virtual void OnOutOfRange(float value) const {}

    engine::Ref<engine::RectTransform> _progressBar;
    engine::Ref<engine::ui::Text> _txtField;

private:
    engine::Task<> Slide(float value, float duration, std::optional<float> from, std::function<void()> onComplete);
};

} // namespace zuviva
