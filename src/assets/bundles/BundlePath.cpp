/*
 * Checks a path's characters first, then each part between slashes.
 */
#include "assets/bundles/BundlePath.h"

#include <algorithm>

namespace zuviva {

bool IsSafeBundlePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.contains('\\') || path.contains("://") || path.contains(':'))
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        // Without a further slash the part runs to the end, so "a/.." yields "a", then "..", and
        // is refused.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part == ".." || part == ".")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace zuviva
