/*
 * Gives each wait a completion source of its own in a shared list, so a token ends one wait while
 * a release ends them all.
 */
#include "ui/popups/manager/PopupCloseWaiters.h"

namespace zuviva {

namespace {

engine::Task<> Await(engine::Task<> wait, engine::CancellationToken token, engine::TaskCompletionSource<> source) {
    auto registration = token.Register([source]() mutable { source.SetCanceled(); });
    co_await wait;
}

} // namespace

engine::Task<> PopupCloseWaiters::Wait(PopupCloseWaiters& waiters, engine::CancellationToken token) {
    engine::TaskCompletionSource<> source;
    waiters._waiters.push_back(source);
    return Await(source.GetTask(), std::move(token), source);
}

void PopupCloseWaiters::Release() {
    // Moved out before any is completed, so a caller that resumes and waits again joins the next
    // release, not this loop.
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (auto& waiter : waiters)
        waiter.SetResult();
}

} // namespace zuviva
