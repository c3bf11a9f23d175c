#pragma once

#include "../engine/async/AsyncFixture.h"
#include "common/frame/AppTools.h"
#include "common/timers/Timer.h"
#include "engine/scene/Scene.h"

namespace zuviva {

/// The frame loop with the scene's phases, on a simulated clock at an exact 60 frames a second; the ticker and the
/// timer manager are made afresh for each test.
class KernelFixture : public engine::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        AppTools::Reset();
        engine::Scene::AddPhases(loop);
    }

    void TearDown() override {
        Timer::ResetManager();
        engine::Scene::Reset();
        engine::Object::DestroyPending();
        AppTools::Reset();
        AsyncFixture::TearDown();
    }

    /// Frames until `seconds` more of simulated time have passed.
    void RunFor(double seconds) {
        const auto end = engine::Time::Realtime().count() + seconds - 1e-9;
        while (engine::Time::Realtime().count() < end)
            loop.RunFrame();
    }
};

} // namespace zuviva
