/*
 * Loads sprites and sprite maps by key and reports what went wrong. A missing key becomes a
 * rejected promise in GetSpriteAsync and LoadMap, while SetSpriteAsync turns a rejection into an
 * empty result, so that its caller needs no error path. The collections add one more level, from a
 * map's key to the map. The codec at the end builds references and leaves the loading to later.
 */
#include "ui/assets/images/SpriteMapAsync.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "ui/ContentLists.h"

#include <algorithm>

namespace zuviva {
namespace {

// A template, so that const callers get a const iterator and the loading ones a mutable one to
// call Load through. The first of equal keys wins.
template <typename Entries>
auto FindKey(Entries& entries, std::string_view key) {
    return std::ranges::find_if(entries, [key](const auto& entry) { return entry.first == key; });
}

std::string Describe(const engine::Ref<engine::ui::Image>& image) {
    auto shown = image.Lock();
    auto node = shown ? shown->GetNode().Lock() : nullptr;
    return node ? node->Name() : "null";
}

std::string Message(const std::exception_ptr& error) {
    try {
        // An exception_ptr can only be read by throwing it again; a null one is not allowed here.
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace

engine::Promise<engine::Sprite> SpriteMapAsync::GetSpriteAsync(std::string_view key) {
    auto found = FindKey(_entries, key);
    if (found == _entries.end())
        return engine::Promise<engine::Sprite>::Rejected(
            std::make_exception_ptr(AssetLoadError("No sprite with key:'" + std::string(key) + "' was found")));
    return found->second.Load();
}

engine::Promise<std::optional<engine::Sprite>>
SpriteMapAsync::SetSpriteAsync(std::string_view key, engine::Ref<engine::ui::Image> image, bool warnWhenMissing) {
    // Catch keeps its own copy of the key, because the view may no longer be valid when a load
    // fails later on.
    return GetSpriteAsync(key)
        .Then([image](engine::Sprite sprite) -> std::optional<engine::Sprite> {
            if (auto shown = image.Lock())
                shown->SetSprite(sprite);
            // Given even when the image is gone, since the load itself succeeded.
            return sprite;
        })
        .Catch([image, key = std::string(key), warnWhenMissing](std::exception_ptr error) {
            if (warnWhenMissing)
                engine::LogError("Set Sprite Failed for image:{} with key:{} with exception:{}", Describe(image), key,
                                 Message(error));
            return std::optional<engine::Sprite>{};
        });
}

bool SpriteMapAsync::ContainsSprite(std::string_view key) const {
    return FindKey(_entries, key) != _entries.end();
}

std::optional<std::string> SpriteMapCollection::GetSprite(std::string_view mapKey, std::string_view spriteKey,
                                                          bool warnWhenMissing) const {
    auto map = FindKey(_maps, mapKey);
    std::optional<std::string> sprite;
    // Looked up without a warning, so a miss is logged once, below, with the map's key.
    if (map != _maps.end())
        sprite = map->second.GetSprite(spriteKey);
    if (!sprite && warnWhenMissing)
        engine::LogError("no sprite with key:{} was found at spriteMap:{} with id:{}", spriteKey,
                         map == _maps.end() ? "" : "SpriteMap of " + std::to_string(map->second.Entries().size()),
                         mapKey);
    return sprite;
}

engine::Promise<SpriteMap> SpriteMapAsyncCollection::LoadMap(std::string_view mapKey) {
    auto found = FindKey(_maps, mapKey);
    if (found == _maps.end())
        return engine::Promise<SpriteMap>::Rejected(
            std::make_exception_ptr(AssetLoadError("no sprite map with key:" + std::string(mapKey))));
    return found->second.Load();
}

// An unknown key and a map not loaded yet give the same empty result.
std::optional<SpriteMap> SpriteMapAsyncCollection::GetMap(std::string_view mapKey) const {
    auto found = FindKey(_maps, mapKey);
    if (found == _maps.end())
        return std::nullopt;
    return found->second.Get();
}

} // namespace zuviva

namespace engine {

zuviva::SpriteMapAsync FieldCodec<zuviva::SpriteMapAsync>::Parse(std::string_view text, BindContext&) {
    std::vector<std::pair<std::string, zuviva::SpriteRef>> entries;
    for (const std::string& entry : zuviva::ContentLists::Split(text, ';')) {
        const auto equals = entry.find('=');
        if (equals == std::string::npos)
            throw BindError("'" + entry + "' is no key=sprite pair");
        // Nothing is checked against the assets here, so a wrong sprite name shows up as a
        // rejected load. There is no "@Name" form either.
        entries.emplace_back(zuviva::ContentLists::Trim(std::string_view(entry).substr(0, equals)),
                             zuviva::SpriteRef(zuviva::ContentLists::Trim(std::string_view(entry).substr(equals + 1))));
    }
    return zuviva::SpriteMapAsync(std::move(entries));
}

} // namespace engine
