#pragma once

namespace zuviva {

/// Makes the views, popups and widgets of the app's UI toolkit known to content.
void RegisterPopups();

} // namespace zuviva
