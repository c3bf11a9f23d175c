#pragma once

#include <memory>

namespace engine {

/// What the app's worker threads still owe the frame loop and can settle with no more time passing: an attempt to
/// connect whose outcome is not yet reported, bytes handed over and not yet passed on, an end not yet reported. A
/// simulated clock that keeps a server in the same process in step asks `Any` before it lets a frame run on, so that
/// how busy the machine is decides nothing. Real time never asks.
class Backlog {
public:
    /// One owner of a worker. It is asked from the frame loop while its worker runs, so it answers from state that
    /// it guards itself, and answers yes when unsure.
    class Source {
    public:
        virtual ~Source() = default;
        virtual bool Owes() const = 0;
    };

    /// Asks the source from now on, for as long as it lives.
    static void Add(const std::shared_ptr<const Source>& source);
    /// Whether a living source owes anything. Asked from the frame loop's thread.
    static bool Any();
};

} // namespace engine
