#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace zuviva {

class MMessage;

/// Sends the end-game popup's rematch requests ("L6"). The server's rematch messages come back to the rematch
/// command, not here.
class RematchController {
public:
    static constexpr int REMATCH_REQUEST = 0;
    static constexpr int REMATCH_ACCEPT = 1;
    static constexpr int REMATCH_DECLINE = 2;
    static constexpr int REMATCH_DONT_WANT = 3;
    static constexpr int REMATCH_CANCEL_REQUEST = 4;
    static constexpr int REMATCH_TIMES_UP = 5;

    struct Hooks {
        std::function<void(MMessage)> send;
        /// The first game of the current series at this table, which every request names.
        std::function<std::int64_t()> firstGameId;
        std::function<void(std::string_view eventName)> reportAnalyticsEvent;
        std::function<void()> playStartGameSound;
    };

    explicit RematchController(Hooks hooks) : _hooks(std::move(hooks)) {}

    void OfferRematch();
    void AcceptRematch();
    void DontWantRematch();
    void CancelRematch();
    /// Leaving the popup: a running rematch is cancelled, otherwise the player declines one.
    void Leave(bool isRematchOn) { isRematchOn ? CancelRematch() : DontWantRematch(); }
    void SendRematch(std::int64_t id, int type);

private:
    void Report(std::string_view eventName) const;

    Hooks _hooks;
};

} // namespace zuviva
