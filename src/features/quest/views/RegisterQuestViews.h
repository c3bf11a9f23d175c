#pragma once

namespace zuviva {

/// Makes the tile quest's views known to content: the lobby banner.
void RegisterQuestViews();

} // namespace zuviva
