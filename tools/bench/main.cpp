// Measures one part of the app's speed and memory and prints `name value` lines: `launch` runs the app itself twice
// against the in-process sandbox and takes the time a returning player waits for the lobby, `lobby` starts a
// returning player against the in-process sandbox and times the lobby, `hidden` takes the processor time of a
// minimised lobby, `rest_lobby` that of the lobby left on screen, `rest_slots` and `rest_slots_five` those of the slot
// host's three-reel and five-reel machines, `board` times a move onto a crowded board, `store` the cashier over the
// lobby, `results` a won match's results, and `speed` plays a whole first match on the simulated clock without
// drawing, several times over. Each feature of the app's list adds its own phases from its file under features/.
// `--list` names every phase in the order of a whole run; scripts/bench runs them so and keeps the worst figures.

#include <GLES3/gl3.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/GameComponents.h"
#include "common/frame/AppTools.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/startup/BgInitParams.h"
#include "core/views/AppScenes.h"
#include "economy/offers/BgImsCashierPopup.h"
#include "engine/app/Application.h"
#include "engine/app/FramePacing.h"
#include "engine/async/Scheduler.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "platform/PlatformServices.h"
#include "progression/endgame/EndGamePopup.h"
#include "sandbox/Sandbox.h"
#include "sandbox/economy/Progression.h"
#include "slots/ZorvikMain.h"
#include "slots/game/SlotGameManager.h"
#include "tests/support/Journey.h"
#include "tests/support/MatchPlayer.h"
#include "tests/support/SandboxApp.h"
#include "tools/bench/Bench.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/match/MatchEntries.h"
#include "tools/slots/SlotsHost.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/model/board/CandidateMatches.h"
#include "zuviva/match/model/rules/Rules.h"
#include "zuviva/screen/ZuvivaGameScreen.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/hud/boneyard/BoneyardTileElementView.h"
#include "zuviva/screen/hud/boneyard/BoneyardView.h"
#include "zuviva/screen/tiles/GameplayTileView.h"
#include "zuviva/screen/tiles/hand/PlayerHandView.h"

namespace {

std::atomic<long long> allocations{0};

/// Set on a thread while it does the in-process sandbox's work, which stands for a server's: its allocations are not
/// the app's and are not counted.
thread_local bool serverSide = false;

/// While on, every allocation prints where it came from to standard error, for finding those of an idle frame.
std::atomic<bool> tracing{false};

void Trace() {
    // The printing must not count or trace itself.
    thread_local bool inside = false;
    if (inside)
        return;
    inside = true;
    std::array<void*, 24> calls{};
    const int depth = backtrace(calls.data(), static_cast<int>(calls.size()));
    std::fputs("allocation\n", stderr);
    backtrace_symbols_fd(calls.data(), depth, 2);
    inside = false;
}

} // namespace

// Counting every allocation of the process is what tells an idle frame that allocates from one that does not.
void* operator new(std::size_t size) {
    if (!serverSide) {
        allocations.fetch_add(1, std::memory_order_relaxed);
        if (tracing.load(std::memory_order_relaxed))
            Trace();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace zuviva::bench {

namespace {

double Ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

/// The time this thread has run, which a loaded machine does not stretch as it stretches the wall clock.
double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

constexpr std::array<const char*, SectionCount> SECTION_NAMES{"update", "layout", "batch"};

} // namespace

FrameMeter::FrameMeter(engine::Application& app) : traceFrame(bench::traceFrame), traceIdle(bench::traceIdle) {
    auto& loop = app.Loop();
    loop.AddPhase(-100000, "bench start", [this, &app] {
        _start = Clock::now();
        _startThread = ThreadMs();
        _submitAtStart = app.GetRenderer().SubmitTime();
        _allocationsAtStart = allocations.load();
        tracing = recording && (std::cmp_equal(frames.size(), traceFrame) || (traceIdle && idle));
        if (tracing)
            std::fprintf(stderr, "traced frame %zu\n", frames.size());
        Mark(Update);
    });
    // The sandbox polls its servers in a phase of its own at -1, before the app's input: what it does there is
    // a server's work, left out of the app's time and allocations.
    loop.AddPhase(-2, "bench server start", [this] {
        _serverStart = ThreadMs();
        serverSide = true;
    });
    loop.AddPhase(-1, "bench server end", [this] {
        serverSide = false;
        _serverMs = ThreadMs() - _serverStart;
    });
    loop.AddPhase(engine::Application::LayoutOrder - 1, "bench layout", [this] { Mark(Layout); });
    loop.AddPhase(engine::Application::LayoutOrder + 1, "bench batch", [this] { Mark(Batch); });
    loop.AddPhase(engine::Application::DrawOrder + 10, "bench drawn", [this, &app] {
        Mark(SectionCount);
        _drawn = Clock::now();
        _drawnThread = ThreadMs();
        _submitMs = Ms(app.GetRenderer().SubmitTime() - _submitAtStart);
        // All of the frame's submission happens in the draw phase, inside the batching section; the sandbox's
        // turn comes inside the update section.
        _sectionThread[Batch] -= _submitMs;
        _sectionThread[Update] -= _serverMs;
        glFinish();
        _finished = Clock::now();
        _drawCalls = app.GetRenderer().Stats().drawCalls;
    });
    loop.AddPhase(engine::Application::PresentOrder + 10, "bench shown", [this] {
        _shown = Clock::now();
        _shownThread = ThreadMs();
    });
    loop.AddPhase(100000, "bench end", [this] {
        tracing = false;
        const auto end = Clock::now();
        if (recording)
            frames.push_back(
                {.wallMs = _sectionWall,
                 .threadMs = _sectionThread,
                 .cpuMs = (_drawnThread - _startThread) - _submitMs - _serverMs + (ThreadMs() - _shownThread),
                 .submitMs = _submitMs,
                 .serverMs = _serverMs,
                 .cpuWallMs = Ms(_drawn - _start) + Ms(end - _shown),
                 .totalMs = Ms(end - _start),
                 .drawCalls = _drawCalls,
                 .allocations = allocations.load() - _allocationsAtStart,
                 .idle = idle});
    });
}

void FrameMeter::Mark(int next) {
    const auto wall = Clock::now();
    const double thread = ThreadMs();
    if (_section < SectionCount) {
        _sectionWall[_section] = Ms(wall - _sectionWallStart);
        _sectionThread[_section] = thread - _sectionThreadStart;
    }
    _section = next;
    _sectionWallStart = wall;
    _sectionThreadStart = thread;
}

namespace {

template <typename T>
T Percentile(std::vector<T> values, double fraction) {
    if (values.empty())
        return T{};
    std::ranges::sort(values);
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

/// Every frame on its own line to standard error, for finding the slow ones.
bool listFrames = false;

} // namespace

/// The measured frame whose allocations are traced to standard error.
int traceFrame = -1;
/// Whether the allocations of every measured frame at rest are traced to standard error.
bool traceIdle = false;

namespace {

/// The median and 99th percentile of each part of the frame, to standard error.
bool listSections = false;
/// The app's own output while it launches, each line after the milliseconds since it was started, to standard error.
bool appLog = false;
/// Where the screen as measured at rest is written as a picture, if anywhere.
std::string picture;
/// The rest figures with every frame drawn, as the app's loop drew them before it was paced.
bool unpaced = false;

void PrintSections(const std::vector<Frame>& frames) {
    std::vector<double> cpuWall;
    for (const auto& frame : frames)
        cpuWall.push_back(frame.cpuWallMs);
    std::fprintf(stderr, "frame work in wall time p50 %.3f p99 %.3f ms\n", Percentile(cpuWall, 0.5),
                 Percentile(cpuWall, 0.99));
    for (int section = 0; section < SectionCount; ++section) {
        std::vector<double> wall, thread;
        for (const auto& frame : frames) {
            wall.push_back(frame.wallMs[section]);
            thread.push_back(frame.threadMs[section]);
        }
        std::fprintf(stderr, "section %-6s wall p50 %.3f p99 %.3f  thread p50 %.3f p99 %.3f ms\n",
                     SECTION_NAMES[section], Percentile(wall, 0.5), Percentile(wall, 0.99), Percentile(thread, 0.5),
                     Percentile(thread, 0.99));
    }
    std::vector<double> submit;
    for (const auto& frame : frames)
        submit.push_back(frame.submitMs);
    // The batching's wall time above holds the submission too; only thread time is taken of the submission alone.
    std::fprintf(stderr, "section submit                            thread p50 %.3f p99 %.3f ms\n",
                 Percentile(submit, 0.5), Percentile(submit, 0.99));
}

void PrintFrames(const std::vector<Frame>& frames) {
    if (listFrames)
        for (std::size_t i = 0; i < frames.size(); ++i)
            std::fprintf(stderr, "frame %zu cpu %.2f submit %.2f total %.2f draws %d allocations %lld\n", i,
                         frames[i].cpuMs, frames[i].submitMs, frames[i].totalMs, frames[i].drawCalls,
                         frames[i].allocations);
    std::vector<double> cpu, submit, server, total;
    std::vector<long long> allocated;
    int drawCalls = 0;
    for (const auto& frame : frames) {
        cpu.push_back(frame.cpuMs);
        submit.push_back(frame.submitMs);
        server.push_back(frame.serverMs);
        total.push_back(frame.totalMs);
        if (frame.idle)
            allocated.push_back(frame.allocations);
        drawCalls = std::max(drawCalls, frame.drawCalls);
    }
    if (listSections)
        PrintSections(frames);
    std::printf("frame_cpu_p99_ms %.2f\n", Percentile(cpu, 0.99));
    // Not a judged figure: the driver's share of the frame on the main thread, for the notes.
    std::fprintf(stderr, "frame_submit_p99_ms %.2f\n", Percentile(submit, 0.99));
    // Nor is the in-process sandbox's turn on the main thread, which a server would take on a machine of its own.
    std::fprintf(stderr, "frame_sandbox_p99_ms %.2f\n", Percentile(server, 0.99));
    std::printf("frame_total_p99_ms %.2f\n", Percentile(total, 0.99));
    std::printf("draw_calls %d\n", drawCalls);
    // The worst frame at rest: a median would hide an allocation every tenth frame.
    std::printf("idle_allocations_per_frame %lld\n", allocated.empty() ? 0 : std::ranges::max(allocated));
}

void PrintPeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_rss_mb %.0f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}

} // namespace

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "zuviva-bench: %s\n", what.c_str());
    // Straight out: the app's objects would log on their way down, into the journey that is still open.
    std::fflush(stdout);
    std::_Exit(1);
}

void RunUntil(engine::Application& app, const std::function<bool()>& condition, std::chrono::seconds limit,
              const std::string& what) {
    const auto end = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > end)
            Fail("gave up waiting for " + what);
        app.RunFrame();
    }
}

void RunFor(engine::Application& app, Clock::duration duration) {
    const auto end = Clock::now() + duration;
    while (Clock::now() < end)
        app.RunFrame();
}

/// Measures `frames` frames of the screen at rest, after the frames of any motion recorded before them, and prints
/// the figures of all and the peak memory.
void MeasureAtRest(engine::Application& app, FrameMeter& meter, int frames) {
    meter.recording = true;
    meter.idle = true;
    for (int frame = 0; frame < frames; ++frame)
        app.RunFrame();
    meter.recording = false;
    if (!picture.empty())
        app.Capture().SavePng(picture);
    PrintFrames(meter.frames);
    PrintPeakMemory();
}

/// Starts the app from its logo to a returning player's lobby; with `settle`, until its entry sequence and its
/// popups have come and gone as well.
void EnterLobby(engine::Application& app, bool settle) {
    engine::Scene::Load("Splash");
    RunUntil(app, [] { return Bg::HasC() && Bg::V().IsLobbyDisplayed(); }, std::chrono::seconds(60), "the lobby");
    if (settle)
        RunFor(app, std::chrono::seconds(8));
}

namespace {

/// The figure the app logs once the lobby takes a tap, from the app run as a player runs it, in a process of its own
/// against `server`; none if it quit or gave up first.
std::optional<double> LaunchOnce(sandbox::Sandbox& server, const std::filesystem::path& app,
                                 const std::filesystem::path& data) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        Fail("no pipe for the app's output");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const std::string services = "http://127.0.0.1:" + std::to_string(server.HttpPort()) + "/";
    std::vector<std::string> args{app.string(), "--services", services, "--data-dir", data.string()};
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const auto spawnedAt = Clock::now();
    const int spawned = posix_spawn(&child, app.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0)
        Fail("cannot run " + app.string());
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    const auto serverNow = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
    };
    constexpr std::string_view FIGURE = "launch_to_lobby_ms ";
    std::optional<double> figure;
    std::string text;
    const auto end = Clock::now() + std::chrono::seconds(60);
    bool open = true;
    while (!figure && open && Clock::now() < end) {
        server.Poll(serverNow());
        char buffer[4096];
        const auto got = read(out[0], buffer, sizeof buffer);
        if (got == 0)
            open = false;
        else if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (auto newline = text.find('\n'); newline != std::string::npos; newline = text.find('\n')) {
            const std::string line = text.substr(0, newline);
            text.erase(0, newline + 1);
            if (appLog)
                std::fprintf(stderr, "%7.0f %s\n", Ms(Clock::now() - spawnedAt), line.c_str());
            if (line.starts_with(FIGURE))
                figure = std::stod(line.substr(FIGURE.size()));
        }
    }
    // The app quits as a player closes it, and keeps what it saved for the next start.
    kill(child, SIGTERM);
    int status = 0;
    const auto quitBy = Clock::now() + std::chrono::seconds(10);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() > quitBy) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        server.Poll(serverNow());
        char buffer[4096];
        while (read(out[0], buffer, sizeof buffer) > 0) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    close(out[0]);
    return figure;
}

/// A returning player's wait, from the start of the app's process to the first frame in which the lobby takes a
/// tap: the content check, the window, the logo and the login included. The first run makes the account; the
/// second, on the same data, is the returning player's.
void Launch(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    sandbox::Settings settings;
    settings.dataFolder = folder / "sandbox";
    settings.startingGamesPlayed = 1;
    sandbox::Sandbox server(settings);
    server.Start();
    const auto app = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zuviva";
    std::optional<double> figure;
    for (int run = 0; run < 2; ++run)
        if (!(figure = LaunchOnce(server, app, folder / "app")))
            Fail("the app never reached a lobby that takes taps");
    server.Stop();
    std::printf("launch_to_lobby_ms %.0f\n", *figure);
}

/// A returning player's lobby at rest, after its entry and its popups.
void Lobby(const std::filesystem::path& folder) {
    AppWithSandbox run(folder, 1, false);
    auto& app = *run.app;
    FrameMeter meter(app);
    EnterLobby(app, true);
    MeasureAtRest(app, meter);
}

} // namespace

/// A returning player of that level on a device of the phase's own, set up on the sandbox before the start; returns
/// the account's id.
std::int64_t SetUpPlayer(AppWithSandbox& run, const std::string& device, int level) {
    sandbox::Account player;
    player.deviceId = device;
    player.level = level;
    player.xp = sandbox::progression::LevelStartXp(player.level);
    player.gamesPlayed = 12;
    const std::int64_t id = run.server->SetUpAccount(player).id;
    engine::Service<engine::StoredSettings>().SetString("orvantabg_DeviceId", player.deviceId);
    return id;
}

/// A popup that a player opens from the lobby by tapping `button`, once `ready` shows there, for a player of `level`
/// whom `setUp` readies on the sandbox: the tap, the popup's opening and entry, and then the popup at rest over the
/// lobby.
void LobbyPopup(const std::filesystem::path& folder, const std::string& device, int level,
                const std::function<void(AppWithSandbox&, std::int64_t)>& setUp, const std::string& button,
                const std::function<bool()>& shown, const std::string& what, const std::string& ready) {
    AppWithSandbox run(folder, 12, false);
    const auto player = SetUpPlayer(run, device, level);
    if (setUp)
        setUp(run, player);
    auto& app = *run.app;
    FrameMeter meter(app);
    EnterLobby(app, true);
    // The journey that finds and taps the button keeps every line the app logs; the app's own log goes back in
    // once the tap is made, so that what is measured logs as the app does.
    const auto appLog = engine::GetLogHook();
    auto journey = std::make_optional<engine::Journey>(app, "bench", folder / "journey");
    // The button, and what tells that it leads somewhere, such as a banner's title once its data came.
    const std::string sign = ready.empty() ? button : ready;
    RunUntil(
        app, [&journey, &sign] { return bool(journey->FindVisible(sign)); }, std::chrono::seconds(30),
        "\"" + sign + "\" in the lobby");
    // The tap, the opening and the entry move; only the frames at rest after them count for the idle allocations.
    meter.recording = true;
    meter.idle = false;
    journey->Tap(button);
    journey.reset();
    engine::SetLogHook(appLog);
    RunUntil(app, shown, std::chrono::seconds(30), what);
    RunFor(app, std::chrono::seconds(2));
    MeasureAtRest(app, meter);
}

namespace {

/// The store's cashier with its rows of coins, opened from the balance's plus.
void Store(const std::filesystem::path& folder) {
    LobbyPopup(
        folder, "bench-store", 6, {}, "Plus",
        [] { return bool(Bg::V().BgPopupsLayer->GetComponentInChildren<BgImsCashierPopup>()); }, "the cashier");
}

/// A won match's results with the album's packs won in it: the results' count-up, the packs' panel and the
/// results at rest.
void Results() {
    engine::Services::Install(std::make_shared<engine::StoredSettings>());
    engine::Application app(
        {.window = {.title = "bench", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = false});
    RegisterGameComponents();
    FrameMeter meter(app);
    const auto entries = gallery::Entries();
    const auto entry = std::ranges::find(entries, std::string("end_game_packs"), &gallery::Entry::name);
    if (entry == entries.end())
        Fail("the gallery has no results with packs");
    meter.recording = true;
    meter.idle = false;
    entry->build(app);
    if (engine::Scene::FindComponents<EndGamePopup>().empty())
        Fail("the results did not open");
    RunFor(app, std::chrono::milliseconds(static_cast<int>(entry->settle * 1000) + 1000));
    MeasureAtRest(app, meter);
    engine::Scene::Reset();
}

/// All threads' processor time of the process so far, user and system.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

/// Runs the app's own loop for `span` with no input, as a player who leaves the screen as it is; says how much
/// processor time the whole process took meanwhile, all its threads, as a percent of one core, and prints how many
/// frames a second were drawn to standard error. With `unpaced` every frame is drawn, as the loop once did.
double RunAtRest(engine::Application& app, std::chrono::seconds span) {
    const auto end = Clock::now() + span;
    const double cpuStart = ProcessCpuSeconds();
    const auto wallStart = Clock::now();
    const auto drawnBefore = engine::Pacing::Pacer().DrawnFrames();
    std::uint64_t frames = 0;
    if (unpaced) {
        const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
        for (auto next = Clock::now(); Clock::now() < end; ++frames) {
            app.RunFrame();
            next += interval;
            std::this_thread::sleep_until(next);
        }
    } else {
        app.Loop().AddPhase(100001, "bench rest end", [&app, end, &frames] {
            ++frames;
            if (Clock::now() >= end)
                app.Quit();
        });
        app.Run();
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    const auto drawn = unpaced ? frames : engine::Pacing::Pacer().DrawnFrames() - drawnBefore;
    std::fprintf(stderr, "frames a second %.1f, drawn %.1f\n", static_cast<double>(frames) / wall,
                 app.Drawing() ? static_cast<double>(drawn) / wall : 0.0);
    return 100.0 * (ProcessCpuSeconds() - cpuStart) / wall;
}

namespace {

/// A returning player's lobby with its window hidden, as when minimised: ten seconds of the app's own paced loop.
void Hidden(const std::filesystem::path& folder) {
    AppWithSandbox run(folder, 1, false);
    auto& app = *run.app;
    EnterLobby(app, true);
    app.GetWindow().Show();
    app.GetWindow().Hide();
    app.RunFrame();
    if (app.Drawing())
        Fail("the window did not report itself hidden");
    std::printf("hidden_cpu_percent %.1f\n", RunAtRest(app, std::chrono::seconds(10)));
}

/// A returning player's lobby left on screen once its entry and its popups have played out: ten seconds of the
/// app's own paced loop.
void RestLobby(const std::filesystem::path& folder) {
    AppWithSandbox run(folder, 1, false);
    auto& app = *run.app;
    EnterLobby(app, true);
    std::printf("rest_cpu_percent %.1f\n", RunAtRest(app, std::chrono::seconds(10)));
}

/// A machine of the slot host, opened by the host's button of that name, left on screen once it has opened and its
/// reels stand: ten seconds of the host's own paced loop.
void RestSlots(const std::filesystem::path& folder, const std::string& button, const std::string& what) {
    slots::SlotsHostApp host({.folder = folder, .headless = true, .simulated = false});
    auto& app = *host.app;
    engine::Journey journey(app, "bench", folder / "journey");
    RunUntil(
        app, [&journey, &button] { return bool(journey.FindVisible(button)); }, std::chrono::seconds(30),
        "the slot host's screen");
    journey.Tap(button);
    RunUntil(
        app,
        [] {
            const auto main = slots::ZorvikMain::Instance();
            const auto game = engine::Scene::FindComponent<slots::SlotGameManager>();
            return main && main->slot_target && main->slot_target->ActiveSelf() && game && !game->IsSpinning;
        },
        std::chrono::seconds(60), what);
    RunFor(app, std::chrono::seconds(4));
    std::printf("rest_cpu_percent %.1f\n", RunAtRest(app, std::chrono::seconds(10)));
}

/// The opponent lays a tile on a board whose spinner has all four arms taken, and the board makes room for it.
void Board() {
    engine::Services::Install(std::make_shared<engine::StoredSettings>());
    engine::Application app(
        {.window = {.title = "bench", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = false});
    FrameMeter meter(app);
    auto [screen, game] = gallery::CrowdedMatch(app);
    RunFor(app, std::chrono::milliseconds(1500));
    if (!screen)
        Fail("the crowded board did not start");
    auto& tree = *game->ZuvivaTree;
    std::vector<std::string> taken;
    for (const auto& node : tree.GetNodes())
        taken.push_back(node->Tile().UniqueIndex());
    for (const auto& index : game->PlayerTiles->Tiles())
        taken.push_back(index);
    ZuvivaNodePtr node;
    for (int head = 0; head <= HIGHEST_PIP && !node; ++head)
        for (int tail = head; tail <= HIGHEST_PIP && !node; ++tail) {
            const ZuvivaTile tile(head, tail);
            if (std::ranges::find(taken, tile.UniqueIndex()) != taken.end())
                continue;
            CandidateMatches candidates;
            candidates.FillAndScore(&tree, tile);
            if (candidates.Matches().empty())
                continue;
            const ZuvivaMatch& match = candidates.Matches().front();
            node = Rules::MakeNodeForMatch(tile, match, tree, {});
            match.MatchingNode->AddChild(node, match.Type);
        }
    if (!node)
        Fail("no tile fits the crowded board");
    screen->FillTilePlacementDetailsForNodesInTree(tree.CreateTempVisualTreeForCurrentMove().RootNode());
    meter.recording = true;
    meter.idle = false;
    auto move = screen->AddOpponentTileToBoard(0, node);
    RunUntil(app, [&move] { return move.IsDone(); }, std::chrono::seconds(20), "the move");
    // The board settles, then rests: only the frames at rest count for the idle allocations.
    RunFor(app, std::chrono::milliseconds(500));
    MeasureAtRest(app, meter, 60);
    engine::Scene::Reset();
}

/// How long a match took: its simulated seconds, its wall seconds and the process's processor seconds.
struct MatchTime {
    double simulated = 0;
    double wall = 0;
    double cpu = 0;
};

/// A newcomer's first match from its deal to its end, on the simulated clock and undrawn, in an app of its own.
MatchTime FirstMatch(const std::filesystem::path& folder) {
    AppWithSandbox run(folder, 0, true);
    auto& app = *run.app;
    // The journeys' step: fine enough that the sandbox's answers come before the app's time-outs.
    app.Clock()->SetStep(engine::Seconds{1.0 / 60});
    engine::Journey journey(app, "bench", folder / "journey");
    // What every start logs, so that no failure picture is taken inside the timed match.
    for (int i = 0; i < 5; ++i)
        journey.ExpectError(
            "user doesn't have a cached lang or we don't have support for the system lang. defaulting to "
            "english. systemLang:{*}");
    engine::Scene::Load("Splash");
    RunUntil(
        app, [] { return harness::MatchScreen() && Bg::V().CurrentState() == BgViewState::Game; },
        std::chrono::seconds(120), "the first match");
    const auto over = harness::MatchOver;
    const auto wallStart = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    const auto simStart = engine::Time::Realtime();
    const auto wallLimit = wallStart + std::chrono::minutes(5);
    while (!over()) {
        if (Clock::now() > wallLimit)
            Fail("the match did not end");
        try {
            if (harness::PlayOneStep(journey) == harness::MatchStep::Nothing)
                app.RunFrame();
        } catch (const engine::JourneyFailure&) {
            // A tap that met something else, or an error the app logged and went on from: the match goes on.
        }
    }
    return {.simulated = std::chrono::duration<double>(engine::Time::Realtime() - simStart).count(),
            .wall = std::chrono::duration<double>(Clock::now() - wallStart).count(),
            .cpu = ProcessCpuSeconds() - cpuStart};
}

/// The simulated seconds of a newcomer's first match played undrawn per second of wall time. The match is played
/// `SPEED_MATCHES` times, each in a fresh app on the same seed, so each is the same work; the figure is the median of
/// their speeds. One match takes about 0.4 s of wall time, and most of that is the app's threads and the sandbox
/// handing bytes to each other: on a busy machine a stall of a fraction of a second while another process has the
/// cores is most of a match, and it lands in one match that the median leaves out, while a slowness of the app's
/// own slows every match alike and shows in the median. Each match's times go to standard error, the processor
/// time beside the wall time telling the app's work from the waits.
constexpr int SPEED_MATCHES = 7;

void Speed(const std::filesystem::path& folder) {
    std::vector<double> speeds;
    for (int match = 0; match < SPEED_MATCHES; ++match) {
        const auto time = FirstMatch(folder / ("match" + std::to_string(match)));
        const double speed = time.simulated / std::max(time.wall, 1e-6);
        std::fprintf(stderr, "match %d: %.1f simulated s in %.3f s of wall time, %.3f s of processor time: %.0f\n",
                     match, time.simulated, time.wall, time.cpu, speed);
        speeds.push_back(speed);
    }
    std::printf("simulated_speedup %.0f\n", Percentile(speeds, 0.5));
    PrintPeakMemory();
}

/// Every phase, the core's and each feature's, in the order a whole run takes them.
std::vector<Phase> Phases() {
    const auto alone = [](void (*run)()) { return [run](const std::filesystem::path&) { run(); }; };
    std::vector<Phase> phases{
        {"launch", 10, Launch},
        {"lobby", 20, Lobby},
        {"hidden", 30, Hidden},
        {"rest_lobby", 40, RestLobby},
        {"rest_slots", 60, [](const auto& folder) { RestSlots(folder, "PlayThreeReels", "the three-reel machine"); }},
        {"rest_slots_five", 65,
         [](const auto& folder) { RestSlots(folder, "PlayFiveReels", "the five-reel machine"); }},
        {"board", 80, alone(Board)},
        {"store", 150, Store},
        {"results", 160, alone(Results)},
        {"speed", 170, Speed},
    };
#define FEATURE(Name) std::ranges::move(Name##Bench(), std::back_inserter(phases));
#include "app/FeatureList.inc"
#undef FEATURE
    std::ranges::sort(phases, {}, &Phase::order);
    return phases;
}

} // namespace

} // namespace zuviva::bench

int main(int argc, char** argv) {
    using namespace zuviva::bench;
    const auto phases = Phases();
    std::vector<std::string> names;
    for (const auto& each : phases)
        names.push_back(each.name);
    std::string phase;
    bool list = false;
    std::string folder = (std::filesystem::temp_directory_path() / "zuviva-bench").string();
    CLI::App cli("Prints the app's speed and memory figures for one scene, a line each.", "zuviva-bench");
    cli.add_option("phase", phase, "The phase to measure")->check(CLI::IsMember(names));
    cli.add_flag("--list", list, "Prints every phase's name, a line each, in the order a whole run takes them");
    cli.add_option("--folder", folder, "Scratch folder for the app's and the sandbox's files");
    cli.add_flag("--frames", listFrames, "Lists every measured frame on standard error");
    cli.add_flag("--sections", listSections,
                 "Prints the median and slowest frames of update, layout, batching and the submission to the driver, "
                 "in wall and thread time, to standard error");
    cli.add_flag("--app-log", appLog,
                 "Prints the output of the launched app to standard error, each line after the milliseconds since the "
                 "app was started");
    cli.add_option("--picture", picture, "Writes the screen at rest to this PNG file, to see what was measured");
    cli.add_flag("--unpaced", unpaced, "Draws every frame of the rest and hidden phases, as the loop once did");
    cli.add_option("--trace-allocations", traceFrame,
                   "Prints where each allocation of this measured frame came from, to standard error");
    cli.add_flag("--trace-idle-allocations", traceIdle,
                 "Prints where each allocation of every measured frame at rest came from, to standard error");
    CLI11_PARSE(cli, argc, argv);
    if (list) {
        for (const auto& name : names)
            std::printf("%s\n", name.c_str());
        return 0;
    }
    if (phase.empty())
        return cli.exit(CLI::RequiredError("phase"));
    try {
        std::ranges::find(phases, phase, &Phase::name)->run(folder);
    } catch (const std::exception& error) {
        Fail(error.what());
    }
    return 0;
}
