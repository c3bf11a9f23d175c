#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

namespace zuviva {

/// Awaits a presentation, or ends with `TaskCanceled` as soon as the token is cancelled, whether or not the
/// presentation goes on.
template <typename T>
engine::Task<T> Bound(engine::Task<T> work, engine::CancellationToken token) {
    token.ThrowIfCanceled();
    if (token.CanBeCanceled() && !work.IsDone()) {
        engine::TaskCompletionSource<bool> settled;
        auto registration = token.Register([settled]() mutable { settled.SetResult(false); });
        work.State()->OnSettled([settled]() mutable { settled.SetResult(true); });
        if (!co_await settled.GetTask())
            throw engine::TaskCanceled();
    }
    co_return co_await work;
}

} // namespace zuviva
