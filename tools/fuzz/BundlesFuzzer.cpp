// Downloaded bundles: the zip, then every picture, sound, template and text map in it, as a feature skin takes them.
#include "assets/AssetBundleController.h"
#include "engine/app/Application.h"
#include "engine/assets/Bundle.h"
#include "tools/fuzz/FuzzSupport.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Pictures become textures, which need the drawing context of an app.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    static auto app = std::make_unique<engine::Application>(engine::ApplicationOptions{
        .window = {.title = "fuzz", .size = {320, 240}, .hidden = true}, .headless = true, .simulated = true});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuviva;
    // Small limits, so that the fuzzer spends its time on what is inside rather than on large files.
    const engine::Bundle::Limits limits{.maxFiles = 64, .maxFileSize = 1 << 20, .maxTotalSize = 4 << 20};
    fuzz::AsTheAppDoes("Opening a bundle", [&] {
        const auto bundle = engine::Bundle::Open("fuzz", fuzz::Text(data, size), limits);
        const auto skin = AssetBundleController::GetBundleAssets(bundle);
        (void)AssetBundleController::GetSpriteFromBundle(*bundle, "icon");
        (void)AssetBundleController::GetTemplateFromBundle(*bundle, "view");
    });
    return 0;
}
