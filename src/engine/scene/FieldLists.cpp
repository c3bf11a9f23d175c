/*
 * Splits the text of a content list into trimmed items, for the codec that reads lists of
 * references.
 */
#include "engine/scene/FieldLists.h"

namespace engine {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> items;
    // Without this, blank text would come out as one empty item. Empty items beside a comma are
    // kept: "a," gives "a" and "".
    if (Trim(text).empty())
        return items;
    while (true) {
        const auto comma = text.find(',');
        items.emplace_back(Trim(text.substr(0, comma)));
        if (comma == std::string_view::npos)
            return items;
        text.remove_prefix(comma + 1);
    }
}

} // namespace engine
