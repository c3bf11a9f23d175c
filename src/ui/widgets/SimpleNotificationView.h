#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/graphics/Image.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace zuviva {

/// The colours a badge comes in.
enum class NotificationColor { Blue = 0, Red = 1 };

/// A coloured badge with a count or a short text, hidden while the text is "0".
class SimpleNotificationView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<SimpleNotificationView>& description);

    /// The badge's background sprite for a colour.
    static std::string SpriteFor(NotificationColor color);

    void SetText(std::string text) { SetNotificationText(std::move(text)); }
    void SetText(long number) { SetNotificationText(std::to_string(number)); }
    /// "0" exactly hides the badge and keeps its text; anything else shows it.
    void SetNotificationText(std::string text);

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Ref<engine::ui::Text> _notificationText;
    NotificationColor _color = NotificationColor::Red;
};

/// A wait indicator that turns its first child in fixed jumps, never a smooth spin.
class SpinningWaitView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<SpinningWaitView>& description);

    static constexpr float STEP_SECONDS = 0.15f;
    /// Degrees per jump, in whole degrees as the jumps count them: 8 jumps give 45, 7 give 51, none 0.
    static int RotateAmount(int jumps) { return jumps == 0 ? 0 : 360 / jumps; }

protected:
    void OnUpdate(float deltaSeconds) override;

private:
    int _numJumps = 8;
    float _waited = 0;
};

} // namespace zuviva

namespace engine {
template <>
struct EnumNames<zuviva::NotificationColor> {
    static constexpr std::array values{std::pair{"blue", zuviva::NotificationColor::Blue},
                                       std::pair{"red", zuviva::NotificationColor::Red}};
};
} // namespace engine
