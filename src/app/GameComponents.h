#pragma once

namespace zuviva {

/// Registers the components and commands of every game folder, once at start, before content loads.
void RegisterGameComponents();

} // namespace zuviva
