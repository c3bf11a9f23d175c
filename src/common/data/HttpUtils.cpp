/*
 * Converts between a link's query and an ordered map by plain splitting and joining.
 */
#include "common/data/HttpUtils.h"

#include "common/text/StringExtensions.h"

namespace zuviva::HttpUtils {

QueryParams ParseQueryParams(std::string_view url) {
    QueryParams params;
    const size_t mark = url.find('?');
    if (mark == std::string_view::npos)
        return params;
    std::string_view query = url.substr(mark + 1);
    // Without a "#", find returns npos and the whole rest is kept; "p?a=1#t" leaves "a=1".
    query = query.substr(0, query.find('#'));
    if (query.empty())
        return params;
    for (const std::string& part : StringExtensions::Split(query, "&")) {
        const std::vector<std::string> pieces = StringExtensions::Split(part, "=");
        // A repeated key keeps its first position and takes the newer value.
        if (pieces.size() == 2)
            params[pieces[0]] = pieces[1];
    }
    return params;
}

std::string CreateQueryParamsString(const QueryParams& data) {
    std::string query;
    for (const auto& [key, value] : data)
        query += (query.empty() ? "?" : "&") + key + "=" + value;
    return query;
}

} // namespace zuviva::HttpUtils
