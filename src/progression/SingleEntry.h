#pragma once

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace zuviva {

/// The one entry of a result that belongs to `whom`. A result with none or several is malformed, and throws.
template <typename Entry, typename Predicate>
const Entry& SingleEntry(const std::vector<Entry>& entries, std::string_view whom, Predicate belongs) {
    const auto count = std::ranges::count_if(entries, belongs);
    if (count != 1)
        throw std::runtime_error(fmt::format("The result has {} entries for {}", count, whom));
    return *std::ranges::find_if(entries, belongs);
}

} // namespace zuviva
