// Draws every screen and popup of the gallery, filled with believable data, as NAME.png in the given folder.

#include <cstdio>
#include <filesystem>
#include <regex>

#include <CLI/CLI.hpp>

#include "app/GameComponents.h"
#include "common/collections/RandomExtensions.h"
#include "core/app/Bg.h"
#include "dormant/popups/RegisterLegacyPopups.h"
#include "engine/app/Application.h"
#include "engine/async/Scheduler.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/text/Text.h"
#include "tests/support/Journey.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/screens/ImsEntries.h"

namespace {

/// Texts are never drawn smaller than this, in screen pixels at the design size.
constexpr float SmallestReadableText = 16;

float VerticalScale(const engine::Node& node) {
    return glm::length(glm::vec3(node.WorldMatrix()[1]));
}

/// Prints each text on screen that is smaller than the smallest readable size, or that shows a text key
/// instead of its text.
void ReportTexts(const std::string& picture) {
    static const std::regex key("[A-Z][A-Za-z0-9]*(_[A-Za-z0-9]+)+|[a-z]+(_[a-z0-9]+)+");
    engine::Scene::ForEachComponent<engine::ui::Text>([&](engine::ui::Text& text) {
        auto node = text.GetNode().Lock();
        if (!node || text.Value().find_first_not_of(" \n") == std::string::npos || text.Alpha() < 0.05f)
            return;
        // The outermost canvas maps its own units to screen pixels.
        engine::Node* root = nullptr;
        for (auto at = node; at; at = at->Parent().Lock())
            if (at->GetComponent<engine::ui::Canvas>())
                root = at.get();
        if (!root)
            return;
        const auto canvas = root->GetComponent<engine::ui::Canvas>();
        const float rootScale = VerticalScale(*root);
        if (!(rootScale > 0))
            return;
        const float pixels = text.Layout().fontSize * VerticalScale(*node) / rootScale * canvas->ScaleFactor();
        if (pixels > 0.5f && pixels < SmallestReadableText - 0.5f)
            std::printf("gallery: %s: %.0f px text \"%s\" at %s\n", picture.c_str(), pixels, text.Value().c_str(),
                        node->Path().c_str());
        if (std::regex_match(text.Value(), key))
            std::printf("gallery: %s: text key \"%s\" at %s\n", picture.c_str(), text.Value().c_str(),
                        node->Path().c_str());
    });
}

} // namespace

int main(int argc, char** argv) {
    std::string folder = "build/gallery";
    std::string only;
    std::vector<std::string> sizes{"1280x720"};
    CLI::App cli("Draws every screen and popup to PNG files.", "zuviva-gallery");
    cli.add_option("--out", folder, "Folder for the pictures");
    cli.add_option("--only", only, "Draw only the entries whose name matches this pattern");
    cli.add_option("--sizes", sizes, "Window sizes, such as 1280x720 960x720 1680x720");
    bool report = false;
    cli.add_flag("--report", report, "Name each text drawn under 16 px or showing a text key");
    CLI11_PARSE(cli, argc, argv);

    std::filesystem::create_directories(folder);
    zuviva::RegisterGameComponents();
    // The older popup stack that the app no longer starts has pictures of its own.
    zuviva::legacy::RegisterLegacyPopups();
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
            // Each entry starts from fresh models and no messages, so no room, avatar, balance or banner of one
            // leaks into the next.
            zuviva::Bg::Destroy();
            zuviva::gallery::ForgetIms();
            for (const auto& feature : zuviva::gallery::FeatureGalleries())
                if (feature.forget)
                    feature.forget();
            try {
                engine::Application app({.window = {.title = "gallery", .size = *parsed, .hidden = true},
                                         .headless = true,
                                         .simulated = true});
                engine::Journey journey(app, name, std::filesystem::path(folder) / "failures" / name);
                entry.build(app);
                journey.Wait(engine::Seconds(entry.settle));
                app.Capture().SavePng(std::filesystem::path(folder) / (name + ".png"));
                if (report)
                    ReportTexts(name);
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
