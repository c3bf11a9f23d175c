/*
 * Implements the timed ad screen as a real-time wait that ends as finished.
 */
#include "platform/ads/AdNetwork.h"

#include "engine/async/Waits.h"

namespace zuviva {
namespace {

// Takes the duration by value, so the wait does not need the screen.
engine::Task<AdScreenEnd> WaitFor(engine::Seconds duration) {
    co_await engine::DelayRealtime(duration);
    co_return AdScreenEnd::Finished;
}

} // namespace

engine::Task<AdScreenEnd> TimedAdScreen::Play(Kind, std::string) {
    return WaitFor(_duration);
}

} // namespace zuviva
