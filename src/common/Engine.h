#pragma once

namespace engine {}

namespace zuviva {
using namespace engine;
} // namespace zuviva
