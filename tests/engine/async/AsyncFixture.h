#pragma once

#include "engine/async/FrameLoop.h"
#include "engine/async/Scheduler.h"
#include "engine/log/Log.h"
#include "engine/object/Object.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Runs each test on a simulated clock of 60 frames a second, keeps the error lines, and checks that every flow and
/// object that the test made is gone at its end, starting from a process that earlier tests have left settled.
class AsyncFixture : public testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        clock = std::make_shared<SimulatedClock>();
        Time::SetClock(clock);
        // What earlier tests left behind (flows, scenes and the objects they hold) goes before the counts are taken:
        // a fixture that clears it later would otherwise free those objects within this test, or make up for a leak
        // of its own, depending on which test ran before.
        Scheduler::Quit();
        Scene::Reset();
        Object::DestroyPending();
        flowsBefore = Scheduler::FlowCount();
        objectsBefore = Object::LiveCount();
        SetLogHook([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error)
                errors.emplace_back(line);
        });
    }

    void TearDown() override {
        Scheduler::Quit();
        Object::DestroyPending();
        SetLogHook({});
        Time::Reset();
        EXPECT_EQ(Scheduler::FlowCount(), flowsBefore) << "a flow outlived the test";
        EXPECT_EQ(Object::LiveCount(), objectsBefore) << "an object outlived the test";
    }

    void RunFrames(int count) { loop.RunFrames(count); }

    std::shared_ptr<SimulatedClock> clock;
    FrameLoop loop;
    std::vector<std::string> errors;
    std::size_t flowsBefore = 0;
    std::size_t objectsBefore = 0;
};

} // namespace engine
