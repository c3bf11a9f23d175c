#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zuviva {

/// A 128-bit bundle version, made from a text.
struct Hash128 {
    std::array<std::uint8_t, 16> bytes{};

    static Hash128 Compute(std::string_view text);
    /// 32 hexadecimal digits.
    std::string ToString() const;
    bool operator==(const Hash128&) const = default;
};

} // namespace zuviva
