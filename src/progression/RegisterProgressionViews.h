#pragma once

namespace zuviva {

/// Makes the end-of-match views known to content.
void RegisterProgressionViews();

} // namespace zuviva
