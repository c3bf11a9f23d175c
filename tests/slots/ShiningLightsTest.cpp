/*
 * Builds a chain of twelve lamp nodes, takes it through its patterns and reads back which nodes
 * are active. The states are set one after another on the same component, so each expected list
 * also depends on what the pattern before it left lit.
 */
#include "slots/game/ShiningLights.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/SceneFixture.h"

#include <gmock/gmock.h>

namespace zuviva::slots {
namespace {

class ShiningLightsTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::Scene::CreateEmpty("Lamps");
        auto chain = engine::Node::Create("Lamps");
        lights = chain->AddComponent<ShiningLights>();
        // Twelve divides by both three and two, so one pattern lights four lamps and the other
        // six.
        for (int i = 0; i < 12; ++i)
            lights->_lights.push_back(engine::Node::Create("Lamp" + std::to_string(i), chain));
    }

    std::vector<int> On() const {
        std::vector<int> on;
        for (std::size_t i = 0; i < lights->_lights.size(); ++i)
            if (lights->_lights[i]->ActiveSelf())
                on.push_back(static_cast<int>(i));
        return on;
    }

    engine::Ref<ShiningLights> lights;
};

TEST_F(ShiningLightsTest, EachPatternStartsFromDarkLamps) {
    lights->SetState(ShiningLights::State::QuadFollow);
    EXPECT_THAT(On(), ::testing::ElementsAre(0, 3, 6, 9));
    EXPECT_FLOAT_EQ(lights->FollowStep(), 0.4F / 12 * 3.1415927F);

    lights->SetState(ShiningLights::State::Alternating);
    // Lamps 3 and 9 were lit by the pattern before; their absence here shows that a change of
    // state darkens the chain first.
    EXPECT_THAT(On(), ::testing::ElementsAre(0, 2, 4, 6, 8, 10));
    lights->SetState(ShiningLights::State::AllOn);
    EXPECT_EQ(On().size(), 12U);
    lights->SetState(ShiningLights::State::Off);
    EXPECT_THAT(On(), ::testing::IsEmpty());
}

} // namespace
} // namespace zuviva::slots
