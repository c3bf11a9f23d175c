#include "dormant/connectors/CommExtensions.h"

#include <fmt/format.h>

#include "comms/dispatch/LogMask.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace zuviva::CommExtensions {
namespace {

engine::Task<MMessage> Expire(engine::Seconds timeout, std::string text, engine::CancellationToken token) {
    co_await engine::DelayRealtime(timeout, token);
    throw RejectedException(text);
}

} // namespace

engine::Promise<MMessage> SendAsync(CommsController& comms, const MMessage& message) {
    // The failure's text reaches the log, so the token and addresses in it stay masked.
    if (!comms.Send(message))
        return engine::Promise<MMessage>::Rejected(std::make_exception_ptr(
            RejectedException("Message Send Failed:" + MaskedText(message, MessageDirection::Sent))));
    return OnNextExecution(comms.Commander(), message);
}

engine::Promise<void> SendAsyncLazy(CommsController& comms, const MMessage& message,
                                    double maxSecondsElapsedSinceLastSend) {
    const auto sent = comms.Commander().GetCommandSendTime(message.Code()).count();
    if (sent <= 0 || engine::Time::Realtime().count() - sent > maxSecondsElapsedSinceLastSend)
        return SendAsync(comms, message).Then([](const MMessage&) {});
    return engine::Promise<void>::Resolved();
}

engine::Promise<MMessage> OnNextExecution(BgCommander& commander, const MMessage& message) {
    return OnNextExecution(commander, message.Code());
}

engine::Promise<MMessage> OnNextExecution(BgCommander& commander, const std::string& code) {
    engine::TaskCompletionSource<MMessage> reply;
    // The callback stays in the chain after a time-out, and then runs to no effect.
    commander.OnNextExecution(code, [reply](const MMessage& message) mutable { reply.SetResult(message); });
    engine::Promise<MMessage> pending(reply.GetTask());
    const auto timeout = commander.GetCommandTimeoutDuration(code);
    if (timeout <= engine::Seconds{0}) {
        engine::LogError("SetTimeout: the time-out must be greater than zero");
        return pending;
    }
    auto timer = std::make_shared<engine::CancellationSource>();
    auto expiry =
        Expire(timeout, fmt::format("Promise Has Expired after:{}. promise:reply to {}", timeout.count(), code),
               timer->Token());
    auto race = engine::Promise<MMessage>::Race({pending, engine::Promise<MMessage>(std::move(expiry))});
    // Stopped only once the race is decided, or its cancellation would decide it.
    // The caller hears the failure through `race`; this branch only stops the timer.
    race.Finally([timer] { timer->Cancel(); }).Catch([](const std::exception_ptr&) { return MMessage(); });
    return race;
}

} // namespace zuviva::CommExtensions
