#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "comms/dispatch/BgCommander.h"
#include "tests/engine/async/AsyncFixture.h"

namespace zuviva {

/// A handler that records what it runs and does what the test asks.
class ScriptedCommand final : public CommandBase {
public:
    ScriptedCommand(std::vector<std::string>& runs, std::function<void(const MMessage&)> action = {})
        : _runs(runs), _action(std::move(action)) {}

    void Execute(const MMessage& message) override {
        _runs.push_back(message.Code());
        if (_action)
            _action(message);
    }

private:
    std::vector<std::string>& _runs;
    std::function<void(const MMessage&)> _action;
};

/// Keeps every log line of the test, and counts those that hold a text.
class CommsFixture : public engine::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        // Only the test's own thread: the transport's workers log too, and their news reaches this thread anyway.
        engine::SetLogHook([this, thread = std::this_thread::get_id()](engine::LogLevel level, std::string_view line) {
            if (std::this_thread::get_id() != thread)
                return;
            lines.emplace_back(line);
            if (level == engine::LogLevel::Error)
                errors.emplace_back(line);
        });
    }

    /// Runs frames with the clock held until the condition holds, or five seconds of real time pass: what comes
    /// over the network takes real time, and only the frames that a test runs on purpose move the clock.
    bool Settle(const std::function<bool()>& condition) {
        const auto step = clock->Step();
        clock->SetStep(engine::Seconds{0});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{5};
        bool held = condition();
        while (!held && std::chrono::steady_clock::now() < deadline) {
            loop.RunFrame();
            std::this_thread::yield();
            held = condition();
        }
        clock->SetStep(step);
        return held;
    }

    std::size_t LinesWith(std::string_view text) const {
        return static_cast<std::size_t>(
            std::ranges::count_if(lines, [text](const std::string& line) { return line.contains(text); }));
    }

    std::vector<std::string> lines;
    std::vector<std::string> runs;
};

} // namespace zuviva
