#pragma once

namespace zuviva {

/// Makes the store's popups and the goods, offer and wheel views known to content.
void RegisterEconomyViews();

} // namespace zuviva
