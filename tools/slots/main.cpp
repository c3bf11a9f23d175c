// The slot module's host: a window that offers both machines, downloads the one chosen and plays it, against an
// in-process sandbox whose account it logs in with, or against a slot service elsewhere.
#include <cstdio>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "app/AppOptions.h"
#include "engine/storage/DataFolder.h"
#include "tools/slots/SlotsHost.h"

// Returns 0 once the window's loop ends, 1 when setup or the run throws, and 2 for options refused
// here; the parser's own errors and its help return from the macro with the parser's code.
int main(int argc, char** argv) {
    CLI::App cli{"Plays the three-reel and five-reel slot machines"};
    zuviva::slots::SlotsHostApp::Options options;
    options.folder = engine::DataFolder::DefaultPath("zuviva-slots");
    std::string size;
    cli.add_option("--server", options.server,
                   "The slot service's own root, under which its calls and bundles lie, such as "
                   "http://127.0.0.1:9980/slots/ for zuviva-sandbox (its server's root answers \"HTTP status 404\"); "
                   "without it, an in-process sandbox");
    cli.add_option("--token", options.token, "The login token to send to the service given with --server");
    cli.add_option("--folder", options.folder, "Where the host keeps its data and the bundles' cache");
    cli.add_option("--size", size, "Window size as WIDTHxHEIGHT (default 1280x720)");
    CLI11_PARSE(cli, argc, argv);
    // A token without a server passes, but the sandbox's own then takes its place.
    if (!options.server.empty() && options.token.empty()) {
        std::fprintf(stderr, "--server needs --token\n");
        return 2;
    }
    // Without a size the defaults of Options stand; 800x600 would set width 800 and height 600.
    if (!size.empty()) {
        const auto parsed = zuviva::ParseWindowSize(size);
        if (!parsed) {
            std::fprintf(stderr, "zuviva-slots: --size wants WIDTHxHEIGHT, such as 1280x720, not \"%s\"\n",
                         size.c_str());
            return 2;
        }
        options.width = parsed->width;
        options.height = parsed->height;
    }
    try {
        // Built inside the try so that a failed setup is reported like a failed run. The host is
        // torn down at the end of this block, before main returns.
        zuviva::slots::SlotsHostApp host(options);
        host.app->Run();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "zuviva-slots: %s\n", failure.what());
        return 1;
    }
    return 0;
}
