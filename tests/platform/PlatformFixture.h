#pragma once

#include "../engine/async/AsyncFixture.h"

#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"

#include <memory>

namespace zuviva {

/// The frame loop on a simulated clock, with a data folder of the test's own that outlasts the stand-ins' "runs".
class PlatformFixture : public engine::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        auto folder = std::make_shared<engine::DataFolder>();
        folder->SetPath(_root.Path() / "data");
        engine::Services::Install(folder);
    }
    void TearDown() override {
        AsyncFixture::TearDown();
        engine::Services::Clear();
    }

    /// Runs frames until the task is done, at most `maxFrames`.
    template <typename Task>
    bool Finish(const Task& task, int maxFrames = 600) {
        return loop.RunUntil([&] { return task.IsDone(); }, maxFrames);
    }

private:
    engine::TemporaryFolder _root;
};

} // namespace zuviva
