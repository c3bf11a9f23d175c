#pragma once

#include "engine/object/Object.h"
#include "engine/scene/Rect.h"
#include "engine/time/Clock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Application;
class Node;

/// A journey went wrong: what it looked for never showed, a tap met something else, or an error was logged that
/// the journey did not expect. The picture and the log are already written.
class JourneyFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Drives a running app as a player would, on its simulated clock: finds what is on screen by name or by text,
/// taps, drags and types through the real input and hit-testing, waits for conditions and takes pictures. Every
/// error logged meanwhile fails the journey unless it was expected; a failure leaves a picture and the log in the
/// journey's folder.
class Journey {
public:
    /// Pictures and logs go to `folder` (by default journeys/NAME under the working folder).
    Journey(Application& app, std::string name, std::filesystem::path folder = {});
    ~Journey();
    Journey(const Journey&) = delete;
    Journey& operator=(const Journey&) = delete;

    /// How often an expected error is logged.
    enum class Logged {
        /// One line; a second like it is unexpected unless it is expected again.
        Once,
        /// One line or more, for an error that a retry or a timer repeats a varying number of times.
        AtLeastOnce,
    };
    /// Lets through an error whose message is `line`, whole: the text logged, after the journey's level ("[error] ")
    /// and, for the app's logger, after its clock and level ("0:00:06.10 [ERROR]") and the spaces that follow. In
    /// `line`, "{*}" stands for a part that varies from run to run (a port, a time), and "{n}" for a whole number that
    /// does (a count, a frame's number). An expected error that
    /// no line met by the journey's end fails it, through `SetUnmetHandler`, unless the journey failed already.
    /// Throws `std::invalid_argument` for a line of nothing but varying parts.
    void ExpectError(std::string line, Logged times = Logged::Once);
    /// For a tool that strikes faults at random, whose lines and their number vary with the timing: lets one error
    /// line that holds `fragment` through, and is not missed when none comes. A journey names whole lines instead.
    void AllowErrorHolding(std::string fragment);
    /// Drops the expectations that no error used, so that what comes next is judged afresh.
    void ForgetExpectedErrors();
    /// Where an expected error that never came is reported when its journey ends; by default, on the standard
    /// error stream. A test program makes it a failure of the test. Returns the handler it replaces.
    static std::function<void(std::string_view)> SetUnmetHandler(std::function<void(std::string_view)> handler);

    /// The topmost visible element whose node has that name or whose text reads so, or none.
    Ref<Node> FindVisible(std::string_view nameOrText) const;
    /// The same, failing the journey when there is none.
    Ref<Node> Find(std::string_view nameOrText);
    /// The element's centre in screen pixels from the bottom-left.
    glm::vec2 ScreenCentre(const Node& node) const;
    /// The element's box in screen pixels from the bottom-left.
    Rect ScreenRect(const Node& node) const;

    /// Taps the element's centre, failing when something else would take the tap there.
    void Tap(std::string_view nameOrText);
    void TapAt(glm::vec2 screen);
    /// Drags from the element's centre by `offset` screen pixels.
    void Drag(std::string_view nameOrText, glm::vec2 offset, int steps = 8);
    void DragAt(glm::vec2 from, glm::vec2 to, int steps = 8);
    /// Drags at an even pace that takes `duration` of simulated time, as a slow finger does: the finger moves once a
    /// frame of the motion step (`SetMotionStep`) while nothing is on its way, and lifts where it ends, moving as fast
    /// as it moved.
    void DragOver(glm::vec2 from, glm::vec2 to, Seconds duration);
    /// Turns the mouse wheel over the element's centre by `notches`; above 0 brings what lies above into view.
    void Wheel(std::string_view nameOrText, float notches);
    void Type(std::string_view text);
    void Back();

    /// Runs frames until `condition` holds, failing after `timeout` of simulated time.
    void WaitUntil(const std::function<bool()>& condition, std::string_view what, Seconds timeout = Seconds(10));
    /// Waits until the element is visible, and returns it.
    Ref<Node> WaitFor(std::string_view nameOrText, Seconds timeout = Seconds(10));
    /// Lets simulated time pass.
    void Wait(Seconds duration);
    void RunFrames(int count);
    /// While a journey waits on the simulated clock and nothing is on its way over the network, a frame in which
    /// nothing moves on screen advances the clock by up to `step` when that is longer than the clock's own step: a
    /// long countdown then costs a few frames a second instead of hundreds. Zero, the default, keeps the clock's step
    /// throughout.
    void SetQuietStep(Seconds step) { _quietStep = step; }
    /// The same for a wait's frames in which something moves on screen, as a phone's display shows them: tweens
    /// and clips run as a player sees them, in fewer frames than the clock's own fine step.
    void SetMotionStep(Seconds step) { _motionStep = step; }
    /// Names the HTTP requests, by their local port, that the server holds back on purpose: since only the time
    /// that passes brings their answer, a wait does not keep to the fine step for them.
    void SetHeldBack(std::function<bool(int port)> held) { _heldBack = std::move(held); }

    /// Draws the screen and writes it to NAME.png in the journey's folder; returns the file.
    std::filesystem::path Picture(std::string_view name);
    /// Writes a picture and the log, then throws `JourneyFailure`.
    [[noreturn]] void Fail(std::string_view reason);
    /// Fails on errors logged since the last check that nobody expected.
    void CheckLog();

    std::vector<std::string> LogLines() const;
    const std::filesystem::path& Folder() const { return _folder; }

private:
    struct Log;

    /// Runs one frame of a wait that ends at `end`, by the quiet step where nothing moves.
    void WaitFrame(Seconds end);
    /// Runs one frame that moves the simulated clock by `step`, or by its own step when that is longer.
    void RunFrameOf(Seconds step);
    /// No connection is being made, no HTTP request is unanswered but those held back on purpose, and no worker owes
    /// the frame loop a report.
    bool NothingOnItsWay() const;
    /// How long nothing on screen will move: none when the last frame asked for the full rate (a tween or clip that
    /// ends, input); otherwise until the next tween's start. Endless loops move at the ambient rate and do not count.
    std::optional<Seconds> StillFor() const;

    Application& _app;
    std::string _name;
    std::filesystem::path _folder;
    std::shared_ptr<Log> _log;
    Seconds _quietStep{0};
    Seconds _motionStep{0};
    std::function<bool(int port)> _heldBack;
    bool _moved = true;
    bool _failed = false;
    std::uint64_t _movedPhase = 0;
};

} // namespace engine
