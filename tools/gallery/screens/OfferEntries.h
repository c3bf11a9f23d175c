#pragma once

#include "tools/gallery/Gallery.h"

#include <vector>

namespace zuviva::gallery {

/// The wheels, offers and promotions, with believable packages.
void AppendOfferEntries(std::vector<Entry>& entries);

} // namespace zuviva::gallery
