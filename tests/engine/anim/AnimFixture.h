#pragma once

#include "engine/anim/tween/Tweens.h"
#include "engine/scene/Scene.h"
#include "tests/engine/async/AsyncFixture.h"

namespace engine::testing {

/// Frames of 1/60 s that run the scene's updates and the tweens, on a fresh scene.
class AnimTest : public AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        Scene::Reset();
        Object::DestroyPending();
        Scene::AddPhases(loop);
        Tweens::AddPhase(loop);
        RunFrames(1);
    }
    void TearDown() override {
        Tweens::KillAll();
        Scene::Reset();
        AsyncFixture::TearDown();
    }

    /// Runs frames for about `seconds`.
    void Run(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
};

} // namespace engine::testing
