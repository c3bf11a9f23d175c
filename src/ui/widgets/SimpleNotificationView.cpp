/*
 * Drives two small indicators: a badge that shows or hides itself by its text, and a wait spinner
 * that turns in steps. The badge takes its sprite from its colour once, on creation, and each text
 * change then goes through SetNotificationText. The spinner counts frame time down and turns its
 * first child when the count runs out.
 */
#include "ui/widgets/SimpleNotificationView.h"

#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"

namespace zuviva {

void SimpleNotificationView::Describe(engine::ComponentDescription<SimpleNotificationView>& description) {
    description.Field("backgroundImage", &SimpleNotificationView::_backgroundImage)
        .Field("notificationText", &SimpleNotificationView::_notificationText)
        .Field("color", &SimpleNotificationView::_color);
}

std::string SimpleNotificationView::SpriteFor(NotificationColor color) {
    return color == NotificationColor::Blue ? "kit/badge_blue" : "kit/badge";
}

void SimpleNotificationView::OnCreated() {
    if (auto image = _backgroundImage.Lock())
        image->SetSprite(SpriteFor(_color));
}

void SimpleNotificationView::SetNotificationText(std::string text) {
    auto node = GetNode().Lock();
    if (!node)
        return;
    // The numeric SetText arrives here as a string, so a count of 0 hides the badge too.
    if (text == "0") {
        node->SetActive(false);
        return;
    }
    node->SetActive(true);
    if (auto label = _notificationText.Lock())
        label->SetText(std::move(text));
}

void SpinningWaitView::Describe(engine::ComponentDescription<SpinningWaitView>& description) {
    description.Field("numJumps", &SpinningWaitView::_numJumps);
}

void SpinningWaitView::OnUpdate(float deltaSeconds) {
    auto node = GetNode().Lock();
    // A jump of 0 degrees also comes from more than 360 jumps, since the division is whole.
    if (!node || node->ChildCount() == 0 || RotateAmount(_numJumps) == 0)
        return;
    // The first jump comes at once, as the view appears; then one every step.
    _waited -= deltaSeconds;
    if (_waited > 0)
        return;
    // Adding the step keeps the overshoot, so the pace holds on average: -0.016 becomes 0.134.
    // After a long frame, -0.366 becomes -0.216 and is reset to 0.15, so missed jumps are dropped.
    _waited += STEP_SECONDS;
    if (_waited < 0)
        _waited = STEP_SECONDS;
    auto spinner = node->Child(0);
    auto angles = spinner->LocalEulerAngles();
    spinner->SetLocalEulerAngles({0, 0, angles.z - static_cast<float>(RotateAmount(_numJumps))});
}

} // namespace zuviva
