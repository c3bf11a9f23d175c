#include <csignal>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/log/Log.h"
#include "sandbox/Console.h"
#include "sandbox/Sandbox.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

/// Lines typed on the standard input, taken by the server's loop.
struct TypedLines {
    std::mutex mutex;
    std::deque<std::string> lines;
};

void RequestStop(int) {
    stopRequested = 1;
}

/// "CODE:KIND[:SECONDS[:TIMES]]", such as "purchase:delay:20:1" or "purchase:cut".
std::pair<std::string, sandbox::Fault> ParseFault(const std::string& text) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const auto end = text.find(':', start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (parts.size() < 2 || parts.size() > 4 || parts[0].empty())
        throw CLI::ValidationError("--fault", "wants CODE:KIND[:SECONDS[:TIMES]], not \"" + text + "\"");
    static const std::map<std::string, sandbox::Fault::Kind> kinds{{"delay", sandbox::Fault::Kind::Delay},
                                                                   {"refuse", sandbox::Fault::Kind::Refuse},
                                                                   {"garble", sandbox::Fault::Kind::Garble},
                                                                   {"cut", sandbox::Fault::Kind::Cut}};
    const auto kind = kinds.find(parts[1]);
    if (kind == kinds.end())
        throw CLI::ValidationError("--fault", "knows delay, refuse, garble and cut, not \"" + parts[1] + "\"");
    sandbox::Fault fault{.kind = kind->second};
    try {
        if (parts.size() > 2)
            fault.delay = std::chrono::milliseconds{static_cast<std::int64_t>(std::stod(parts[2]) * 1000)};
        if (parts.size() > 3)
            fault.times = std::stoi(parts[3]);
    } catch (const std::exception&) {
        throw CLI::ValidationError("--fault", "wants numbers for SECONDS and TIMES, not \"" + text + "\"");
    }
    return {parts[0], fault};
}

} // namespace

int main(int argc, char** argv) {
    sandbox::Settings settings;
    settings.socketPort = 9933;
    settings.httpPort = 9980;
    settings.dataFolder = "sandbox-data";

    CLI::App app{"The local stand-in for the game, REST and content servers, on loopback only."};
    app.add_option("--port", settings.socketPort, "Socket port of the game server (0 for any free one)")
        ->capture_default_str();
    app.add_option("--http-port", settings.httpPort, "Port of the content and REST server (0 for any free one)")
        ->capture_default_str();
    app.add_option("--data-dir", settings.dataFolder, "Folder that keeps the accounts")->capture_default_str();
    app.add_option("--seed", settings.seed, "Seed of every random choice")->capture_default_str();
    settings.promotionAtLogin = true;
    app.add_option("--promotion", settings.promotionAtLogin, "Open the promotion popup at every login")
        ->capture_default_str();
    std::vector<std::string> faults;
    app.add_option("--fault", faults,
                   "Touch the replies of a code or REST command: CODE:KIND[:SECONDS[:TIMES]], KIND one of delay, "
                   "refuse, garble, cut (such as purchase:delay:20:1)");
    bool console = false;
    app.add_flag("--console", console, "Read commands from the standard input: pushes and faults (type help)");
    app.add_flag("--trace", settings.trace, "Log every message read from a client and every REST call");
    CLI11_PARSE(app, argc, argv);

    sandbox::Sandbox server(settings);
    try {
        for (const auto& text : faults) {
            auto [code, fault] = ParseFault(text);
            server.SetFault(code, fault);
        }
        server.Start();
    } catch (const sandbox::PortInUse& error) {
        fmt::print(stderr, "zuviva-sandbox: {}. Choose another with --port or --http-port.\n", error.what());
        return EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "zuviva-sandbox: {}\n", error.what());
        return EXIT_FAILURE;
    }
    fmt::print("zuviva-sandbox: socket on {}:{}, content and REST on http://{}:{}/\n", settings.host,
               server.SocketPort(), settings.host, server.HttpPort());
    std::fflush(stdout);

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGPIPE, SIG_IGN);
    auto typed = std::make_shared<TypedLines>();
    if (console) {
        // Left to end with the process: nothing wakes a blocked read of the standard input.
        std::thread([typed] {
            for (std::string line; std::getline(std::cin, line);) {
                std::lock_guard lock(typed->mutex);
                typed->lines.push_back(line);
            }
        }).detach();
    }
    sandbox::Console commands(server);
    using namespace std::chrono;
    while (!stopRequested) {
        server.Poll(duration_cast<milliseconds>(system_clock::now().time_since_epoch()));
        std::deque<std::string> lines;
        {
            std::lock_guard lock(typed->mutex);
            lines.swap(typed->lines);
        }
        for (const auto& line : lines) {
            fmt::print("{}\n", commands.Run(line));
            std::fflush(stdout);
        }
        // The stand-alone server runs on the wall clock; tests drive `Poll` themselves.
        std::this_thread::sleep_for(milliseconds(2));
    }
    server.Stop();
    return EXIT_SUCCESS;
}
