#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "slots/game/SlotGameFields.h"
#include "slots/game/SlotRoutine.h"

#include <array>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

namespace zuviva::slots {

/// A chain of lamps around a slot machine that blink in one of a few patterns.
class ShiningLights : public engine::Component {
public:
    enum class State {
        Off = 0,
        AllOn = 1,
        Alternating = 2,
        Follow = 3,
        DoubleFollow = 4,
        QuadFollow = 5,
        Flashing = 6
    };

    static void Describe(engine::ComponentDescription<ShiningLights>& description);

    /// Stops the running pattern, switches every lamp off and starts `state`.
    void SetState(State state);
    State CurrentState() const { return state; }
    /// The time between two steps of a runner pattern.
    float FollowStep() const;

    float _speed = 0.4F;
    std::vector<engine::Ref<engine::Node>> _lights;
    State state = State::Off;

protected:
    void OnStart() override;
    void OnDisabled() override;

private:
    engine::Task<> Alternating(engine::CancellationToken token);
    engine::Task<> Flashing(engine::CancellationToken token);
    engine::Task<> Follow(int lightsOnCount, engine::CancellationToken token);
    void Switch(std::size_t lamp, bool on);

    SlotRoutine currentRoutine;
};

} // namespace zuviva::slots

namespace engine {
template <>
struct EnumNames<zuviva::slots::ShiningLights::State> {
    using State = zuviva::slots::ShiningLights::State;
    static constexpr std::array values{std::pair{"Off", State::Off},
                                       std::pair{"AllOn", State::AllOn},
                                       std::pair{"Alternating", State::Alternating},
                                       std::pair{"Follow", State::Follow},
                                       std::pair{"DoubleFollow", State::DoubleFollow},
                                       std::pair{"QuadFollow", State::QuadFollow},
                                       std::pair{"Flashing", State::Flashing}};
};
} // namespace engine
