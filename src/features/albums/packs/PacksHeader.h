#pragma once

#include "engine/object/Object.h"

#include <memory>

namespace zuviva {

class BgCometEffectsController;
class PacksMiniHeaderView;

/// Where a flying pack lands when no packs button is on screen: the packs header, opened for the flight, which
/// slides in and out once the packs have landed and then goes; a pack that flies meanwhile finds it open.
engine::Ref<PacksMiniHeaderView> OpenPacksHeaderForFlight(const std::shared_ptr<BgCometEffectsController>& effects);

} // namespace zuviva
