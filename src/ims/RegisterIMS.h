#pragma once

namespace zuviva {

/// The in-app message views and popups that templates name.
void RegisterIMS();

} // namespace zuviva
