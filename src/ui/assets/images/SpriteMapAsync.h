#pragma once

#include "engine/async/Promise.h"
#include "engine/object/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "ui/assets/ResourceRef.h"
#include "ui/assets/images/SpriteMap.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::ui {
class Image;
}

namespace zuviva {

/// Sprites by a key of the view's own, each a reference that is loaded only when it is first shown, as the art of
/// a feature that ships in a bundle.
class SpriteMapAsync {
public:
    SpriteMapAsync() = default;
    explicit SpriteMapAsync(std::vector<std::pair<std::string, SpriteRef>> entries) : _entries(std::move(entries)) {}

    /// Rejects with `AssetLoadError` for a key the map lacks or a sprite that cannot be loaded.
    engine::Promise<engine::Sprite> GetSpriteAsync(std::string_view key);
    /// Shows the loaded sprite on the image; never rejects: a failure, logged when `warnWhenMissing`, gives none and
    /// leaves the image as it was.
    engine::Promise<std::optional<engine::Sprite>>
    SetSpriteAsync(std::string_view key, engine::Ref<engine::ui::Image> image, bool warnWhenMissing);
    bool ContainsSprite(std::string_view key) const;

    const std::vector<std::pair<std::string, SpriteRef>>& Entries() const { return _entries; }
    bool operator==(const SpriteMapAsync&) const = default;

private:
    std::vector<std::pair<std::string, SpriteRef>> _entries;
};

/// Sprite maps by key, as a screen that shows one of several sets of art.
class SpriteMapCollection {
public:
    SpriteMapCollection() = default;
    explicit SpriteMapCollection(std::vector<std::pair<std::string, SpriteMap>> maps) : _maps(std::move(maps)) {}

    /// The atlas key of `spriteKey` in the map of `mapKey`, or none, logged when `warnWhenMissing`.
    std::optional<std::string> GetSprite(std::string_view mapKey, std::string_view spriteKey,
                                         bool warnWhenMissing) const;

private:
    std::vector<std::pair<std::string, SpriteMap>> _maps;
};

template <>
struct AssetTraits<SpriteMap> {
    static std::optional<SpriteMap> FromCatalogue(const AssetCatalogue&, std::string_view path) {
        if (const auto* shared = SpriteMap::Named(path))
            return *shared;
        return std::nullopt;
    }
    static std::optional<SpriteMap> FromBundles(std::string_view) { return std::nullopt; }
};
using SpriteMapRef = ResourceRef<SpriteMap>;

/// References to sprite maps by key, each loaded when it is first asked for.
class SpriteMapAsyncCollection {
public:
    SpriteMapAsyncCollection() = default;
    explicit SpriteMapAsyncCollection(std::vector<std::pair<std::string, SpriteMapRef>> maps)
        : _maps(std::move(maps)) {}

    /// Rejects with `AssetLoadError` for a key the collection lacks or a map that cannot be loaded.
    engine::Promise<SpriteMap> LoadMap(std::string_view mapKey);
    /// The map at once, when it is loaded; none otherwise.
    std::optional<SpriteMap> GetMap(std::string_view mapKey) const;

private:
    std::vector<std::pair<std::string, SpriteMapRef>> _maps;
};

} // namespace zuviva

namespace engine {
/// Written as "key=sprite" pairs between semicolons. The sprites are only checked when they are loaded.
template <>
struct FieldCodec<zuviva::SpriteMapAsync> {
    static zuviva::SpriteMapAsync Parse(std::string_view text, BindContext& context);
};
} // namespace engine
