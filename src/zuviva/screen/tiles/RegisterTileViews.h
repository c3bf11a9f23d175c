#pragma once

namespace zuviva {

/// Makes the tile views' components known to content.
void RegisterTileViews();

} // namespace zuviva
