#pragma once

#include "tools/gallery/Gallery.h"

#include "features/tollmere/models/TollmereModels.h"

#include <functional>
#include <vector>

namespace engine {
class Node;
template <typename T>
class Ref;
} // namespace engine

namespace zuviva::gallery {

/// The board game's lounge screens: in prison with and without its hint, the tier and plan collections and the gumball
/// machine with its legend, full and not yet full.
void AppendTollmereLoungeEntries(std::vector<Entry>& entries);

/// The lounge of a plan of four tiers at the second, dressed in the sandbox's lounge bundle, with the progress as
/// `dress` leaves it, and the prison's hint not yet seen with `prisonHint`; the popup's root.
engine::Ref<engine::Node> LoungeWith(engine::Application& app, const std::function<void(TollmereProgressModel&)>& dress,
                                     bool prisonHint = false);

} // namespace zuviva::gallery
