#include <gmock/gmock.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/views/AppScenes.h"
#include "tests/engine/async/AsyncFixture.h"

namespace zuviva {
namespace {

using ::testing::ElementsAre;

using AppScenesTest = engine::AsyncFixture;

engine::Task<> NoteTheFrame(std::shared_ptr<std::vector<std::uint64_t>> frames) {
    co_await FrameOfItsOwn({});
    frames->push_back(engine::Time::FrameCount());
}

TEST_F(AppScenesTest, DeferredWorkGetsAFrameEachCountedAfreshByANewAppInTheSameProcess) {
    auto frames = std::make_shared<std::vector<std::uint64_t>>();
    RunFrames(100);
    for (int piece = 0; piece < 3; ++piece)
        std::ignore = NoteTheFrame(frames);
    RunFrames(5);
    EXPECT_THAT(*frames, ElementsAre(101, 102, 103));

    // The next app counts its frames from nothing: its work does not wait for the frames that the earlier one reached.
    frames->clear();
    engine::Time::Reset();
    engine::Time::SetClock(std::make_shared<engine::SimulatedClock>());
    std::ignore = NoteTheFrame(frames);
    RunFrames(2);
    EXPECT_THAT(*frames, ElementsAre(1));
}

} // namespace
} // namespace zuviva
