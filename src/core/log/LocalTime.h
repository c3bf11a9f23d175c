#pragma once

#include <ctime>

namespace zuviva {

/// The engine's local time now, broken down for "%H:%M:%S"-style formats.
std::tm LocalTimeNow();

} // namespace zuviva
