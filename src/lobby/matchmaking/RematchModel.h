#pragma once

#include <optional>
#include <string>

namespace zuviva {

/// The rematch state that outlives the results popup: the switch to the gameplay scene waits for the rematch clip,
/// and the match that follows starts without its new-game animations.
struct RematchModel {
    /// The one state of the process.
    static RematchModel& Instance() {
        static RematchModel model;
        return model;
    }

    bool IsRematchOn = false;
    bool IsFinishedPlayRematchAnimation = true;
    /// The speech bubble's text, kept until the bubble may show.
    std::optional<std::string> BubbleTex;
};

} // namespace zuviva
