// What the bench's phases share: the table a phase is listed in, the frame meter and the steps that start a player
// and measure a screen. The core phases live in main.cpp; each feature of the app's list gives its own in a file of
// its own under features/, so that the bench's list names no feature.

#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Application;
} // namespace engine

namespace zuviva::harness {
class SandboxApp;
} // namespace zuviva::harness

namespace zuviva::bench {

using Clock = std::chrono::steady_clock;
using AppWithSandbox = harness::SandboxApp;

/// One phase of the bench: its name on the command line, its place in a whole run (the lower first), and what it
/// measures, given its scratch folder.
struct Phase {
    std::string name;
    int order = 0;
    std::function<void(const std::filesystem::path& folder)> run;
};

/// Each line FEATURE(Name) of the app's feature list has its phases, given by `NameBench()` in the feature's own
/// bench file.
#define FEATURE(Name) std::vector<Phase> Name##Bench();
#include "app/FeatureList.inc"
#undef FEATURE

/// The parts of a frame's work, each in wall time and in the main thread's own time. The batching's thread time is
/// the app's own, without the submission to the graphics driver, which has a time of its own.
enum Section { Update, Layout, Batch, SectionCount };

/// One drawn frame: its work before the GPU's, the whole of it with the picture finished, and what it cost.
struct Frame {
    std::array<double, SectionCount> wallMs{};
    std::array<double, SectionCount> threadMs{};
    /// The main thread's own time for the frame's work, the submission to the driver left out.
    double cpuMs = 0;
    /// The main thread's own time inside the driver's calls that set state, send the quads and upload textures.
    double submitMs = 0;
    /// The main thread's own time in the in-process sandbox, which answers for the servers; not the app's work.
    double serverMs = 0;
    /// The same span of work in wall time, waits and other processes' turns included.
    double cpuWallMs = 0;
    double totalMs = 0;
    int drawCalls = 0;
    long long allocations = 0;
    /// A frame in which nothing moves, whose allocations count for the idle figure.
    bool idle = true;
};

/// Times every frame of the app's loop while `recording` is on. The frame's work, `cpuMs`, is the app's own: input,
/// the scene's update, the layout, and the batching (the walk of the UI tree, the quads, their joining into calls and
/// the vertex array they are sent in), then whatever runs after the picture is shown. It is counted in the main
/// thread's own time: the software renderer rasterises on threads of its own, and in wall time the waits for them
/// and the turns that other processes of a busy machine take would count as the app's work.
/// Not counted in it: the wait for the picture (the frame is finished right after the draw phase), the showing of
/// the picture, and the submission to the driver, which the renderer times itself (the GL calls that send the quads
/// and set their state, and the texture uploads just before them). The software driver runs its vertex work, setup
/// and binning on the calling thread inside those calls; on a GPU that is the GPU's work. The submission is kept in
/// `submitMs`, reported apart and not judged. Nor is the in-process sandbox's turn at the start of the frame, in which
/// it answers for the servers (`serverMs`, reported apart). The allocations counted are those of the app's threads:
/// every thread's but the sandbox's, whose work stands for a server's.
class FrameMeter {
public:
    explicit FrameMeter(engine::Application& app);

    bool recording = false;
    /// Whether the frames recorded now are at rest.
    bool idle = true;
    std::vector<Frame> frames;
    /// The measured frame whose allocations are traced; none when negative. Both start as the command line asks.
    int traceFrame;
    /// Whether every frame at rest has its allocations traced.
    bool traceIdle;

private:
    /// Ends the section under way, if any, and starts `next`.
    void Mark(int next);

    int _section = SectionCount;
    Clock::time_point _sectionWallStart;
    double _sectionThreadStart = 0;
    std::array<double, SectionCount> _sectionWall{};
    std::array<double, SectionCount> _sectionThread{};
    Clock::time_point _start, _drawn, _finished, _shown;
    double _startThread = 0, _drawnThread = 0, _shownThread = 0;
    std::chrono::nanoseconds _submitAtStart{0};
    double _submitMs = 0;
    double _serverStart = 0;
    double _serverMs = 0;
    long long _allocationsAtStart = 0;
    int _drawCalls = 0;
};

/// The measured frame whose allocations are traced to standard error.
extern int traceFrame;
/// Whether the allocations of every measured frame at rest are traced to standard error.
extern bool traceIdle;

/// Prints why the phase failed and ends the process with a failing status.
[[noreturn]] void Fail(const std::string& what);

void RunUntil(engine::Application& app, const std::function<bool()>& condition, std::chrono::seconds limit,
              const std::string& what);

void RunFor(engine::Application& app, Clock::duration duration);

/// Measures `frames` frames of the screen at rest, after the frames of any motion recorded before them, and prints
/// the figures of all and the peak memory.
void MeasureAtRest(engine::Application& app, FrameMeter& meter, int frames = 600);

/// Runs the app's own loop for `span` with no input, as a player who leaves the screen as it is; says how much
/// processor time the whole process took meanwhile, all its threads, as a percent of one core, and prints how many
/// frames a second were drawn to standard error. With `unpaced` every frame is drawn, as the loop once did.
double RunAtRest(engine::Application& app, std::chrono::seconds span);

/// Starts the app from its logo to a returning player's lobby; with `settle`, until its entry sequence and its
/// popups have come and gone as well.
void EnterLobby(engine::Application& app, bool settle);

/// A returning player of that level on a device of the phase's own, set up on the sandbox before the start; returns
/// the account's id.
std::int64_t SetUpPlayer(AppWithSandbox& run, const std::string& device, int level);

/// A popup that a player opens from the lobby by tapping `button`, once `ready` shows there, for a player of `level`
/// whom `setUp` readies on the sandbox: the tap, the popup's opening and entry, and then the popup at rest over the
/// lobby.
void LobbyPopup(const std::filesystem::path& folder, const std::string& device, int level,
                const std::function<void(AppWithSandbox&, std::int64_t)>& setUp, const std::string& button,
                const std::function<bool()>& shown, const std::string& what, const std::string& ready = {});

} // namespace zuviva::bench
