#pragma once

#include "comms/codec/Decoder.h"
#include "comms/codec/MessageReadExtensions.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace zuviva {

/// Runs a test on the simulated clock, which stands still at its start, and keeps the error lines.
class ModelsFixture : public testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        clock = std::make_shared<engine::SimulatedClock>();
        engine::Time::SetClock(clock);
        engine::SetLogHook([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error)
                errors.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::SetLogHook({});
        engine::Time::Reset();
    }

    static std::int64_t Now() { return engine::SimulatedClock::DefaultUtcStart / 1000; }
    /// The message of a literal wire text.
    static MMessage Message(std::string_view text) { return Decoder().DecodeText(text); }
    /// The block at `index` of a literal wire text.
    static const CompositeParam& Block(const MMessage& message, int index = 0) {
        return static_cast<const CompositeParam&>(*message.Params().at(static_cast<std::size_t>(index)));
    }

    std::shared_ptr<engine::SimulatedClock> clock;
    std::vector<std::string> errors;
    /// Owns the test's event subscriptions.
    std::shared_ptr<int> owner = std::make_shared<int>(0);
};

} // namespace zuviva
