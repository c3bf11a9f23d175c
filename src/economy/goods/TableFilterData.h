#pragma once

#include <cstddef>
#include <functional>

namespace zuviva {

/// Which tables a voucher or a mission applies to. The parsers derive their own kinds; equality looks at the fields.
struct TableFilterData {
    virtual ~TableFilterData() = default;

    int MinBuyIn = 0;
    int MaxBuyIn = 0;
    bool SpecialOnly = false;

    bool operator==(const TableFilterData& other) const {
        return MinBuyIn == other.MinBuyIn && MaxBuyIn == other.MaxBuyIn && SpecialOnly == other.SpecialOnly;
    }
    std::size_t Hash() const {
        std::size_t hash = std::hash<int>{}(MinBuyIn);
        hash = hash * 31 + std::hash<int>{}(MaxBuyIn);
        return hash * 31 + std::hash<bool>{}(SpecialOnly);
    }
};

} // namespace zuviva
