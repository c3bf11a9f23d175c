#pragma once

#include <string_view>

namespace zuviva {

/// Whether a bundle path from the server names a place under the content root: relative, without a scheme, a
/// parent step or a backslash.
bool IsSafeBundlePath(std::string_view path);

} // namespace zuviva
