#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace sandbox {

/// How one sandbox is set up. Port 0 takes any free port; `Sandbox::SocketPort` and `HttpPort` tell which.
struct Settings {
    std::string host = "127.0.0.1";
    int socketPort = 0;
    int httpPort = 0;
    std::filesystem::path dataFolder;
    /// The served files: by default the folder that the build puts beside the program.
    std::filesystem::path contentFolder;
    std::uint64_t seed = 1;
    /// Shared with the app's REST client; the same text the app ships with.
    std::string signingKey = "zuviva-sandbox16";
    /// Where the REST commands live on the HTTP server.
    std::string restPath = "/rest";
    /// Coins of a new account and of each bonus code claimed.
    std::int64_t startingBalance = 5000;
    /// Games a new account has already played: 0 sends a newcomer straight into a first match.
    int startingGamesPlayed = 0;
    /// The variant of a newcomer's first match: 0 Block, 1 Draw, 2 All Fives.
    int firstMatchVariant = 0;
    std::int64_t bonusCodeCoins = 1000;
    /// Whether the login's messages open the promotion popup, as a live sale would.
    bool promotionAtLogin = false;
    /// Whether the test server's cheats are obeyed ("X1" to "X8"), each for the sender's own account; off, they are
    /// unknown codes, but for a cheat whose service keeps its own gate.
    bool cheats = false;
    /// The services' switches that are on, by name (see `Switch` and the service list).
    std::set<std::string> switches;
    /// Logs every message read from a client and every REST call with its retry marks, for walking the app by hand.
    bool trace = false;

    bool On(std::string_view name) const { return switches.contains(std::string(name)); }

    /// The folder named `sandbox-content` beside the running program.
    static std::filesystem::path DefaultContentFolder();
};

} // namespace sandbox
