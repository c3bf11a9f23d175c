#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace zuviva {

/// Measures how fast its node moves sideways, every tenth of a second of real time while it is enabled.
class VelocityObserver : public engine::Component {
public:
    static constexpr float INTERVAL = 0.1F;

    /// Units per second, from whole units of the local x.
    std::function<void(float)> OnSpeedUpdated;
    int lastXpos = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override { _running = false; }
    void OnUpdate(float deltaSeconds) override;

private:
    void Measure();
    int CurrentX() const;

    bool _running = false;
    double _sinceLast = 0;
};

/// A marker for paths drawn in the editor; it has no behaviour.
class DrawBezier : public engine::Component {};

} // namespace zuviva
