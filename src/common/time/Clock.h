#pragma once

#include <chrono>

namespace zuviva {

/// Reads the wall clock for the utilities that need "now". The engine installs its own replaceable clock here, so
/// that simulated runs see simulated time; until then it is the system clock.
using WallClock = std::chrono::system_clock::time_point (*)();

void SetWallClock(WallClock clock);
std::chrono::system_clock::time_point WallClockNow();

} // namespace zuviva
