#pragma once

namespace zuviva::legacy {

/// The older popup stack's components, by the names that content gives them.
void RegisterLegacyPopups();

} // namespace zuviva::legacy
