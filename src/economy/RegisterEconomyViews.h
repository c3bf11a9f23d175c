#pragma once

namespace zuviva {

/// Makes the goods, offer and wheel views known to content.
void RegisterEconomyViews();

} // namespace zuviva
