#pragma once

namespace zuviva {

/// Makes the store's popups and views known to content.
void RegisterEconomyViews();

} // namespace zuviva
