// A feature's downloaded bundle as the feature takes it, while the app sits in the lobby: the skin of its pictures,
// sounds, templates and atlas pages, every picture decoded as its first draw would decode it, each view template
// built through the strict loader over the app's own components, and a picture found by name.
#include "assets/bundles/AssetBundleController.h"
#include "engine/assets/Bundle.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tools/fuzz/LobbyApp.h"
#include "tools/fuzz/StoredZip.h"

#include <set>
#include <string>
#include <string_view>

namespace {

/// A bundle's pictures wait undecoded until they are first drawn; asking for the texture's name decodes and
/// uploads the picture as that draw does.
void Draw(const engine::Sprite& sprite) {
    if (sprite.texture)
        (void)sprite.texture->Handle();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zuviva::fuzz::StartInLobby(20);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuviva;
    if (size == 0)
        return 0;
    const std::string zip = fuzz::ZipOfInput(data, size, {"view.xml", "part.xml", "sprites.xml", "page.png"});
    std::shared_ptr<engine::Bundle> bundle;
    fuzz::AsTheAppDoes("Opening a bundle", [&] { bundle = engine::Bundle::Open("fuzz", zip, fuzz::SmallBundles); });
    if (!bundle)
        return 0;
    // Each feature takes its skin, asks for its own pictures and views, and catches its own failure.
    std::shared_ptr<FeatureSkin> skin;
    fuzz::AsTheAppDoes("Reading a feature skin", [&] { skin = AssetBundleController::GetBundleAssets(bundle); });
    if (skin)
        for (const auto& [name, sprite] : skin->sprites)
            fuzz::AsTheAppDoes("Drawing a picture", [&] { Draw(*sprite); });
    fuzz::AsTheAppDoes("Finding a picture", [&] {
        if (const auto icon = AssetBundleController::FindBundleSprite(*bundle, "icon"))
            Draw(*icon);
    });
    std::set<std::string> views{"view", "part"};
    if (skin)
        for (const auto& [name, file] : skin->gameobjects)
            views.insert(file.substr(0, file.size() - std::string_view(".xml").size()));
    for (const auto& name : views)
        fuzz::AsTheAppDoes("Building a view", [&] {
            // Detached and asleep, as a feature holds it until it places it; dropping it takes it down.
            (void)AssetBundleController::BuildTemplate(bundle, name, {});
        });
    fuzz::EndInput();
    return 0;
}
