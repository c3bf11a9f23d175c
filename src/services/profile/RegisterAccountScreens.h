#pragma once

namespace zuviva {

/// Makes the settings, profile and rate-us components known to content.
void RegisterAccountScreens();

} // namespace zuviva
