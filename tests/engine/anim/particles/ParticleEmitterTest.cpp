/*
 * Runs particle emitters for a set time and checks the number, motion, drawing and end of their
 * particles. One test follows a single burst until it dies, the other compares two emitters that
 * share a seed. Ranges with equal ends, such as a lifetime of {1, 1}, leave nothing to chance
 * where a number is checked.
 */
#include "engine/anim/particles/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "tests/engine/anim/AnimFixture.h"

namespace engine::testing {
namespace {

class ParticleEmitterTest : public AnimTest {};

TEST_F(ParticleEmitterTest, ABurstFliesUnderGravityFadesAndDies) {
    auto node = Node::Create("Reward");
    node->SetLocalPosition({100, 50, 0});
    auto emitter = node->AddComponent<ParticleEmitter>();
    emitter->SetBurst(12);
    emitter->SetRate(0);
    emitter->SetLifetime({1, 1});
    emitter->SetSpeed({0, 0});
    emitter->SetGravity({0, -100});
    RunFrames(1);
    ASSERT_EQ(emitter->Particles().size(), 12u);
    Run(0.5);
    const auto& particle = emitter->Particles().front();
    // A fall from rest gives -0.5 * 100 * 0.5 * 0.5 = -12.5; the tolerance covers stepping by
    // frames and the frame already run.
    EXPECT_NEAR(particle.position.y, -0.5 * 100 * 0.5 * 0.5, 1.5);

    Sprite sprite;
    sprite.size = {20, 20};
    std::vector<Quad> quads;
    emitter->AppendQuads(quads, sprite, 0.5f);
    ASSERT_EQ(quads.size(), 12u);
    // Corners 0 and 2 lie opposite each other, so their mean is the quad's centre.
    const glm::vec3 centre = (quads[0].positions[0] + quads[0].positions[2]) / 2.0f;
    EXPECT_NEAR(centre.x, 100, 0.01) << "drawn where the node is";
    EXPECT_NEAR(centre.y, 50 + particle.position.y, 0.01);
    EXPECT_FLOAT_EQ(quads[0].colour.a, 0.5f);
    // About 1.1 s have now passed, more than the lifetime of 1, and a rate of 0 brings no
    // replacements.
    Run(0.6);
    EXPECT_FALSE(emitter->IsAlive());
}

TEST_F(ParticleEmitterTest, TheRateEmitsOverTheDurationAndTheSameSeedReplays) {
    auto make = [](int seed) {
        auto node = Node::Create("Sparkles");
        auto emitter = node->AddComponent<ParticleEmitter>();
        emitter->SetRate(30);
        // Five seconds outlast the run of one, so the count below is everything emitted: 30 a
        // second for 1 s.
        emitter->SetLifetime({5, 5});
        emitter->SetSeed(seed);
        return emitter;
    };
    auto first = make(7);
    auto second = make(7);
    Run(1);
    EXPECT_NEAR(static_cast<double>(first->Particles().size()), 30, 1);
    ASSERT_EQ(first->Particles().size(), second->Particles().size());
    EXPECT_EQ(first->Particles().back().position, second->Particles().back().position);
    first->Stop(true);
    EXPECT_FALSE(first->IsAlive());
}

} // namespace
} // namespace engine::testing
