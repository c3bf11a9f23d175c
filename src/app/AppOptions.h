#pragma once

#include <optional>
#include <string>
#include <variant>

namespace zuviva {

/// What the command line asks of the app.
struct AppOptions {
    /// Base of all service addresses; empty for the shipped ones.
    std::string services;
    /// Empty for the XDG data folder.
    std::string dataDir;
    /// The launch link, as a phone would hand it over.
    std::string link;
    int width = 1280;
    int height = 720;
    /// Turns on what only test builds have: the debug overlay and the other environments.
    bool testBuild = false;
    /// The desktop store never finishes starting, as a phone's store sometimes does not.
    bool storeNeverReady = false;
};

/// Text to print and the exit status, for `--help`, `--version` and bad options.
struct AppExit {
    std::string text;
    int status = 0;
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

/// A window size as the command line gives it, "WIDTHxHEIGHT" such as 1280x720; none for anything else.
std::optional<WindowSize> ParseWindowSize(const std::string& text);

/// Reads the command line. Anything but a runnable set of options gives the text to print and the status to exit with.
std::variant<AppOptions, AppExit> ParseAppOptions(int argc, const char* const* argv, const std::string& version);

} // namespace zuviva
