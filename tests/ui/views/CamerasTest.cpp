/*
 * Registers cameras by type and checks that each fills its own slot, frees it when switched off or
 * destroyed, and does not reclaim it. References find their slots through a static holder
 * function, which the fixture points at its own Cameras.
 */
#include "ui/views/Cameras.h"

#include "engine/scene/Node.h"
#include "tests/engine/async/AsyncFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class CamerasTest : public engine::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        // Captures the fixture, so TearDown must put the earlier holder back before the fixture
        // goes.
        CameraReference::holder = [this] { return &cameras; };
    }
    void TearDown() override {
        CameraReference::holder = saved;
        AsyncFixture::TearDown();
    }

    Cameras cameras;
    // Initialised at construction, before SetUp overwrites the holder; copying it later would save
    // the test's own.
    std::function<Cameras*()> saved = CameraReference::holder;
};

TEST_F(CamerasTest, ACameraTakesTheSlotOfItsTypeUntilItIsSwitchedOffAndThenNeverAgain) {
    auto board = engine::Node::Create("BoardCamera");
    auto hand = engine::Node::Create("Hand");
    float fieldOfView = 24;
    // Reads the captured variable on each Lens call, so 24 becomes 30 without registering again.
    auto reference = CameraReference::Add(board, CameraType::Board, [&](glm::ivec2) {
        engine::Camera lens;
        lens.fieldOfView = fieldOfView;
        return lens;
    });
    CameraReference::Add(hand, CameraType::Player, {});
    RunFrames(1);
    ASSERT_EQ(cameras.BoardCamera, reference);
    EXPECT_TRUE(cameras.PlayerCamera);
    EXPECT_FALSE(cameras.UIcamera || cameras.EffectsCamera);
    fieldOfView = 30;
    EXPECT_FLOAT_EQ(cameras.BoardCamera->Lens({1280, 720}).fieldOfView, 30) << "the lens as its owner has it now";

    board->SetActive(false);
    EXPECT_FALSE(cameras.BoardCamera);
    EXPECT_TRUE(cameras.PlayerCamera) << "each camera frees only its own slot";
    board->SetActive(true);
    EXPECT_FALSE(cameras.BoardCamera) << "a camera switched on again does not come back by itself";
    board->Destroy();
    hand->Destroy();
    RunFrames(1);
    EXPECT_FALSE(cameras.PlayerCamera);
}

} // namespace
} // namespace zuviva
