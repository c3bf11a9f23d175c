// Draws every screen and popup of the gallery, filled with believable data, as NAME.png in the given folder.

#include <cstdio>
#include <filesystem>
#include <regex>

#include <CLI/CLI.hpp>

#include "app/GameComponents.h"
#include "common/collections/RandomExtensions.h"
#include "engine/app/Application.h"
#include "engine/app/Journey.h"
#include "engine/async/Scheduler.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "tools/gallery/Gallery.h"

int main(int argc, char** argv) {
    std::string folder = "build/gallery";
    std::string only;
    std::vector<std::string> sizes{"1280x720"};
    CLI::App cli("Draws every screen and popup to PNG files.", "zuviva-gallery");
    cli.add_option("--out", folder, "Folder for the pictures");
    cli.add_option("--only", only, "Draw only the entries whose name matches this pattern");
    cli.add_option("--sizes", sizes, "Window sizes, such as 1280x720 960x720 1680x720");
    CLI11_PARSE(cli, argc, argv);

    std::filesystem::create_directories(folder);
    zuviva::RegisterGameComponents();
    // The random choices of what to show, such as a default avatar or a tip, come out the same on every run.
    zuviva::RandomExtensions::FixSeeds(1);
    int failures = 0;
    for (const auto& size : sizes) {
        const auto parsed = engine::Window::ParseSize(size);
        if (!parsed) {
            std::fprintf(stderr, "zuviva-gallery: bad size %s\n", size.c_str());
            return 2;
        }
        for (const auto& entry : zuviva::gallery::Entries()) {
            if (!only.empty() && !std::regex_search(entry.name, std::regex(only)))
                continue;
            const std::string name = sizes.size() > 1 ? entry.name + "_" + size : entry.name;
            try {
                engine::Application app({.window = {.title = "gallery", .size = *parsed, .hidden = true},
                                         .headless = true,
                                         .simulated = true});
                engine::Journey journey(app, name, std::filesystem::path(folder) / "failures" / name);
                entry.build(app);
                journey.Wait(engine::Seconds(entry.settle));
                app.Capture().SavePng(std::filesystem::path(folder) / (name + ".png"));
                std::printf("gallery: %s\n", name.c_str());
                engine::Scene::Reset();
            } catch (const std::exception& error) {
                std::fprintf(stderr, "gallery: %s failed: %s\n", name.c_str(), error.what());
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
