#include "progression/goods/HeldGems.h"

namespace zuviva {

std::function<engine::Task<>()>& HeldGems::Reader() {
    static std::function<engine::Task<>()> reader;
    return reader;
}

} // namespace zuviva
