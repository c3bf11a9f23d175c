#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioClip;

/// One clip being played. The mixer advances it on real time, so a silent mixer ends it just as an audible one.
struct Voice {
    std::shared_ptr<AudioClip> clip;
    /// The group or playlist it belongs to, for muting and the history.
    std::string name;
    bool isMusic = false;
    bool loop = false;
    float volume = 1;
    bool paused = false;
    /// Seconds played so far.
    float position = 0;
    bool finished = false;
};

} // namespace engine
