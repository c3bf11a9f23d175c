/*
 * Fetches the assets of a quest's lounge bundle and puts its sprites on a popup's images. Load
 * turns the bundle controller's two callbacks into one awaitable result, and Apply passes the
 * loaded skin through Sprites before handing it to the image code.
 */
#include "features/quest/saga/QuestLoungeSkin.h"

#include "assets/bundles/AssetBundleController.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/log/AppLog.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/render/Sprite.h"

namespace zuviva::QuestLoungeSkin {

engine::Task<std::shared_ptr<FeatureSkin>> Load(std::string bundlePath) {
    auto bundles = Bg::HasC() ? Bg::C().assetBundles : nullptr;
    if (!bundles)
        co_return nullptr;
    engine::TaskCompletionSource<std::shared_ptr<FeatureSkin>> loaded;
    bundles->LoadBundle(
        bundlePath, true,
        [loaded, bundlePath](std::shared_ptr<engine::Bundle> bundle) mutable {
            // Stays null when reading the assets throws, and is still passed on below, so the
            // awaiting caller resumes with no skin instead of waiting on.
            std::shared_ptr<FeatureSkin> skin;
            try {
                skin = AssetBundleController::GetBundleAssets(bundle);
            } catch (const std::exception& failure) {
                AppLog::Report("The quest's lounge bundle " + bundlePath +
                               " has a text map that cannot be read: " + failure.what());
            }
            // The result is set once; a later callback finds the task done and leaves it.
            if (!loaded.IsDone())
                loaded.SetResult(std::move(skin));
        },
        [loaded, bundlePath](const std::string& error) mutable {
            AppLog::Report("The quest's lounge bundle " + bundlePath + " could not be had: " + error);
            if (!loaded.IsDone())
                loaded.SetResult(nullptr);
        });
    co_return co_await loaded.GetTask();
}

Skin Sprites(const FeatureSkin& skin) {
    Skin sprites;
    // Names without a sprite are left out, since each kept entry is dereferenced.
    for (const auto& [name, sprite] : skin.sprites)
        if (sprite)
            sprites.emplace_back(name, *sprite);
    return sprites;
}

void Apply(engine::Node& root, const FeatureSkin& skin) {
    const Skin sprites = Sprites(skin);
    ImageUtils::PopulateDynamicImages(root, &sprites);
}

} // namespace zuviva::QuestLoungeSkin
