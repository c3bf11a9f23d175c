// Downloaded bundles: the zip, then every picture, sound, template and text map in it, as a feature skin takes them.
#include "assets/bundles/AssetBundleController.h"
#include "engine/app/Application.h"
#include "engine/assets/Bundle.h"
#include "tools/fuzz/FuzzSupport.h"

#include "tools/fuzz/StoredZip.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Pictures become textures, which need the drawing context of an app.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Kept for the whole run and never taken down: the software renderer leaves a block behind when its context
    // goes at exit, which the leak check would blame on whatever input ran last.
    static auto* app = new engine::Application(engine::ApplicationOptions{
        .window = {.title = "fuzz", .size = {320, 240}, .hidden = true}, .headless = true, .simulated = true});
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuviva;
    if (size == 0)
        return 0;
    const std::string zip = fuzz::ZipOfInput(data, size, {"BundleTextMap.txt", "icon.png", "view.xml", "sound.wav"});
    fuzz::AsTheAppDoes("Opening a bundle", [&] {
        const auto bundle = engine::Bundle::Open("fuzz", zip, fuzz::SmallBundles);
        const auto skin = AssetBundleController::GetBundleAssets(bundle);
        (void)AssetBundleController::GetSpriteFromBundle(*bundle, "icon");
        (void)AssetBundleController::GetTemplateFromBundle(*bundle, "view");
    });
    return 0;
}
