/*
 * Turns the command line into either a runnable AppOptions or the text and status to exit with.
 * The parser writes straight into the options, then the window size and the service address get
 * checks of their own. Nothing is printed here; that is left to the caller.
 */
#include "app/AppOptions.h"

#include <regex>

#include <CLI/CLI.hpp>

namespace zuviva {

std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    // The whole text must match, so "1280x720 " is refused. At most five digits a side also keeps
    // std::stoi from overflowing.
    static const std::regex pattern(R"((\d{3,5})x(\d{3,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        return std::nullopt;
    return WindowSize{.width = std::stoi(match[1]), .height = std::stoi(match[2])};
}

std::variant<AppOptions, AppExit> ParseAppOptions(int argc, const char* const* argv, const std::string& version) {
    AppOptions options;
    // Kept as text until parsing is done, so that a bad size gets its own message.
    std::string size;
    CLI::App app("Zuviva: dominoes, one against one, online.", "zuviva");
    app.set_version_flag("--version", "zuviva " + version);
    app.add_option("--services", options.services,
                   "Base of all service addresses; the configuration is then at URL + config.xml");
    app.add_option("--data-dir", options.dataDir, "Folder for settings and caches (default: the XDG data folder)");
    app.add_option("--link", options.link, "The launch link, such as zuviva://open?cid=77&bc=ABC");
    app.add_option("--size", size, "Window size as WIDTHxHEIGHT (default 1280x720)");
    app.add_flag("--test-build", options.testBuild, "Turn on what only test builds have");
    app.add_flag("--store-never-ready", options.storeNeverReady,
                 "The desktop store never becomes ready, so that every purchase fails after its retries");
    try {
        // Help and version requests arrive as exceptions derived from CLI::ParseError, so their
        // handlers must stand before the general one, or they would exit with status 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return AppExit{app.help(), 0};
    } catch (const CLI::CallForVersion&) {
        return AppExit{"zuviva " + version + "\n", 0};
    } catch (const CLI::ParseError& error) {
        return AppExit{std::string("zuviva: ") + error.what() + " (see --help)\n", 2};
    }
    if (!size.empty()) {
        const auto parsed = ParseWindowSize(size);
        if (!parsed)
            return AppExit{"zuviva: --size wants WIDTHxHEIGHT, such as 1280x720, not \"" + size + "\"\n", 2};
        options.width = parsed->width;
        options.height = parsed->height;
    }
    // The host needs at least one character, and whatever follows it must start with a slash; a
    // query directly after the host is refused.
    static const std::regex address(R"(https?://[^/?#\s]+(/\S*)?)");
    if (!options.services.empty() && !std::regex_match(options.services, address))
        return AppExit{"zuviva: --services wants an http or https address, not \"" + options.services + "\"\n", 2};
    return options;
}

} // namespace zuviva
