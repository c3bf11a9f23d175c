#pragma once

#include "common/promises/PromiseToken.h"
#include "comms/connection/CommsController.h"
#include "comms/dispatch/BgCommander.h"
#include "engine/async/Promise.h"
#include "engine/async/Task.h"

namespace zuviva {

/// Sending and waiting for replies. The protocol has no request ids: a reply is the next handled message with the
/// request's code, whoever it was meant for.
namespace CommExtensions {

/// Sends, then resolves with the next executed message of the same code; rejects with `RejectedException` when the
/// send fails or the code's time-out passes first.
engine::Promise<MMessage> SendAsync(CommsController& comms, const MMessage& message);
/// Sends unless the code went out less than `maxSecondsElapsedSinceLastSend` ago, in which case it resolves at once.
engine::Promise<void> SendAsyncLazy(CommsController& comms, const MMessage& message,
                                    double maxSecondsElapsedSinceLastSend);
/// Only the waiting half of `SendAsync`, for the message's code.
engine::Promise<MMessage> OnNextExecution(BgCommander& commander, const MMessage& message);
engine::Promise<MMessage> OnNextExecution(BgCommander& commander, const std::string& code);
template <typename T>
engine::Promise<MMessage> OnNextExecution(BgCommander& commander) {
    return OnNextExecution(commander, commander.GetCode<T>());
}
/// Completes at the next execution of T's code, with no time-out.
template <typename T>
engine::Task<> CommandExecutionTask(BgCommander& commander) {
    engine::TaskCompletionSource<> source;
    commander.OnNextExecution<T>([source](const MMessage&) mutable { source.SetResult(); });
    return source.GetTask();
}

} // namespace CommExtensions
} // namespace zuviva
