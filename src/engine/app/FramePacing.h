#pragma once

#include "engine/time/Clock.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace engine {

/// Decides which frames of the app's paced loop end in a picture. A frame the same as the last one drawn is not
/// drawn; one that changed is drawn at once when something asked for the full rate (input a moment ago, a tween, a
/// clip, a view), and otherwise, when only an ambient loop moved, no sooner than `AmbientInterval` after the last.
class FramePacer {
public:
    static constexpr Seconds AmbientInterval{1.0 / 30};
    /// How early a frame of such a loop may come and still be drawn, so that every other frame at 60 a second is
    /// drawn despite jitter. The times due keep their own beat, so the rate never rises above 30 a second.
    static constexpr Seconds AmbientSlack{0.004};
    /// The full rate holds this long after input, for what the input set moving without a tween, such as a scroll's
    /// glide.
    static constexpr Seconds FullRateAfterInput{0.5};

    /// Input came at `now`.
    void Input(Seconds now) { _fullRateUntil = now + FullRateAfterInput; }
    /// The next frame is drawn whatever it shows, as after the window was resized or came back on screen.
    void Force() { _forced = true; }
    /// Whether the frame at `now` is drawn: `changed` says whether it differs from the last one drawn, `full`
    /// whether something asked for the full rate in it.
    bool Draw(Seconds now, bool changed, bool full);
    std::uint64_t DrawnFrames() const { return _drawn; }

private:
    Seconds _fullRateUntil{-1};
    /// When the next frame that only an ambient loop moved is due; none before the first frame is drawn.
    std::optional<Seconds> _ambientDue;
    bool _forced = true;
    std::uint64_t _drawn = 0;
};

inline bool FramePacer::Draw(Seconds now, bool changed, bool full) {
    const bool forced = std::exchange(_forced, false);
    if (!forced && !changed)
        return false;
    const bool fullRate = forced || full || now < _fullRateUntil || !_ambientDue;
    if (!fullRate && now < *_ambientDue - AmbientSlack)
        return false;
    // A frame at the full rate starts the beat anew, and so does one of the ambient loop that came a whole beat late,
    // as after a pause; otherwise the loop keeps its beat.
    const bool late = !fullRate && now - *_ambientDue >= AmbientInterval;
    _ambientDue = (fullRate || late ? now : *_ambientDue) + AmbientInterval;
    ++_drawn;
    return true;
}

/// The running app's pacing. `Application::Run` paces its frames; a frame run on its own is always drawn, unless
/// pacing is turned on here, as the tests of the pacing do.
namespace Pacing {
bool On();
void SetOn(bool on);
/// The running app's pacer.
FramePacer& Pacer();
} // namespace Pacing

} // namespace engine
