#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/images/DownloadedImage.h"
#include "comms/models/features/FeatureSkin.h"
#include "engine/assets/Bundle.h"
#include "engine/render/Sprite.h"

namespace engine {
class Node;
template <typename T>
class Ref;
} // namespace engine

namespace zuviva {

/// Downloads feature bundles by address through the bundle cache, shares one download among concurrent callers,
/// and turns a bundle into a feature skin.
class AssetBundleController {
public:
    using BundleCallback = std::function<void(std::shared_ptr<engine::Bundle> bundle)>;
    using SkinCallback = std::function<void(std::shared_ptr<FeatureSkin> skin)>;
    using FailureCallback = std::function<void(const std::string& error)>;

    /// Callers with `onCompleted` join a download of the same address in flight; others always download.
    void LoadBundle(const std::string& bundlePath, bool releaseFromMemory, BundleCallback onCompleted = {},
                    FailureCallback onFailed = {});
    /// A skin, or none with `onFailed` told why: no bundle, or a text map that cannot be read.
    void GetAllAssets(const std::string& bundlePath, bool releaseFromMemory, SkinCallback onCompleted,
                      FailureCallback onFailed = {});
    /// Pictures, sounds, templates and clips by name (the file name without folder and extension), and the text
    /// map; none for no bundle. An asset whose name an earlier one of its kind took is left out and reported as an
    /// error. Pictures become textures, so this runs on the thread that draws. Throws XmlError for a text map that
    /// cannot be read.
    /// Whether the skin's sounds copy their bytes, or play from the bundle's own and keep the bundle: for a caller
    /// that keeps the bundle anyway, for its templates, the sounds are then held once.
    enum class SoundBytes { Copied, Shared };
    static std::shared_ptr<FeatureSkin> GetBundleAssets(std::shared_ptr<engine::Bundle> bundle,
                                                        SoundBytes sounds = SoundBytes::Copied);
    static std::shared_ptr<FeatureSkin> GetBundleAssets(const engine::Bundle& bundle,
                                                        const std::function<void(const std::string&)>& reportDuplicate);
    /// Reads `<BundleTextMap><CTA><key lang=".." text=".."/>...</CTA></BundleTextMap>`, stray "&" and text around
    /// the markup allowed. Throws XmlError.
    static BundleMap::BundleTextMap ParseBundleTextMap(std::string_view text);

    /// The picture named `key` + ".png", matched whole (or in lower case) first and then as part of a name.
    static ImagePtr GetSpriteFromBundle(const engine::Bundle& bundle, std::string_view key);
    /// The sprites of the bundle's own atlas pages, as its `sprites.xml` lists them; none without an index. A page
    /// whose every sprite `taken` names is left undecoded: a picture is megabytes, decoded and on the card.
    static std::vector<engine::Sprite> ReadAtlasSprites(const engine::Bundle& bundle,
                                                        const std::function<bool(std::string_view)>& taken = {});
    /// A picture of the bundle by name: the file `key` + ".png" as `GetSpriteFromBundle` finds it, else the sprite
    /// of the bundle's atlas whose key is `key`.
    static std::optional<engine::Sprite> FindBundleSprite(const engine::Bundle& bundle, std::string_view key);
    /// The text of the view template named `key` + ".xml", matched whole first and then by `key` within a name.
    static std::optional<std::string> GetTemplateFromBundle(const engine::Bundle& bundle, std::string_view key);
    /// The tree of the bundle's view template `name` over the app's own kit, sprites, styles and clips, detached and
    /// asleep until it is given a parent. The bundle is data only: its templates name only registered components,
    /// which the strict loader enforces. Throws what the loader throws.
    static std::shared_ptr<engine::Node> BuildTemplate(std::shared_ptr<const engine::Bundle> bundle,
                                                       const std::string& name,
                                                       const engine::Ref<engine::Node>& placedUnder);
    /// A bundle shipped in the content folder, or none. Throws XmlError for a text map that cannot be read.
    static std::shared_ptr<FeatureSkin> LoadBundleFromDisk(std::string_view localPath);

    static bool AreAllBundlesCached(const std::vector<std::string>& bundlePaths);
    static void ClearBundleCache();

    std::function<void(float progress, const std::string& address)> onLoadingProgress;

private:
    /// The skin of the bundle; with `shared`, the bundle itself, whose bytes its sounds then keep instead of a copy.
    static std::shared_ptr<FeatureSkin> SkinOf(const engine::Bundle& bundle,
                                               const std::function<void(const std::string&)>& reportDuplicate,
                                               const std::shared_ptr<const engine::Bundle>& shared);

    // Shared with downloads in flight, which may outlive the controller.
    std::shared_ptr<std::map<std::string, std::vector<BundleCallback>>> _currentBundleFetches =
        std::make_shared<std::map<std::string, std::vector<BundleCallback>>>();
};

} // namespace zuviva
