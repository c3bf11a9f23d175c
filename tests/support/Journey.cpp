/*
 * Steers a running app frame by frame and judges what it logs. The constructor hooks the log and
 * adds a loop phase that notes whether a frame asked for a redraw. Input methods feed the app's
 * input and then run frames, and RunFrames checks the log after each one, so an unexpected error
 * stops the journey close to its cause. Waits choose how far a frame moves the clock from the
 * network's state and that redraw note. A journey's failures end in Fail, which writes the
 * evidence and throws.
 */
#include "tests/support/Journey.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/app/Application.h"
#include "engine/async/Backlog.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TcpStream.h"
#include "engine/render/frame/Redraw.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasTree.h"
#include "engine/ui/text/Text.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace engine {

namespace {

// Indexed by the numeric value of LogLevel, so the order here has to follow that enum.
constexpr const char* LevelNames[] = {"debug", "info", "warning", "error"};
constexpr std::string_view Varies = "{*}";
constexpr std::string_view Number = "{n}";

/// The app's logger starts its lines with the clock and the level ("0:00:06.10 [ERROR]"), which change from run to
/// run: an expected error names the message after them, without the spaces that lead it.
std::string_view MessageOf(std::string_view line) {
    constexpr std::string_view level = "[ERROR]";
    const auto at = line.find(level);
    // At least one clock character and a space must come before the level. In "0:00:06.10 [ERROR]
    // Lost", `at` is 11, the clock is the first 10 characters and the result is "Lost". A line
    // that merely mentions "[ERROR]" after other text is returned uncut.
    if (at == std::string_view::npos || at < 2 || line[at - 1] != ' ')
        return line;
    const auto clock = line.substr(0, at - 1);
    if (!std::ranges::all_of(clock, [](char c) { return (c >= '0' && c <= '9') || c == ':' || c == '.'; }))
        return line;
    auto message = line.substr(at + level.size());
    while (message.starts_with(' '))
        message.remove_prefix(1);
    return message;
}

/// Whether `message` is `expected` whole, where each "{*}" of `expected` stands for a part that varies from run to
/// run (a port, a time) and matches any text, the empty text too, and each "{n}" for a whole number, such as a frame's
/// count, and matches one digit or more.
bool Matches(std::string_view expected, std::string_view message) {
    if (expected.starts_with(Varies)) {
        const auto rest = expected.substr(Varies.size());
        // Tries the empty text first and then one character more each time, until the rest of the
        // pattern fits what is left.
        for (std::size_t skipped = 0; skipped <= message.size(); ++skipped)
            if (Matches(rest, message.substr(skipped)))
                return true;
        return false;
    }
    if (expected.starts_with(Number)) {
        const auto rest = expected.substr(Number.size());
        // The increment comes before the match, so at least one digit is taken. Shorter runs are
        // tried first: "{n}5" against "125" fails with "1" taken and succeeds with "12" taken.
        for (std::size_t digits = 0; digits < message.size() && message[digits] >= '0' && message[digits] <= '9';)
            if (Matches(rest, message.substr(++digits)))
                return true;
        return false;
    }
    // The fixed text runs up to the nearer marker, or to the end when there is none, since find
    // then gives npos, the largest value. For "port {*} lost" it is "port ".
    const auto fixed = expected.substr(0, std::min(expected.find(Varies), expected.find(Number)));
    // A marker at the start was handled above, so an empty fixed part means that the pattern is
    // used up. The message must be used up too, which makes the match a whole one.
    if (fixed.empty())
        return message.empty();
    return message.starts_with(fixed) && Matches(expected.substr(fixed.size()), message.substr(fixed.size()));
}

// One handler serves all journeys of the process. It is returned by reference so that
// SetUnmetHandler can swap it.
std::function<void(std::string_view)>& UnmetHandler() {
    static std::function<void(std::string_view)> handler = [](std::string_view what) {
        fmt::print(stderr, "{}\n", what);
    };
    return handler;
}

// A node counts as within itself, which lets Tap accept a hit on the very element it looked for.
bool IsWithin(const Node& node, const Node& ancestor) {
    for (auto current = Ref<Node>::From(const_cast<Node&>(node)).Lock(); current; current = current->Parent().Lock())
        if (current.get() == &ancestor)
            return true;
    return false;
}

} // namespace

// What the log hook and the journey share. The mutex guards the three lists: the hook writes them
// while the journey reads, fills and clears them.
struct Journey::Log {
    /// An error the journey lets through: a whole message, or for a tool's random faults a part of one.
    struct Expected {
        std::string text;
        Logged times = Logged::Once;
        // False for entries from AllowErrorHolding: the text may then stand anywhere in the
        // message, markers have no meaning in it, and the destructor does not miss the entry.
        bool whole = true;
        int met = 0;

        // A Once entry that was met takes nothing more, so the search moves on to the next entry.
        // Expecting the same line twice therefore lets exactly two such lines through.
        bool Takes(std::string_view message) const {
            if (times == Logged::Once && met > 0)
                return false;
            return whole ? Matches(text, message) : message.find(text) != std::string_view::npos;
        }
    };

    std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<std::string> unexpected;
    std::vector<Expected> expected;
};

Journey::Journey(Application& app, std::string name, std::filesystem::path folder)
    : _app(app), _name(std::move(name)), _folder(std::move(folder)), _log(std::make_shared<Log>()) {
    if (_folder.empty())
        _folder = std::filesystem::current_path() / "journeys" / _name;
    // The hook holds the log weakly, so a line that arrives once the journey is gone is dropped
    // instead of reaching freed lists.
    SetLogHook([log = std::weak_ptr<Log>(_log)](LogLevel level, std::string_view line) {
        auto held = log.lock();
        if (!held)
            return;
        std::lock_guard lock(held->mutex);
        held->lines.push_back(fmt::format("[{}] {}", LevelNames[static_cast<int>(level)], line));
        if (level != LogLevel::Error)
            return;
        const auto message = MessageOf(line);
        // The first entry that takes the message is the only one counted. When an earlier
        // AtLeastOnce entry also matches, a later and more exact one stays unmet.
        auto expected =
            std::ranges::find_if(held->expected, [&](const Log::Expected& each) { return each.Takes(message); });
        if (expected != held->expected.end())
            ++expected->met;
        else
            held->unexpected.emplace_back(line);
    });
    // What asked for the full rate in a frame is known only until the frame's drawing takes it, so it is read just
    // before, and left for the drawing as it was.
    _movedPhase = _app.Loop().AddPhase(Application::DrawOrder - 1, "journey", [this] {
        _moved = Redraw::Take();
        if (_moved)
            Redraw::Request();
    });
}

Journey::~Journey() {
    // The phase captures `this`, so it has to leave the loop before the journey's members go.
    _app.Loop().RemovePhase(_movedPhase);
    SetLogHook({});
    // An expected error that never came names a line the flow no longer logs: the excuse would hide it coming back
    // elsewhere. A journey that failed, or is being left by an exception, has its own news.
    if (_failed || std::uncaught_exceptions() > 0)
        return;
    for (const auto& expected : _log->expected)
        if (expected.whole && expected.met == 0)
            UnmetHandler()(fmt::format("Journey {}: the expected error \"{}\" was never logged", _name, expected.text));
}

// The replaced handler is returned so that a caller can put it back later.
std::function<void(std::string_view)> Journey::SetUnmetHandler(std::function<void(std::string_view)> handler) {
    return std::exchange(UnmetHandler(), std::move(handler));
}

void Journey::ExpectError(std::string line, Logged times) {
    // A line of nothing but varying parts would let through whichever error came first.
    std::string fixed = line;
    for (const auto marker : {Varies, Number})
        for (auto at = fixed.find(marker); at != std::string::npos; at = fixed.find(marker))
            fixed.erase(at, marker.size());
    if (fixed.empty())
        throw std::invalid_argument("Journey::ExpectError: an expected error needs the line it logs");
    std::lock_guard lock(_log->mutex);
    _log->expected.push_back({.text = std::move(line), .times = times});
}

void Journey::AllowErrorHolding(std::string fragment) {
    // Every line holds the empty text, so it would let through whichever error came first.
    if (fragment.empty())
        throw std::invalid_argument("Journey::AllowErrorHolding: an allowed error needs the text it holds");
    std::lock_guard lock(_log->mutex);
    // `times` keeps its default of Once, so each call lets one line through, and two calls with
    // the same fragment let two through.
    _log->expected.push_back({.text = std::move(fragment), .whole = false});
}

// Clears the whole list, met entries included, so an AtLeastOnce entry no longer covers later
// repeats. Errors already set aside as unexpected stay and still fail the next CheckLog.
void Journey::ForgetExpectedErrors() {
    std::lock_guard lock(_log->mutex);
    _log->expected.clear();
}

std::vector<std::string> Journey::LogLines() const {
    std::lock_guard lock(_log->mutex);
    return _log->lines;
}

Ref<Node> Journey::FindVisible(std::string_view nameOrText) const {
    Ref<Node> found;
    const glm::vec2 screen = Service<ui::Ui>().ScreenSize();
    const Rect screenRect{0, 0, screen.x, screen.y};
    for (const auto& layer : ui::CanvasTree::Layers()) {
        ui::CanvasTree::Walk(layer, {.enter = [&](Node& node, const ui::NodeState& state) {
                                 if (state.alpha <= 0)
                                     return false;
                                 // The name is tried first. A text counts only while its component
                                 // is active and enabled.
                                 bool matches = node.Name() == nameOrText;
                                 if (!matches)
                                     if (auto text = node.GetComponent<ui::Text>().Lock();
                                         text && text->IsActiveAndEnabled())
                                         matches = text->Value() == nameOrText;
                                 if (!matches)
                                     return true;
                                 auto rect = node.GetComponent<RectTransform>().Lock();
                                 if (!rect)
                                     return true;
                                 // The centre decides, since that is where Tap will touch: an
                                 // element that shows an edge but has its centre off the screen is
                                 // not found.
                                 const glm::vec2 centre = ScreenCentre(node);
                                 // Later layers and later nodes are drawn on top, so the last match wins.
                                 if (screenRect.Contains(centre))
                                     found = Ref<Node>::From(node);
                                 return true;
                             }});
    }
    return found;
}

Ref<Node> Journey::Find(std::string_view nameOrText) {
    auto node = FindVisible(nameOrText);
    if (!node)
        Fail(fmt::format("nothing visible is named or reads \"{}\"", nameOrText));
    return node;
}

glm::vec2 Journey::ScreenCentre(const Node& node) const {
    auto rect = node.GetComponent<RectTransform>().Lock();
    auto canvas = node.GetComponentInParent<ui::Canvas>().Lock();
    // The point (-1, -1) lies outside the screen, so FindVisible passes over an element that has
    // no rectangle or canvas.
    if (!rect || !canvas)
        return glm::vec2(-1);
    const glm::ivec2 screen = Service<ui::Ui>().ScreenSize();
    const auto camera = ui::CanvasTree::RootOf(*canvas)->ViewCamera(screen);
    const glm::vec3 world = node.TransformPoint(glm::vec3(rect->LocalRect().Center(), 0));
    return glm::vec2(camera.WorldToScreen(world, screen));
}

Rect Journey::ScreenRect(const Node& node) const {
    auto rect = node.GetComponent<RectTransform>().Lock();
    auto canvas = node.GetComponentInParent<ui::Canvas>().Lock();
    if (!rect || !canvas)
        return {};
    const glm::ivec2 screen = Service<ui::Ui>().ScreenSize();
    const auto camera = ui::CanvasTree::RootOf(*canvas)->ViewCamera(screen);
    const auto corner = [&](glm::vec2 local) {
        return glm::vec2(camera.WorldToScreen(node.TransformPoint(glm::vec3(local, 0)), screen));
    };
    // Two opposite corners are projected and then sorted, because a mirrored element swaps them:
    // corners at x 300 and 100 still give a box from 100 to 300.
    const glm::vec2 a = corner(rect->LocalRect().Min());
    const glm::vec2 b = corner(rect->LocalRect().Max());
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

// Sends the tap without asking what lies at the point. Tap makes that check first.
void Journey::TapAt(glm::vec2 screen) {
    _app.GetInput().Tap(screen);
    RunFrames(2);
}

void Journey::Tap(std::string_view nameOrText) {
    auto node = Find(nameOrText);
    // The same point serves the hit test and the tap, and no frame runs between them, so the
    // element cannot move away after the check.
    const glm::vec2 point = ScreenCentre(*node);
    auto hits = Service<ui::Ui>().Events().Raycast(point);
    auto top = hits.empty() ? nullptr : hits.front().node.Lock();
    // The tap must reach what was asked for: the element itself, something inside it, or what holds it.
    if (!top || !(IsWithin(*top, *node) || IsWithin(*node, *top)))
        Fail(fmt::format("\"{}\" is covered by {} at {} {}", nameOrText, top ? top->Path() : "nothing that takes taps",
                         point.x, point.y));
    TapAt(point);
}

void Journey::DragAt(glm::vec2 from, glm::vec2 to, int steps) {
    auto& input = _app.GetInput();
    input.Press(from);
    RunFrames(1);
    // Counting from 1 to `steps` makes the last move land exactly on `to`. A drag of 80 pixels in
    // 8 steps moves 10 pixels a frame.
    for (int i = 1; i <= steps; ++i) {
        input.MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        RunFrames(1);
    }
    input.Release(to);
    RunFrames(2);
}

void Journey::DragOver(glm::vec2 from, glm::vec2 to, Seconds duration) {
    auto& input = _app.GetInput();
    input.Press(from);
    RunFrames(1);
    const Seconds start = Time::Realtime();
    // The tolerance keeps a tiny rounding remainder from costing one more frame at the end of the
    // drag.
    for (Seconds moved{0}; moved + TimeTolerance < duration; moved = Time::Realtime() - start) {
        // What the network still owes the app keeps the clock's fine step, so that no reply outruns its time-out.
        const Seconds step = NothingOnItsWay() ? _motionStep : Seconds(0);
        // With a motion step of 0.1 s and a clock step of 0.01 s, the finger advances 0.1 s a
        // frame while nothing is on its way and 0.01 s otherwise. The cap at `duration` keeps it
        // from passing `to`.
        const Seconds next = _app.Clock() ? std::min(duration, moved + std::max(step, _app.Clock()->Step())) : duration;
        // The finger goes to where it belongs at the end of the frame, and the frame then moves
        // the clock by the same span, so place and time stay in step.
        input.MoveTo(from + (to - from) * static_cast<float>(next / duration));
        RunFrameOf(next - moved);
    }
    input.Release(to);
    RunFrames(2);
}

void Journey::Drag(std::string_view nameOrText, glm::vec2 offset, int steps) {
    auto node = Find(nameOrText);
    const glm::vec2 from = ScreenCentre(*node);
    DragAt(from, from + offset, steps);
}

void Journey::Wheel(std::string_view nameOrText, float notches) {
    auto node = Find(nameOrText);
    auto& input = _app.GetInput();
    // Input::Wheel takes no position, so the pointer has to be over the element first.
    input.MoveTo(ScreenCentre(*node));
    input.Wheel(notches);
    RunFrames(1);
}

void Journey::Type(std::string_view text) {
    _app.GetInput().Type(text);
    RunFrames(1);
}

void Journey::Back() {
    _app.GetInput().Back();
    RunFrames(1);
}

// The log is checked after each frame and not once at the end, so a failure's picture shows the
// screen at the frame that logged the error.
void Journey::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        _app.RunFrame();
        CheckLog();
    }
}

bool Journey::NothingOnItsWay() const {
    if (Backlog::Any())
        return false;
    // Kept between calls so that the list's memory can be reused, as this runs for each frame of a
    // wait.
    thread_local std::vector<int> requests;
    HttpClient::ListUnanswered(requests);
    // An empty list passes. Without a `_heldBack` function, a single unanswered request is enough
    // to keep the clock's own step.
    if (!std::ranges::all_of(requests, [this](int port) { return _heldBack && _heldBack(port); }))
        return false;
    thread_local std::vector<TcpStream::Progress> streams;
    TcpStream::ListAll(streams);
    // Only a stream that is still connecting counts. An open one may stay idle for long and does
    // not slow the waits down.
    return std::ranges::none_of(
        streams, [](const TcpStream::Progress& stream) { return stream.state == TcpStream::State::Connecting; });
}

std::optional<Seconds> Journey::StillFor() const {
    // Holds the note of the last frame that was drawn. It starts out true, so before the first
    // frame the screen is not taken to be still.
    if (_moved)
        return std::nullopt;
    // A tween waiting out its delay, such as a carousel's between two slides, lets the clock run up to its start.
    const auto next = Tweens::UntilNextMove();
    // A tween that is due now is about to move, so the screen does not count as still.
    if (next && *next <= Seconds(0))
        return std::nullopt;
    // The largest value stands for no tween waiting at all. WaitFrame caps it by the quiet step.
    return next.value_or(Seconds::max());
}

void Journey::WaitFrame(Seconds end) {
    auto* clock = _app.Clock();
    if (!clock) {
        RunFrames(1);
        return;
    }
    // Stays zero while something is on its way, which makes RunFrameOf use the clock's own step.
    // Otherwise, with a quiet step of 0.25 s and a tween that starts in 0.1 s, the frame moves 0.1
    // s, or 0.04 s when that is all that remains of the wait.
    Seconds longest{0};
    if (NothingOnItsWay()) {
        if (const auto still = StillFor())
            longest = std::min(*still, _quietStep);
        else
            longest = _motionStep;
    }
    // Never past the end of the wait.
    RunFrameOf(std::min(end - Time::Realtime(), longest));
}

void Journey::RunFrameOf(Seconds step) {
    auto* clock = _app.Clock();
    // A shorter, zero or negative step falls back to the clock's own, so each frame of a wait
    // moves time on and the wait can end.
    if (!clock || step <= clock->Step()) {
        RunFrames(1);
        return;
    }
    // Restored by a destructor because RunFrames can throw from CheckLog. Without it a failed
    // journey would leave the clock on the long step.
    struct Restore {
        SimulatedClock* clock;
        Seconds step;
        ~Restore() { clock->SetStep(step); }
    } restore{clock, clock->Step()};
    clock->SetStep(step);
    RunFrames(1);
}

void Journey::WaitUntil(const std::function<bool()>& condition, std::string_view what, Seconds timeout) {
    const Seconds end = Time::Realtime() + timeout;
    // The condition is tested before the time, so one that already holds runs no frame, and one
    // that comes true in the last frame still passes.
    while (!condition()) {
        if (Time::Realtime() >= end)
            Fail(fmt::format("waited {} s for {}", timeout.count(), what));
        WaitFrame(end);
    }
}

Ref<Node> Journey::WaitFor(std::string_view nameOrText, Seconds timeout) {
    WaitUntil([&] { return static_cast<bool>(FindVisible(nameOrText)); }, fmt::format("\"{}\" to show", nameOrText),
              timeout);
    // WaitUntil hands back no node, so the search is repeated. No frame runs in between, and the
    // screen is the one that met the condition.
    return FindVisible(nameOrText);
}

void Journey::Wait(Seconds duration) {
    const Seconds end = Time::Realtime() + duration;
    // The tolerance absorbs rounding, so a wait that has in effect ended runs no further frame.
    // Wait of zero runs none.
    while (Time::Realtime() + TimeTolerance < end)
        WaitFrame(end);
}

std::filesystem::path Journey::Picture(std::string_view name) {
    // The folder is made when the first picture is taken, so the constructor touches no disk.
    std::filesystem::create_directories(_folder);
    const auto path = _folder / (std::string(name) + ".png");
    _app.Capture().SavePng(path);
    return path;
}

void Journey::Fail(std::string_view reason) {
    std::string where;
    // An error while writing the evidence must not hide the reason for the failure, so its text
    // takes the place of the picture's path in the message.
    try {
        where = Picture("failure").string();
        // Comes after Picture, which creates the folder that this file goes into.
        std::ofstream log(_folder / "log.txt");
        for (const auto& line : LogLines())
            log << line << '\n';
        log << "failed: " << reason << '\n';
    } catch (const std::exception& error) {
        where = fmt::format("(no picture: {})", error.what());
    }
    // Set before the throw for a caller that catches the failure: no exception is in flight when
    // the journey is destroyed later, and this flag alone keeps the unmet errors from being
    // reported as well.
    _failed = true;
    throw JourneyFailure(fmt::format("Journey {} failed: {}; see {}", _name, reason, where));
}

void Journey::CheckLog() {
    std::vector<std::string> unexpected;
    {
        std::lock_guard lock(_log->mutex);
        // The list is taken out under the lock and judged after it is released. Fail calls
        // LogLines, which locks the same mutex, and a std::mutex cannot be locked twice by one
        // thread. Emptying the list also means that an error is reported once.
        unexpected = std::exchange(_log->unexpected, {});
    }
    if (!unexpected.empty())
        Fail(fmt::format("an unexpected error was logged: {}", unexpected.front()));
}

} // namespace engine
