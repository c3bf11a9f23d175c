#pragma once

namespace zuviva {

/// The saga quest's popup, its route and prizes, the quest's table row and the rules popups, for content.
void RegisterSagaViews();

} // namespace zuviva
