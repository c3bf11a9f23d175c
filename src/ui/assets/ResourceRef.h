#pragma once

#include "engine/async/Promise.h"
#include "engine/content/ContentSource.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Atlas;
class Bundle;
} // namespace engine

namespace zuviva {

/// A text file among the assets: a text map, a sprite description, a settings table.
struct TextAsset {
    std::string name;
    std::string text;
};

/// An asset that neither the app's own content nor any open bundle has.
class AssetLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A sprite atlas of its own, as a feature's art ships: its index and pages in one folder.
struct AtlasAsset {
    std::string name;
    std::shared_ptr<engine::Atlas> atlas;
};

/// Where the app's own assets come from: its content folder for files and atlases, the main atlas for sprites.
class AssetCatalogue {
public:
    AssetCatalogue();
    AssetCatalogue(std::shared_ptr<const engine::ContentSource> source, std::filesystem::path folder)
        : _source(std::move(source)), _folder(std::move(folder)) {}

    std::optional<TextAsset> LoadText(std::string_view path) const;
    std::optional<engine::Sprite> LoadSprite(std::string_view path) const;
    /// The atlas whose index lies in the folder `path`; none, logged, for a missing or broken one.
    std::optional<AtlasAsset> LoadAtlas(std::string_view path) const;

private:
    std::shared_ptr<const engine::ContentSource> _source;
    std::filesystem::path _folder;
};

/// The bundles that are open now, where references look for what the catalogue did not load for them.
class LoadedBundles {
public:
    static void Add(std::shared_ptr<const engine::Bundle> bundle);
    static void Remove(std::string_view name);
    static void Clear();
    static const std::vector<std::shared_ptr<const engine::Bundle>>& All();
};

/// Looking assets up among the open bundles by their paths.
namespace AssetsUtils {

/// Backslashes become slashes, as bundles name their files.
std::string ToAssetPath(std::string_view path);
/// The first open bundle that lists the path exactly; none is logged.
std::shared_ptr<const engine::Bundle> ResolveBundle(std::string_view path);
/// The text file at the path in the bundle that has it; none is reported.
std::optional<TextAsset> GetText(std::string_view path);
/// While set, assets come only through the catalogue, as when bundles are simulated in development.
void SetSimulatedBundles(bool simulated);

} // namespace AssetsUtils

template <typename T>
struct AssetTraits;
template <>
struct AssetTraits<TextAsset> {
    static std::optional<TextAsset> FromCatalogue(const AssetCatalogue& catalogue, std::string_view path) {
        return catalogue.LoadText(path);
    }
    static std::optional<TextAsset> FromBundles(std::string_view path) { return AssetsUtils::GetText(path); }
};
template <>
struct AssetTraits<engine::Sprite> {
    static std::optional<engine::Sprite> FromCatalogue(const AssetCatalogue& catalogue, std::string_view path) {
        return catalogue.LoadSprite(path);
    }
    /// Pictures in bundles become sprites through the bundle loaders, which make their textures.
    static std::optional<engine::Sprite> FromBundles(std::string_view) { return std::nullopt; }
};

template <>
struct AssetTraits<AtlasAsset> {
    static std::optional<AtlasAsset> FromCatalogue(const AssetCatalogue& catalogue, std::string_view path) {
        return catalogue.LoadAtlas(path);
    }
    static std::optional<AtlasAsset> FromBundles(std::string_view) { return std::nullopt; }
};

/// The asset catalogue in use; tests and the app replace it.
AssetCatalogue& Catalogue();
void UseCatalogue(std::shared_ptr<AssetCatalogue> catalogue);

/// A reference to an asset by its path, which is both its key in the catalogue and its name inside a bundle.
/// Once a catalogue load succeeds, `Get` goes to the catalogue; before, it looks among the open bundles.
template <typename T>
class ResourceRef {
public:
    ResourceRef() = default;
    explicit ResourceRef(std::string path) : _path(std::move(path)) {}

    const std::string& Path() const { return _path; }
    bool IsLoaded() const { return _isLoaded; }

    /// Loads the asset from the catalogue; fails with `AssetLoadError` when it has none.
    engine::Promise<T> Load() {
        if (auto asset = AssetTraits<T>::FromCatalogue(Catalogue(), _path)) {
            _isLoaded = true;
            return engine::Promise<T>::Resolved(std::move(*asset));
        }
        return engine::Promise<T>::Rejected(
            std::make_exception_ptr(AssetLoadError("op completed with Null result: " + _path)));
    }
    /// Readies the asset without loading it: the app's own assets and those of open bundles are at hand already, so
    /// this only checks that the catalogue has it.
    engine::Promise<> Preload() const {
        if (AssetTraits<T>::FromCatalogue(Catalogue(), _path))
            return engine::Promise<>::Resolved();
        return engine::Promise<>::Rejected(
            std::make_exception_ptr(AssetLoadError("op completed with Null result: " + _path)));
    }
    /// The bytes still to download before `Load`: none, as above.
    engine::Promise<std::int64_t> GetDownloadSize() const { return engine::Promise<std::int64_t>::Resolved(0); }
    /// The asset at once, or none.
    std::optional<T> Get() const {
        if (_isLoaded)
            return AssetTraits<T>::FromCatalogue(Catalogue(), _path);
        return AssetTraits<T>::FromBundles(_path);
    }

    bool operator==(const ResourceRef&) const = default;

private:
    std::string _path;
    bool _isLoaded = false;
};

using TextAssetRef = ResourceRef<TextAsset>;
using SpriteRef = ResourceRef<engine::Sprite>;

} // namespace zuviva
