#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

#include <vector>

namespace zuviva {

/// Everyone who awaits a popup's close; all of them resume when it is destroyed.
class PopupCloseWaiters {
public:
    /// Ends at `Release`; the token ends only this wait.
    static engine::Task<> Wait(PopupCloseWaiters& waiters, engine::CancellationToken token);
    void Release();

private:
    std::vector<engine::TaskCompletionSource<>> _waiters;
};

} // namespace zuviva
