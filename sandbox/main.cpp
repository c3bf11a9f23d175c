/*
 * Runs the server as a program of its own. It reads the options into one settings object, sets the
 * asked faults, starts the server and then polls it about every two milliseconds until a signal
 * asks it to stop. With the console on, a second thread only reads lines and queues them under a
 * mutex; the loop takes them out and runs them between polls, so commands and polling share one
 * thread. Options that do not read end the program before the server starts.
 */
#include <csignal>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/log/Log.h"
#include "sandbox/Console.h"
#include "sandbox/Fault.h"
#include "sandbox/Sandbox.h"
#include "sandbox/Services.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

/// Lines typed on the standard input, taken by the server's loop.
struct TypedLines {
    std::mutex mutex;
    std::deque<std::string> lines;
};

// A signal handler may do very little, so it only sets the flag, which the loop tests before its
// next poll.
void RequestStop(int) {
    stopRequested = 1;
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
    // Set before the option is added, because capture_default_str takes the value held at that
    // moment for the help text.
    settings.promotionAtLogin = true;
    app.add_option("--promotion", settings.promotionAtLogin, "Open the promotion popup once at every login")
        ->capture_default_str();
    std::vector<std::string> faults;
    app.add_option("--fault", faults,
                   fmt::format("Touch the replies of a socket code (* for every reply), a file or a REST command: {}, "
                               "KIND one of delay, refuse, garble, cut; {}; TIMES counts the replies touched, all "
                               "when left out (such as purchase:delay:20:1, B2:delay:1500ms, purchase:refuse:2)",
                               sandbox::FAULT_GRAMMAR, sandbox::FAULT_DELAY_UNIT))
        ->check([](const std::string& text) {
            // CLI11 takes an empty text as accepted and shows any other as the error.
            const auto rule = sandbox::ParseFault(text);
            return rule ? std::string{} : rule.error();
        });
    bool console = false;
    app.add_flag("--console", console,
                 "Read commands from the standard input: pushes, faults, levels and goods (type help)");
    app.add_flag("--cheats", settings.cheats, "Obey a test build's cheats on the sender's own account");
    // Each switch that a service reads is a flag of its own.
    for (const auto& [name, help] : sandbox::ServiceSwitches())
        app.add_flag_callback("--" + name, [&settings, name] { settings.switches.insert(name); }, help);
    app.add_flag("--trace", settings.trace, "Log every message read from a client and every REST call");
    CLI11_PARSE(app, argc, argv);

    sandbox::Sandbox server(settings);
    try {
        for (const auto& text : faults) {
            // Each text already passed the option's check, so this second parse has a rule to
            // read.
            const auto rule = sandbox::ParseFault(text);
            server.SetFault(rule->key, rule->fault);
        }
        server.Start();
    } catch (const sandbox::PortInUse& error) {
        fmt::print(stderr, "zuviva-sandbox: {}. Choose another with --port or --http-port.\n", error.what());
        return EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "zuviva-sandbox: {}\n", error.what());
        return EXIT_FAILURE;
    }
    // The ports come from the server, as a setting of 0 leaves the choice of port to it.
    fmt::print("zuviva-sandbox: socket on {}:{}, content and REST on http://{}:{}/\n", settings.host,
               server.SocketPort(), settings.host, server.HttpPort());
    std::fflush(stdout);

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    // Without this, writing to a connection that its client has closed could end the whole
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    // Shared with the reading thread, which is detached and may still touch the queue while main
    // returns.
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
            // The swap empties the queue in one step, so the lock is not held while the commands
            // run.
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
