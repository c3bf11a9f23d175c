/*
 * Samples a node's whole-unit x at a fixed interval and reports the change as a speed, starting
 * with a zero when enabled.
 */
#include "ui/dragdrop/MotionHelpers.h"

#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace zuviva {

int VelocityObserver::CurrentX() const {
    return static_cast<int>(GetNode()->LocalPosition().x);
}

void VelocityObserver::OnEnabled() {
    lastXpos = CurrentX();
    _running = true;
    _sinceLast = 0;
    Measure();
}

void VelocityObserver::OnUpdate(float) {
    if (!_running)
        return;
    _sinceLast += engine::Time::UnscaledDeltaTime().count();
    // Small float errors in the frame times must not skip a measurement.
    if (_sinceLast + 1e-6 >= INTERVAL) {
        // Keeps the remainder, so late frames don't slow the average rate.
        _sinceLast -= INTERVAL;
        Measure();
    }
}

void VelocityObserver::Measure() {
    const int x = CurrentX();
    // Moving from 100 to 112 gives 12 / 0.1 = 120.
    const float speed = static_cast<float>(x - lastXpos) / INTERVAL;
    if (OnSpeedUpdated)
        OnSpeedUpdated(speed);
    lastXpos = x;
}

} // namespace zuviva
