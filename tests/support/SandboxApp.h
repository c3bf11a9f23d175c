#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/app/Application.h"
#include "sandbox/Sandbox.h"

namespace zuviva::harness {

/// The app and the sandbox in one process, as the journeys run them: the sandbox answers inside the app's frames,
/// on the simulated clock and in step with it unless `simulated` is off. The app is set up but not started: load the
/// splash for that.
class SandboxApp {
public:
    /// `gamesPlayed` 0 makes a newcomer, whom the start sends straight into a first match; `seed` deals the
    /// sandbox's tiles and moves its opponents.
    SandboxApp(const std::filesystem::path& folder, int gamesPlayed, bool simulated = true, std::uint64_t seed = 1);
    ~SandboxApp();
    SandboxApp(const SandboxApp&) = delete;
    SandboxApp& operator=(const SandboxApp&) = delete;

    std::unique_ptr<sandbox::Sandbox> server;
    std::unique_ptr<engine::Application> app;
};

} // namespace zuviva::harness
