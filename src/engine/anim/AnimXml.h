#pragma once

#include "engine/content/ContentSource.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <pugixml.hpp>

namespace engine::detail {

/// One parsed file of clips or animators, able to say where each element stands. Only .cpp files include it.
struct AnimXml {
    std::string file;
    std::string_view text;
    pugi::xml_document xml;

    AnimXml(std::string_view fileName, std::string_view content) : file(fileName), text(content) {
        auto result = xml.load_buffer(text.data(), text.size());
        if (!result)
            throw ContentError(fmt::format("{}: {}", Where(result.offset), result.description()));
    }

    std::string Where(std::ptrdiff_t offset) const {
        const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
        return fmt::format("{}:{}", file, 1 + std::count(text.begin(), end, '\n'));
    }
    std::string Where(const pugi::xml_node& element) const { return Where(element.offset_debug()); }

    /// Throws for an attribute outside `known`.
    void CheckAttributes(const pugi::xml_node& element, const std::set<std::string_view>& known) const {
        for (auto attribute : element.attributes())
            if (!known.contains(attribute.name()))
                throw ContentError(
                    fmt::format("{}: a {} has no attribute {}", Where(element), element.name(), attribute.name()));
    }
    /// The attribute's text, or `ContentError` when it is missing.
    std::string_view Required(const pugi::xml_node& element, const char* name) const {
        auto attribute = element.attribute(name);
        if (!attribute)
            throw ContentError(fmt::format("{}: a {} needs {}", Where(element), element.name(), name));
        return attribute.value();
    }
};

} // namespace engine::detail
