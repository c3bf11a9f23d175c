#pragma once

namespace zuviva {

/// Makes the board game's components known to content.
void RegisterTollmereViews();

} // namespace zuviva
