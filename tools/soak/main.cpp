// Plays seeded matches against the in-process sandbox and checks each; a failure prints the seed that replays it.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

#include "SoakMatch.h"

namespace {

std::uint32_t FromEnvironment(const char* name, std::uint32_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10)) : fallback;
}

} // namespace

int main(int argc, char** argv) {
    std::uint32_t matches = FromEnvironment("SOAK_MATCHES", 200);
    std::uint32_t seed = FromEnvironment("SOAK_SEED", 1);
    bool jokers = FromEnvironment("SOAK_JOKERS", 0) != 0;
    std::string folder = (std::filesystem::temp_directory_path() / "zuviva-soak").string();
    CLI::App cli("Plays seeded matches against the in-process sandbox while faults strike, and checks each.",
                 "zuviva-soak");
    cli.add_option("--matches", matches, "How many matches (SOAK_MATCHES, 200 by default)");
    cli.add_option("--seed", seed, "The first match's seed; each next one adds one (SOAK_SEED, 1 by default)");
    cli.add_option("--folder", folder, "Scratch folder for the app's and the sandbox's files");
    cli.add_flag("--jokers", jokers, "Every match at a joker table (SOAK_JOKERS=1)");
    CLI11_PARSE(cli, argc, argv);

    const auto start = std::chrono::steady_clock::now();
    for (std::uint32_t i = 0; i < matches; ++i) {
        const std::uint32_t matchSeed = seed + i;
        std::string summary;
        try {
            zuviva::soak::SoakMatch match(matchSeed, folder, jokers);
            try {
                match.Run();
            } catch (...) {
                summary = match.Summary();
                throw;
            }
            summary = match.Summary();
        } catch (const std::exception& error) {
            std::fprintf(stderr,
                         "zuviva-soak: match %u failed (%s): %s\nreplay: SOAK_SEED=%u SOAK_MATCHES=1 make soak\n",
                         i + 1, summary.c_str(), error.what(), matchSeed);
            return 1;
        }
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("zuviva-soak: match %u seed %u: %s (%.0f s)\n", i + 1, matchSeed, summary.c_str(), elapsed);
        std::fflush(stdout);
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("zuviva-soak: %u matches, seeds %u to %u, all passed in %.0f s\n", matches, seed, seed + matches - 1,
                elapsed);
    return 0;
}
