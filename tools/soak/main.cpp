// Plays seeded matches against the in-process sandbox and checks each; a failure prints the seed that replays it.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "SoakMatch.h"

namespace {

std::uint32_t FromEnvironment(const char* name, std::uint32_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10)) : fallback;
}

/// The seeds in a list such as "68 146 169"; none when the variable is unset or empty.
std::vector<std::uint32_t> SeedsFromEnvironment(const char* name) {
    std::vector<std::uint32_t> seeds;
    const char* value = std::getenv(name);
    std::istringstream list(value ? value : "");
    for (std::uint32_t seed = 0; list >> seed;)
        seeds.push_back(seed);
    return seeds;
}

/// Plays one seeded match; prints its line and true when it passed, or the way to replay it and false.
bool Play(std::uint32_t number, std::uint32_t seed, const std::string& folder, bool jokers,
          std::chrono::steady_clock::time_point start) {
    std::string summary;
    std::string pace;
    try {
        zuviva::soak::SoakMatch match(seed, folder, jokers);
        try {
            match.Run();
        } catch (...) {
            summary = match.Summary();
            throw;
        }
        summary = match.Summary();
        pace = fmt::format("{} frames over {:.0f} s of simulated time", match.Frames(), match.SimulatedSeconds());
    } catch (const std::exception& error) {
        std::fprintf(
            stderr,
            "zuviva-soak: match %u failed (%s): %s\nreplay: SOAK_SEEDS= SOAK_SEED=%u SOAK_MATCHES=1 make soak\n",
            number, summary.c_str(), error.what(), seed);
        return false;
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("zuviva-soak: match %u seed %u: %s (%.0f s; %s)\n", number, seed, summary.c_str(), elapsed,
                pace.c_str());
    std::fflush(stdout);
    return true;
}

/// One match to play: its number in the run and its seed.
struct Entry {
    std::uint32_t number;
    std::uint32_t seed;
};

/// Plays the entries in order, each in a fresh app, going on past a failure; the matches that failed. A failed
/// match's picture and log move to a folder named for its seed.
unsigned PlayAll(const std::vector<Entry>& entries, const std::filesystem::path& folder, bool jokers,
                 std::chrono::steady_clock::time_point start) {
    unsigned failed = 0;
    for (const auto& entry : entries) {
        if (Play(entry.number, entry.seed, folder.string(), jokers, start))
            continue;
        ++failed;
        std::error_code error;
        const auto kept = folder / fmt::format("failed-seed-{}", entry.seed);
        std::filesystem::remove_all(kept, error);
        std::filesystem::rename(folder / "journey", kept, error);
        std::fprintf(stderr, "zuviva-soak: the picture and log of seed %u are in %s\n", entry.seed, kept.c_str());
    }
    return failed;
}

/// Plays the entries in `jobs` processes side by side, each with every jobs-th entry and its own folder, so that
/// each has its own sandbox and files; the matches that failed in all of them.
unsigned PlayAside(const std::vector<Entry>& entries, const std::filesystem::path& folder, bool jokers, unsigned jobs,
                   std::chrono::steady_clock::time_point start) {
    std::fflush(nullptr);
    std::vector<pid_t> children;
    unsigned failed = 0;
    for (unsigned job = 0; job < jobs; ++job) {
        std::vector<Entry> share;
        for (std::size_t index = job; index < entries.size(); index += jobs)
            share.push_back(entries[index]);
        const pid_t child = fork();
        if (child < 0) {
            std::perror("zuviva-soak: fork");
            failed += static_cast<unsigned>(share.size());
            continue;
        }
        // A process tells how many of its matches failed by its exit status.
        if (child == 0)
            std::exit(static_cast<int>(
                std::min(PlayAll(share, folder / fmt::format("job{}", job + 1), jokers, start), 200u)));
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status)) {
            failed += static_cast<unsigned>(WEXITSTATUS(status));
        } else {
            ++failed;
            std::fprintf(stderr, "zuviva-soak: a process ended without finishing its matches (signal %d)\n",
                         WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        }
    }
    return failed;
}

} // namespace

int main(int argc, char** argv) {
    std::uint32_t matches = FromEnvironment("SOAK_MATCHES", 200);
    std::uint32_t seed = FromEnvironment("SOAK_SEED", 1);
    unsigned jobs = FromEnvironment("SOAK_JOBS", 1);
    bool jokers = FromEnvironment("SOAK_JOKERS", 0) != 0;
    std::vector<std::uint32_t> replays = SeedsFromEnvironment("SOAK_SEEDS");
    std::string folder = (std::filesystem::temp_directory_path() / "zuviva-soak").string();
    CLI::App cli("Plays seeded matches against the in-process sandbox while faults strike, and checks each.",
                 "zuviva-soak");
    cli.add_option("--matches", matches, "How many matches (SOAK_MATCHES, 200 by default)");
    cli.add_option("--seed", seed, "The first match's seed; each next one adds one (SOAK_SEED, 1 by default)");
    cli.add_option("--folder", folder, "Scratch folder for the app's and the sandbox's files");
    cli.add_option("--replay", replays,
                   "Seeds that once failed, each played once before the run's own (SOAK_SEEDS, a list)");
    cli.add_option("--jobs", jobs, "Processes that play side by side, each its share of the seeds (SOAK_JOBS, 1)")
        ->check(CLI::Range(1u, 64u));
    cli.add_flag("--jokers", jokers, "Every match at a joker table (SOAK_JOKERS=1)");
    CLI11_PARSE(cli, argc, argv);
    // The player's phone tells its language, English here; the machine that runs the soak may tell none.
    setenv("LC_ALL", "en_US.UTF-8", 1);

    std::vector<Entry> entries;
    for (const std::uint32_t replay : replays)
        entries.push_back({static_cast<std::uint32_t>(entries.size() + 1), replay});
    for (std::uint32_t i = 0; i < matches; ++i)
        entries.push_back({static_cast<std::uint32_t>(entries.size() + 1), seed + i});
    jobs = std::min<unsigned>(jobs, std::max<std::size_t>(entries.size(), 1));
    const auto start = std::chrono::steady_clock::now();
    const unsigned failed =
        jobs > 1 ? PlayAside(entries, folder, jokers, jobs, start) : PlayAll(entries, folder, jokers, start);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto played = static_cast<unsigned>(entries.size());
    std::printf(
        "zuviva-soak: %zu fixed seeds and %u matches, seeds %u to %u: %u passed, %u failed, in %.0f s (%u %s)\n",
        replays.size(), matches, seed, seed + matches - 1, played - std::min(failed, played), failed, elapsed, jobs,
        jobs == 1 ? "process" : "processes side by side");
    if (failed > 0)
        return 1;
    return 0;
}
