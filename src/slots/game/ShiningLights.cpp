/*
 * Drives a row of lamps, either set once or stepped by a routine that loops with a wait between
 * steps. SetState is where patterns change, and OnStart goes through it as well, so that the state
 * set by content takes effect. A single currentRoutine holds the running pattern, which keeps two
 * patterns from writing to the same lamps.
 */
#include "slots/game/ShiningLights.h"

#include "engine/async/Waits.h"
#include "engine/scene/Node.h"

namespace zuviva::slots {

void ShiningLights::Describe(engine::ComponentDescription<ShiningLights>& description) {
    description.Field("_speed", &ShiningLights::_speed)
        .Field("_lights", &ShiningLights::_lights)
        .Field("state", &ShiningLights::state);
}

void ShiningLights::OnStart() {
    SetState(state);
}

void ShiningLights::OnDisabled() {
    currentRoutine.Stop();
}

void ShiningLights::Switch(std::size_t lamp, bool on) {
    if (lamp < _lights.size())
        if (auto node = _lights[lamp].Lock())
            node->SetActive(on);
}

void ShiningLights::SetState(State newState) {
    // The old routine has to end before the lamps go dark, or its next step could light some of
    // them again under the new pattern.
    currentRoutine.Stop();
    for (std::size_t i = 0; i < _lights.size(); ++i)
        Switch(i, false);
    state = newState;
    switch (state) {
    case State::Off:
        break;
    case State::AllOn:
        for (std::size_t i = 0; i < _lights.size(); ++i)
            Switch(i, true);
        break;
    case State::Alternating:
        currentRoutine.Start(*this, [this](engine::CancellationToken token) { return Alternating(token); });
        break;
    case State::Follow:
    case State::DoubleFollow:
    case State::QuadFollow: {
        const int runners = state == State::Follow ? 1 : state == State::DoubleFollow ? 2 : 4;
        currentRoutine.Start(*this,
                             [this, runners](engine::CancellationToken token) { return Follow(runners, token); });
        break;
    }
    case State::Flashing:
        currentRoutine.Start(*this, [this](engine::CancellationToken token) { return Flashing(token); });
        break;
    }
}

float ShiningLights::FollowStep() const {
    // A runner's full lap takes pi times _speed however many lamps there are: at 0.4 with 8 lamps
    // a step is about 0.157 s and a lap about 1.26 s. The check for an empty list avoids a
    // division by zero.
    return _lights.empty() ? _speed : _speed / static_cast<float>(_lights.size()) * 3.1415927F;
}

engine::Task<> ShiningLights::Alternating(engine::CancellationToken token) {
    bool flag = true;
    while (state == State::Alternating) {
        for (std::size_t i = 0; i < _lights.size(); ++i)
            Switch(i, i % 2 == 0 ? flag : !flag);
        flag = !flag;
        co_await engine::Delay(engine::Seconds{_speed}, token);
    }
}

engine::Task<> ShiningLights::Flashing(engine::CancellationToken token) {
    bool flag = true;
    while (GetNode()->ActiveInHierarchy()) {
        for (std::size_t i = 0; i < _lights.size(); ++i)
            Switch(i, flag);
        flag = !flag;
        co_await engine::Delay(engine::Seconds{_speed}, token);
    }
}

engine::Task<> ShiningLights::Follow(int lightsOnCount, engine::CancellationToken token) {
    const int count = static_cast<int>(_lights.size());
    if (count == 0 || count < lightsOnCount / 2)
        co_return;
    std::vector<int> lamps;
    std::vector<int> previous;
    for (int k = 0; k < lightsOnCount; ++k) {
        // Spreads the runners evenly: 12 lamps and 4 runners start at 0, 3, 6 and 9, with 11, 2, 5
        // and 8 as the lamps behind them.
        const int lamp = count * k / lightsOnCount;
        lamps.push_back(lamp);
        previous.push_back(lamp == 0 ? count - 1 : lamp - 1);
    }
    while (GetNode()->ActiveInHierarchy()) {
        for (std::size_t k = 0; k < lamps.size(); ++k) {
            Switch(static_cast<std::size_t>(lamps[k]), true);
            Switch(static_cast<std::size_t>(previous[k]), false);
            previous[k] = lamps[k];
            lamps[k] = (lamps[k] + 1) % count;
        }
        co_await engine::Delay(engine::Seconds{FollowStep()}, token);
    }
}

} // namespace zuviva::slots
