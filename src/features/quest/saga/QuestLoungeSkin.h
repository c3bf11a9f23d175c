#pragma once

#include "engine/async/Task.h"
#include "ui/assets/images/DynamicImage.h"

#include <memory>
#include <string>

namespace zuviva {

class FeatureSkin;

/// The art of a quest's lounge bundle, which re-skins the quest's popups.
namespace QuestLoungeSkin {

/// The bundle's assets through the bundle cache; none when the bundle cannot be had. The path is the quest's
/// resolved lounge path, which refuses a server path outside the asset root.
engine::Task<std::shared_ptr<FeatureSkin>> Load(std::string bundlePath);
/// The skin's sprites by name, for re-drawing a popup.
Skin Sprites(const FeatureSkin& skin);
/// Re-draws every image below `root` that the skin names, and reports the failed load as the popups do.
void Apply(engine::Node& root, const FeatureSkin& skin);

} // namespace QuestLoungeSkin

} // namespace zuviva
