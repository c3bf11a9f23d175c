/*
 * Turns server paths of in-app message pictures into sprites and textures, and reads the settings
 * and plays the sound that banner and popup views need. A path is checked first, then joined to
 * one of two base addresses and downloaded, or handed to `localSource` when that is set. Single
 * pictures report trouble as an empty result, while textures and sprite sheets throw, so callers
 * must handle the two differently. Sheets are loaded whole and then cut by the atlas.
 */
#include "ims/views/BgIMSViewExtensions.h"

#include "assets/RemoteAssetManager.h"
#include "assets/ViewModel.h"
#include "assets/images/DownloadedImage.h"
#include "assets/images/TexturePackerSkin.h"
#include "assets/web/LoaderTools.h"
#include "comms/connection/CommsModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/startup/BgInitParams.h"
#include "core/log/AppLog.h"
#include "core/storage/LocalDataController.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/log/Log.h"
#include "ims/IMSController.h"
#include "zuviva/match/services/AudioController.h"

#include <fmt/format.h>

#include <stdexcept>

namespace zuviva::BgIMSViewExtensions {

// Compares whole parts between slashes, so `a/../b` is refused while `a..b/c` passes. An empty
// path is refused too, which means callers need no separate check for one.
bool IsSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The `<=` lets the empty part after a trailing slash be looked at: for `a/` the parts start
    // at 0 and 2, and 2 equals the size, where `substr` is still allowed. The last part ends at
    // the size, so `start` then becomes size + 1 and the loop stops.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::string ImsAssetBase() {
    return Bg::initParams().params.urls.Select(Bg::consts().Environment(), Bg::M().comms->qaOverrideIndex).CdnBase;
}

// Worked out afresh on every call, so a view model or asset path that arrives later is picked up
// by the next load.
std::string ImsRemoteAssetBase() {
    auto base = Bg::M().view ? Bg::M().view->assetPath.remote() : std::string();
    return base.empty() ? ImsAssetBase() : base;
}

engine::Task<std::optional<engine::Sprite>> LoadIMSSprite(IMSInteractionZonePtr zone) {
    return LoadIMSSprite(std::move(zone), PictureBase::AssetPath);
}

engine::Task<std::optional<engine::Sprite>> LoadIMSSprite(IMSInteractionZonePtr zone, PictureBase base) {
    if (!zone || zone->source.empty())
        co_return std::nullopt;
    // Checked before either source is chosen, so `localSource` is held to the same paths as the
    // content server. The refusal is reported, but the caller sees the same empty result as for a
    // zone without a picture.
    if (!IsSafeAssetPath(zone->source)) {
        AppLog::ReportError("Refused the in-app message picture path " + zone->source);
        co_return std::nullopt;
    }
    // With a local source set, `base` plays no part.
    if (localSource)
        co_return co_await localSource(zone->source);
    auto manager = RemoteAssetManager::Instance();
    if (!manager)
        co_return std::nullopt;
    // Bridges the manager's callback to this coroutine. The callback holds its own copy of the
    // completion source, and a null image, checked below, is how a failed download shows.
    engine::TaskCompletionSource<ImagePtr> loaded;
    manager->GetImage(base == PictureBase::AssetPath ? ImsRemoteAssetBase() : ImsAssetBase(), zone->source, zone->id,
                      [loaded](ImagePtr image, bool, const std::any&) mutable { loaded.SetResult(std::move(image)); });
    const ImagePtr image = co_await loaded.GetTask();
    if (!image)
        co_return std::nullopt;
    co_return image->Sprite();
}

// Adds no slash and checks nothing: base `root/` with `a.png` gives `root/a.png`, but base `root`
// would give `roota.png`. Callers check the path beforehand.
std::string ResolveIMSAssetPath(std::string_view assetPath) {
    return ImsRemoteAssetBase() + std::string(assetPath);
}

engine::Task<ImagePtr> LoadIMSTexture2D(std::string imgUrl, ImageCache cache) {
    // Unlike `LoadIMSSprite`, this throws. As it happens inside a coroutine, the failure reaches
    // the caller through the task.
    if (!IsSafeAssetPath(imgUrl))
        throw std::invalid_argument("the in-app message picture path leaves the content root: " + imgUrl);
    auto texture = co_await LoaderTools::LoadTexture2D(ResolveIMSAssetPath(imgUrl), {}, cache).AsTask();
    if (!texture)
        throw std::runtime_error("LoadIMSTexture2D from:" + imgUrl + " gave no picture");
    co_return texture;
}

std::map<std::string, engine::Sprite> CutSprites(const TextureAtlas& atlas, std::shared_ptr<engine::Texture> texture,
                                                 glm::ivec2 size) {
    std::map<std::string, engine::Sprite> sprites;
    // Held as floats so that the divisions below give fractions; whole numbers would cut them down
    // to 0 or 1.
    const glm::vec2 whole(size);
    for (const auto& region : atlas.subTextures) {
        // A rectangle may touch the edge but not cross it: in a picture 200 wide, x 150 with width
        // 50 passes and width 51 throws. One bad region fails the whole sheet, so no partial map
        // is returned.
        if (region.width <= 0 || region.height <= 0 || region.x < 0 || region.y < 0 ||
            region.x + region.width > size.x || region.y + region.height > size.y)
            throw std::invalid_argument(
                fmt::format("the sprite {} lies outside its {}x{} picture", region.name, size.x, size.y));
        engine::Sprite sprite;
        sprite.key = region.name;
        // Each sprite shares ownership of the one texture, so the picture lives as long as any
        // sprite cut from it.
        sprite.texture = texture;
        sprite.size = {region.width, region.height};
        // Pictures are stored from their top row, so a rectangle counted from the bottom edge turns over in v.
        sprite.uvMin = {region.x / whole.x, 1 - region.y / whole.y};
        // In a 200x100 picture, a region at x 50, y 20 of size 100x40 gets `uvMin` (0.25, 0.8) and
        // `uvMax` (0.75, 0.4). The v of `uvMin` is therefore the larger one.
        sprite.uvMax = {(region.x + region.width) / whole.x, 1 - (region.y + region.height) / whole.y};
        sprite.pivot = {0.5F, 0.5F};
        if (!sprites.emplace(region.name, std::move(sprite)).second)
            throw std::invalid_argument("the atlas names two sprites " + region.name);
    }
    return sprites;
}

engine::Task<std::map<std::string, engine::Sprite>> LoadIMSMultipleSprites(TextureAtlas atlas, std::string imgUrl,
                                                                           ImageCache cache) {
    // This branch does not pass through `LoadIMSTexture2D`, so it repeats the path check and the
    // test for a missing picture itself.
    if (localSource) {
        if (!IsSafeAssetPath(imgUrl))
            throw std::invalid_argument("the in-app message picture path leaves the content root: " + imgUrl);
        const auto sheet = co_await localSource(imgUrl);
        if (!sheet)
            throw std::runtime_error("LoadIMSMultipleSprites from:" + imgUrl + " gave no picture");
        co_return CutSprites(atlas, sheet->texture, glm::ivec2(sheet->size));
    }
    const ImagePtr picture = co_await LoadIMSTexture2D(std::move(imgUrl), cache);
    co_return CutSprites(atlas, picture->Texture(), {picture->Width(), picture->Height()});
}

namespace {

/// A remote setting, or its default while there are no settings or no app version to choose them by.
template <typename T, typename Read>
T ReadSetting(T defaultValue, Read read) {
    auto settings = LocalDataController::Instance();
    if (!settings)
        return defaultValue;
    // A setting that throws while being read costs only its own value: the problem is logged and
    // the banner carries on with the default.
    try {
        return read(*settings);
    } catch (const std::exception& error) {
        engine::LogWarning("[IMS] banner setting unreadable, using its default: {}", error.what());
        return defaultValue;
    }
}

} // namespace

int PromoPopupLoadTimeout() {
    // The default stands twice: the first serves when there are no settings or the read throws,
    // the second goes to the lookup itself. Keep the two alike.
    return ReadSetting(0, [](const LocalDataController& s) { return s.GetSettingAsInt("PromoPopupLoadTimeout", 0); });
}

bool BannersImpressionTracking() {
    return ReadSetting(
        false, [](const LocalDataController& s) { return s.GetSettingAsBool("BannersImpressionTracking", false); });
}

void TrackBannerImpression(const IMSInteractionZonePtr& zone) {
    if (!BannersImpressionTracking())
        return;
    if (auto engine = IMSController::Instance())
        engine->FireImpressionTracking(zone);
}

void PlayIMSPopupSound() {
    // `HasC` has to be asked before `C()` is used; without a controller or its audio the popup
    // simply opens silently.
    if (!Bg::HasC() || !Bg::C().audio)
        return;
    try {
        Bg::C().audio->PlaySound(SfxType::IMS_Popup);
    } catch (const std::exception& error) {
        engine::LogWarning("The in-app message popup sound could not play: {}", error.what());
    }
}

} // namespace zuviva::BgIMSViewExtensions
