#pragma once

#include <cstdint>

#include "engine/json/Json.h"

namespace sandbox::ims {

/// A promotion of three of the store's packages at location "P1": its countdown in the middle of the frame, only
/// the no-thanks button to close it, and one of its three uses spent. It ends a day, an hour, a minute and a second
/// after `nowSeconds`.
engine::Json PromotionZone(std::int64_t nowSeconds);
/// The sheet that dresses the paid spin, as the content server serves it.
inline constexpr const char* kSpinOfferSheet = "ims/spin/spin_po.png";
/// The paid spin at location "P2": twelve wedges of prizes, one of which its purchase pays, dressed in its sheet.
engine::Json SpinOfferZone();

} // namespace sandbox::ims
