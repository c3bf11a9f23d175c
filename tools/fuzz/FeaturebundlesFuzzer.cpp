// A feature's downloaded bundle as the feature takes it, while the app sits in the lobby: its view templates built
// through the strict loader over the app's own components, and its pictures found by name or in its atlas pages.
#include "assets/bundles/AssetBundleController.h"
#include "engine/assets/Bundle.h"
#include "tools/fuzz/LobbyApp.h"
#include "tools/fuzz/StoredZip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zuviva::fuzz::StartInLobby(20);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuviva;
    if (size == 0)
        return 0;
    const std::string zip = fuzz::ZipOfInput(data, size, {"view.xml", "part.xml", "sprites.xml", "page.png"});
    std::shared_ptr<const engine::Bundle> bundle;
    fuzz::AsTheAppDoes("Opening a bundle", [&] { bundle = engine::Bundle::Open("fuzz", zip, fuzz::SmallBundles); });
    if (!bundle)
        return 0;
    // Each feature asks for its own pictures and views, and catches its own failure.
    fuzz::AsTheAppDoes("Finding a picture", [&] { (void)AssetBundleController::FindBundleSprite(*bundle, "icon"); });
    for (const char* name : {"view", "part"})
        fuzz::AsTheAppDoes("Building a view", [&] {
            // Detached and asleep, as a feature holds it until it places it; dropping it takes it down.
            (void)AssetBundleController::BuildTemplate(bundle, name, {});
        });
    fuzz::RunFrames(1);
    return 0;
}
