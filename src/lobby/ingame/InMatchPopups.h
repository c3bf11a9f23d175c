#pragma once

namespace zuviva {

/// Makes the in-match popups known to content: quit, rules, opponent disconnected and the tutorial tooltip.
void RegisterInMatchPopups();

} // namespace zuviva
