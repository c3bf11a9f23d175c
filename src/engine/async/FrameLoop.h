#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Drives one frame after another: the clocks, the main-thread queue, the waits, the registered phases, the
/// frame-end waits and then the destruction of objects whose end was asked for.
class FrameLoop {
public:
    using PhaseId = std::uint64_t;

    /// Phases run by rising `order`, those of equal order as added; `name` goes into the log when one throws.
    PhaseId AddPhase(int order, std::string name, std::function<void()> run);
    void RemovePhase(PhaseId id);

    void RunFrame();
    void RunFrames(int count);
    /// Runs frames until `condition` holds, at most `maxFrames`; says whether it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    /// At most this many fixed steps run in one frame, so that a long stall does not snowball.
    static constexpr int MaxFixedStepsPerFrame = 8;

private:
    struct Phase {
        PhaseId id;
        int order;
        std::string name;
        std::function<void()> run;
    };

    void RunFixedSteps();

    // Shared, so that a frame's snapshot of them costs no copy of their names and callables.
    std::vector<std::shared_ptr<const Phase>> _phases;
    std::vector<std::shared_ptr<const Phase>> _running;
    int _depth = 0;
    PhaseId _nextId = 1;
    double _fixedAccumulator = 0;
};

} // namespace engine
