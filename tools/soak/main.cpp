// Plays seeded matches against the in-process sandbox and checks each; a failure prints the seed that replays it.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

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
    try {
        zuviva::soak::SoakMatch match(seed, folder, jokers);
        try {
            match.Run();
        } catch (...) {
            summary = match.Summary();
            throw;
        }
        summary = match.Summary();
    } catch (const std::exception& error) {
        std::fprintf(
            stderr,
            "zuviva-soak: match %u failed (%s): %s\nreplay: SOAK_SEEDS= SOAK_SEED=%u SOAK_MATCHES=1 make soak\n",
            number, summary.c_str(), error.what(), seed);
        return false;
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("zuviva-soak: match %u seed %u: %s (%.0f s)\n", number, seed, summary.c_str(), elapsed);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::uint32_t matches = FromEnvironment("SOAK_MATCHES", 200);
    std::uint32_t seed = FromEnvironment("SOAK_SEED", 1);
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
    cli.add_flag("--jokers", jokers, "Every match at a joker table (SOAK_JOKERS=1)");
    CLI11_PARSE(cli, argc, argv);

    const auto start = std::chrono::steady_clock::now();
    std::uint32_t played = 0;
    for (const std::uint32_t replay : replays)
        if (!Play(++played, replay, folder, jokers, start))
            return 1;
    for (std::uint32_t i = 0; i < matches; ++i)
        if (!Play(++played, seed + i, folder, jokers, start))
            return 1;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("zuviva-soak: %zu fixed seeds and %u matches, seeds %u to %u, all passed in %.0f s\n", replays.size(),
                matches, seed, seed + matches - 1, elapsed);
    return 0;
}
