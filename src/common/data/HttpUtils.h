#pragma once

#include <string>
#include <string_view>

#include <nlohmann/ordered_map.hpp>

namespace zuviva {

/// Texts by name in the order they came.
using QueryParams = nlohmann::ordered_map<std::string, std::string>;

/// Reads and writes the query of a link, escaped as it stands: nothing is percent-decoded or encoded.
namespace HttpUtils {

/// The pairs of the link's query; a part without exactly one "=" is skipped, and a later key wins.
QueryParams ParseQueryParams(std::string_view url);
/// "?k=v&k2=v2", or nothing for no pairs.
std::string CreateQueryParamsString(const QueryParams& data);

} // namespace HttpUtils
} // namespace zuviva
