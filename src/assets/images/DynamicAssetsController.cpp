/*
 * Builds addresses on the content server and loads pictures and atlas skins from them. A skin
 * request looks among the finished skins, then among the loads in flight, and only then starts a
 * coroutine that fetches the layout, converts it, fetches the picture and stores the joined skin.
 * Plain pictures have a cache of finished ones but no record of loads in flight. The maps are used
 * without a lock, so calls and resumed coroutines must not touch them at the same time.
 */
#include "assets/images/DynamicAssetsController.h"

#include <algorithm>
#include <charconv>

#include "assets/web/LoaderTools.h"
#include "common/data/XmlTools.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"

namespace zuviva {

namespace {

constexpr std::string_view EmptyAddress = "texture atlas url is empty";

// The whole text has to be the number: "12" and "-3" pass, while "", "12px", " 12", "+5" and
// values beyond an int throw. `what` only names the field in the message.
int Integer(const std::string& text, std::string_view what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument(fmt::format("The atlas's {} \"{}\" is no integer", what, text));
    return value;
}

} // namespace

TextureAtlasData::TextureAtlas TextureAtlasData::TextureAtlas::FromXml(const pugi::xml_node& node) {
    if (std::string_view(node.name()) != "TextureAtlas")
        throw XmlError(fmt::format("expected TextureAtlas, found \"{}\"", node.name()));
    // pugixml gives an empty text for an absent attribute, so a missing number passes here and is
    // caught later by `Integer`. The values follow the declaration order of the structs, height
    // before width.
    TextureAtlas atlas{
        node.attribute("Height").value(), node.attribute("Width").value(), node.attribute("ImagePath").value(), {}};
    for (const auto& sprite : node.children("SubTextures"))
        atlas.SubTextures.push_back({sprite.attribute("Height").value(), sprite.attribute("Width").value(),
                                     sprite.attribute("X").value(), sprite.attribute("Y").value(),
                                     sprite.attribute("Name").value(), sprite.attribute("Rotated").value()});
    return atlas;
}

DynamicAssetsController::DynamicAssetsController(std::function<const ViewModel&()> view,
                                                 std::function<const DynamicAssetVersions&()> versions)
    : _view(std::move(view)), _versions(std::move(versions)) {}

// Converts the texts to numbers and turns the vertical axis over: the document's Y is the distance
// from the top edge, the layout's y the distance from the bottom edge to the sprite's lower side.
// In an atlas 100 high, a sprite 20 high with Y 10 gets y = 100 - 20 - 10 = 70.
TextureAtlas DynamicAssetsController::ParseLayoutFromFlashData(const TextureAtlasData::TextureAtlas& document) {
    TextureAtlas layout{
        .id = "0", .width = Integer(document.Width, "width"), .height = Integer(document.Height, "height")};
    for (const auto& sprite : document.SubTextures) {
        // Only the last path part is kept, and trailing slashes are ignored: for "ui/icons/star/"
        // `end` is 12, the slash before it is at 8, and four characters from 9 give "star". A name
        // that is empty or all slashes has no such part and throws.
        const auto end = sprite.Name.find_last_not_of("/\\");
        if (end == std::string::npos)
            throw std::invalid_argument("An atlas sprite has no name");
        const auto slash = sprite.Name.find_last_of("/\\", end);
        const auto start = slash == std::string::npos ? 0 : slash + 1;
        // Lower case makes "True" and "true" equal; any other text, an absent attribute included,
        // means not rotated.
        std::string rotated = sprite.Rotated;
        std::ranges::transform(rotated, rotated.begin(), [](unsigned char c) { return std::tolower(c); });
        const int height = Integer(sprite.Height, "height");
        layout.subTextures.push_back({.name = sprite.Name.substr(start, end + 1 - start),
                                      .width = Integer(sprite.Width, "width"),
                                      .height = height,
                                      .x = Integer(sprite.X, "x"),
                                      .y = layout.height - height - Integer(sprite.Y, "y"),
                                      .rotated = rotated == "true"});
    }
    return layout;
}

engine::Promise<ImagePtr> DynamicAssetsController::LoadTexture(std::string address) {
    // An empty address fails through the promise, not by a throw, so callers handle it like any
    // other failed load.
    if (address.empty())
        return engine::Promise<ImagePtr>::Rejected(
            std::make_exception_ptr(std::invalid_argument(std::string(EmptyAddress))));
    if (auto found = _cachedTextures.find(address); found != _cachedTextures.end())
        return engine::Promise<ImagePtr>::Resolved(found->second);
    return FetchTexture(std::move(address));
}

engine::Task<ImagePtr> DynamicAssetsController::FetchTexture(std::string address) {
    auto texture = co_await LoaderTools::LoadTexture2D(address + ".png");
    // Requests for one address may overlap, since none is recorded while it runs. The first
    // picture to finish stays in the cache; `try_emplace` does not replace it.
    _cachedTextures.try_emplace(address, texture);
    co_return texture;
}

engine::Promise<DynamicAssetsController::Skin> DynamicAssetsController::LoadTexturePackerSkin(std::string address) {
    if (address.empty())
        return engine::Promise<Skin>::Rejected(
            std::make_exception_ptr(std::invalid_argument(std::string(EmptyAddress))));
    if (auto found = _cachedSkins.find(address); found != _cachedSkins.end())
        return engine::Promise<Skin>::Resolved(found->second);
    if (auto found = _loadingInProgressSkins.find(address); found != _loadingInProgressSkins.end()) {
        // A record may already be settled when it is found. It is dropped instead of returned, so
        // an earlier failure is not handed out again.
        if (found->second.Status() == engine::TaskStatus::Pending)
            return found->second;
        _loadingInProgressSkins.erase(found);
    }
    engine::Promise<Skin> load = FetchSkin(address);
    // Only a load still under way is recorded; one that has settled at once has nothing left to
    // share.
    if (load.Status() == engine::TaskStatus::Pending)
        _loadingInProgressSkins.emplace(address, load);
    return load;
}

engine::Task<DynamicAssetsController::Skin> DynamicAssetsController::FetchSkin(std::string address) {
    engine::LogInfo("Loading TexturePacker Skin:{}", address);
    // Settled either way: the record goes, so that the next request after a failure starts over.
    engine::ScopeGuard settled([this, address] { _loadingInProgressSkins.erase(address); });
    const auto text = co_await LoaderTools::LoadTextFile(address + ".xml");
    // The layout is converted before the picture is requested, so a malformed document fails
    // without that second download.
    const auto layout = ParseLayoutFromFlashData(XMLTools::ParseXmlString<TextureAtlasData::TextureAtlas>(text));
    const auto texture = co_await LoaderTools::LoadTexture2D(address + ".png");
    // Throwing here keeps a skin without a picture out of the cache, and a later request tries
    // again.
    if (!texture)
        throw std::runtime_error("LoadTexture2D from:" + address + ".png gave no picture");
    auto skin = std::make_shared<const TexturePackerSkin>(layout, *texture, address + ".png");
    _cachedSkins[address] = skin;
    co_return skin;
}

engine::Promise<DynamicAssetsController::Skin>
DynamicAssetsController::GetTextureSpriteMap(std::string address, std::function<void(Skin)> onLoaded) {
    auto load = LoadTexturePackerSkin(std::move(address));
    if (onLoaded)
        load.Then([onLoaded](Skin skin) { onLoaded(std::move(skin)); });
    // The load itself is returned, not the result of `Then`, so the caller can still observe a
    // failure.
    return load;
}

// The view and the versions are asked for on every call, so a path reflects their values at that
// moment.
std::string DynamicAssetsController::ResolveBundlePath(std::string_view bundleName, std::string_view id) const {
    return _versions().remoteAssetsFolderPath_Bundles(_view().assetPath) + _versions().GetAssetFileName(bundleName, id);
}

std::string DynamicAssetsController::ResolveUploaderBundlePath(std::string_view path) const {
    return _view().assetPath.remote() + std::string(path);
}

std::string DynamicAssetsController::ResolveCommonAtlasPath() const {
    return _versions().remoteAssetsFolderPath_Textures(_view().assetPath) +
           _versions().GetAssetFileName(DynamicAssetVersions::COMMON_ATLAS, "-1");
}

std::string DynamicAssetsController::ResolveDynamic3DGoodsBoardPath(int id) const {
    return _versions().remoteAssetsFolderPath_3DGoods(_view().assetPath) +
           _versions().GetAssetFileName(DynamicAssetVersions::GOODS_3D_BOARD, std::to_string(id));
}

} // namespace zuviva
