#pragma once

#include "assets/images/DownloadedImage.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "ims/model/IMSInteractionZone.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace zuviva {

enum class ImageCache;
struct TextureAtlas;

/// Where in-app message pictures come from, and their loading.
namespace BgIMSViewExtensions {

/// A server path that may go under the content root: relative, with no ".." part, no "\" and no scheme.
bool IsSafeAssetPath(std::string_view path);
/// The content server's base address: plain banner views take their pictures from it, and every banner its bundle.
std::string ImsAssetBase();
/// The in-app message asset path, the content server's remote asset root: popups, the app's banner slots and their
/// images take their pictures from it. The content server's base address stands in while no root is configured.
std::string ImsRemoteAssetBase();
/// Where pictures come from in place of the content server, for a screen shown without one; unset in the app.
inline std::function<engine::Task<std::optional<engine::Sprite>>(std::string source)> localSource;
/// The zone's picture under the in-app message asset path as a sprite; none for a zone without a picture, an unsafe
/// path or a failed download.
engine::Task<std::optional<engine::Sprite>> LoadIMSSprite(IMSInteractionZonePtr zone);
/// Which base a zone's picture is under.
enum class PictureBase { AssetPath, ContentServer };
/// The same under the given base.
engine::Task<std::optional<engine::Sprite>> LoadIMSSprite(IMSInteractionZonePtr zone, PictureBase base);
/// The in-app message asset path followed directly by the path.
std::string ResolveIMSAssetPath(std::string_view assetPath);
/// The picture at that path under the in-app message asset base. Fails for an unsafe path or a failed download.
engine::Task<ImagePtr> LoadIMSTexture2D(std::string imgUrl, ImageCache cache);
/// The named sprites that the atlas places on one picture of that size, each centred on its own rectangle, which
/// lies in the picture's pixels with y counted from its bottom edge. Throws `std::invalid_argument` for two sprites
/// of one name or a rectangle that leaves the picture.
std::map<std::string, engine::Sprite> CutSprites(const TextureAtlas& atlas, std::shared_ptr<engine::Texture> texture,
                                                 glm::ivec2 size);
/// The picture at that path (from `localSource` when that is set), cut into named sprites by the atlas; fails as the
/// two above do.
engine::Task<std::map<std::string, engine::Sprite>> LoadIMSMultipleSprites(TextureAtlas atlas, std::string imgUrl,
                                                                           ImageCache cache);

/// Whole seconds a banner's picture may take before its host falls back to its default one; 0 sets no limit.
int PromoPopupLoadTimeout();
/// Whether a drawn banner reports its impression.
bool BannersImpressionTracking();
/// Reports that a banner has been drawn, when the setting asks for it.
void TrackBannerImpression(const IMSInteractionZonePtr& zone);

/// The sound that an in-app message popup makes as it opens; a missing sound leaves it silent.
void PlayIMSPopupSound();

} // namespace BgIMSViewExtensions
} // namespace zuviva
