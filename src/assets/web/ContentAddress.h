#pragma once

#include <string>
#include <string_view>

namespace zuviva {

/// How a loader puts a host and a path together.
enum class AddressJoin {
    /// As file paths are joined: one "/" between them, and a path that begins with "/" replaces the host.
    Path,
    /// The two texts one after the other.
    Concatenate,
};

std::string JoinAddress(std::string_view host, std::string_view path, AddressJoin join);

/// Appends "?c=" and the local time in 100-nanosecond ticks since the start of year 1, so that no cache between
/// here and the content server answers.
std::string WithAntiCacheQuery(std::string address);

/// The address without its query or fragment.
std::string_view WithoutQuery(std::string_view address);

} // namespace zuviva
