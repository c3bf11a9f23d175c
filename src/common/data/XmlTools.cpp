/*
 * Parses XML text with pugixml and mends text that has stray ampersands or surrounding characters.
 * CreateDoc takes its text as given, so a caller that needs the mending runs EncodeAmp first. A
 * parse failure is logged and then thrown.
 */
#include "common/data/XmlTools.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace zuviva::XMLTools {

void LogFailure(std::string_view prefix, const std::exception& failure) {
    engine::LogError("{}{}", prefix, failure.what());
}

std::unique_ptr<pugi::xml_document> CreateDoc(std::string_view xmlString) {
    auto document = std::make_unique<pugi::xml_document>();
    // load_buffer parses a private copy, so the document does not depend on the caller's text
    // afterwards.
    const pugi::xml_parse_result result = document->load_buffer(xmlString.data(), xmlString.size());
    if (!result) {
        const XmlError failure(fmt::format("{} at offset {}", result.description(), result.offset));
        LogFailure("xmlString ToXmlDocument  error:", failure);
        throw failure;
    }
    return document;
}

std::string EncodeAmp(std::string_view rawString) {
    // Numeric references are not told apart, so their "&" is escaped as well.
    constexpr std::array<std::string_view, 5> entities = {"amp;", "apos;", "quot;", "lt;", "gt;"};
    std::string text;
    for (size_t i = 0; i < rawString.size(); ++i) {
        text.push_back(rawString[i]);
        if (rawString[i] != '&')
            continue;
        // The "&" is already copied, so only "amp;" is added: "a&b" becomes "a&amp;b", while
        // "&lt;" stays as it is.
        const std::string_view rest = rawString.substr(i + 1);
        if (std::ranges::none_of(entities, [&](std::string_view entity) { return rest.starts_with(entity); }))
            text += "amp;";
    }
    // "x<a>1</a>y" becomes "<a>1</a>"; text without any tag brackets is left untrimmed.
    const size_t firstTag = text.find('<');
    if (firstTag != std::string::npos && firstTag >= 1)
        text.erase(0, firstTag);
    const size_t lastTag = text.rfind('>');
    if (lastTag != std::string::npos && lastTag >= 1)
        text.erase(lastTag + 1);
    return text;
}

} // namespace zuviva::XMLTools
