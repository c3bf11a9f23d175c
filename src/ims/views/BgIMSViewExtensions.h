#pragma once

#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "ims/model/IMSInteractionZone.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zuviva {

/// Where in-app message pictures come from, and their loading.
namespace BgIMSViewExtensions {

/// A server path that may go under the content root: relative, with no ".." part, no "\" and no scheme.
bool IsSafeAssetPath(std::string_view path);
/// The content server's base of in-app message pictures.
std::string ImsAssetBase();
/// Where pictures come from in place of the content server, for a screen shown without one; unset in the app.
inline std::function<engine::Task<std::optional<engine::Sprite>>(std::string source)> localSource;
/// The zone's picture as a sprite; none for a zone without a picture, an unsafe path or a failed download.
engine::Task<std::optional<engine::Sprite>> LoadIMSSprite(IMSInteractionZonePtr zone);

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
