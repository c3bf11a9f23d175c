#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "assets/DynamicAssetVersions.h"
#include "assets/ViewModel.h"
#include "assets/images/DownloadedImage.h"
#include "assets/images/TexturePackerSkin.h"
#include "engine/async/Promise.h"
#include "engine/object/Object.h"

namespace pugi {
class xml_node;
}

namespace zuviva {

/// The layout document beside an atlas picture, as the content server has it: every value a text.
struct TextureAtlasData {
    struct SubTexture {
        std::string Height, Width, X, Y, Name, Rotated;
    };
    struct TextureAtlas {
        std::string Height, Width, ImagePath;
        std::vector<SubTexture> SubTextures;

        static TextureAtlas FromXml(const pugi::xml_node& node);
    };
};

/// Loads pictures and atlas skins that change on the content server without an app release, keeps each in memory
/// by address until a restart, and lets callers of a skin on its way share its download.
class DynamicAssetsController : public engine::Object {
public:
    using Skin = std::shared_ptr<const TexturePackerSkin>;

    DynamicAssetsController(std::function<const ViewModel&()> view,
                            std::function<const DynamicAssetVersions&()> versions);

    /// The picture at `address` + ".png".
    engine::Promise<ImagePtr> LoadTexture(std::string address);
    /// The skin of `address` + ".xml" and `address` + ".png".
    engine::Promise<Skin> LoadTexturePackerSkin(std::string address);
    engine::Promise<Skin> GetCommonAtlas() { return LoadTexturePackerSkin(ResolveCommonAtlasPath()); }
    /// The same skin, also handed to `onLoaded`.
    engine::Promise<Skin> GetTextureSpriteMap(std::string address, std::function<void(Skin)> onLoaded);

    /// Throws for a number that is missing or no integer, or a sprite without a name.
    static TextureAtlas ParseLayoutFromFlashData(const TextureAtlasData::TextureAtlas& document);

    std::string ResolveBundlePath(std::string_view bundleName, std::string_view id) const;
    std::string ResolveUploaderBundlePath(std::string_view path) const;
    std::string ResolveCommonAtlasPath() const;
    std::string ResolveDynamic3DGoodsBoardPath(int id) const;

private:
    engine::Task<ImagePtr> FetchTexture(std::string address);
    engine::Task<Skin> FetchSkin(std::string address);

    std::function<const ViewModel&()> _view;
    std::function<const DynamicAssetVersions&()> _versions;
    std::map<std::string, ImagePtr> _cachedTextures;
    std::map<std::string, Skin> _cachedSkins;
    std::map<std::string, engine::Promise<Skin>> _loadingInProgressSkins;
};

} // namespace zuviva
