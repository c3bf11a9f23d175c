#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"

#include <memory>
#include <optional>
#include <utility>

namespace zuviva::slots {

/// The handle of one routine of a slot component. Starting it again stops the one before; it stops with its owner
/// and when the owner calls `Stop`, as the components do when they are disabled.
class SlotRoutine {
public:
    /// `start` takes the routine's token and returns its task.
    template <typename Begin>
    void Start(engine::Object& owner, Begin&& start) {
        Stop();
        _source = std::make_shared<engine::CancellationSource>();
        _task.emplace(
            std::forward<Begin>(start)(engine::CancellationToken::Linked({_source->Token(), owner.DestroyToken()})));
    }
    void Stop() {
        if (_source)
            _source->Cancel();
        _source.reset();
    }
    bool IsRunning() const { return _source && _task && !_task->IsDone(); }

private:
    std::shared_ptr<engine::CancellationSource> _source;
    std::optional<engine::Task<>> _task;
};

} // namespace zuviva::slots
