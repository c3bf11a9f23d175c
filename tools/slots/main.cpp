// The slot module's host: a window that offers both machines, downloads the one chosen and plays it, against an
// in-process sandbox whose account it logs in with, or against a slot service elsewhere.
#include <cstdio>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "engine/storage/DataFolder.h"
#include "tools/slots/SlotsHost.h"

int main(int argc, char** argv) {
    CLI::App cli{"Plays the three-reel and five-reel slot machines"};
    zuviva::slots::SlotsHostApp::Options options;
    options.folder = engine::DataFolder::DefaultPath("zuviva-slots");
    cli.add_option("--server", options.server,
                   "The slot service's base address, which also serves the bundles; without it, an in-process sandbox");
    cli.add_option("--token", options.token, "The login token to send to the service given with --server");
    cli.add_option("--folder", options.folder, "Where the host keeps its data and the bundles' cache");
    CLI11_PARSE(cli, argc, argv);
    if (!options.server.empty() && options.token.empty()) {
        std::fprintf(stderr, "--server needs --token\n");
        return 2;
    }
    try {
        zuviva::slots::SlotsHostApp host(options);
        host.app->Run();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "zuviva-slots: %s\n", failure.what());
        return 1;
    }
    return 0;
}
