#pragma once

namespace zuviva {

/// Makes every component of the game known to content: the single list of the folders' `Register...` calls.
void RegisterGameComponents();

} // namespace zuviva
