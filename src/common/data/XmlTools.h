#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace zuviva {

/// An XML text could not be read, or did not have the shape its reader expects. The message says where.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A type that reads itself from an XML element.
template <typename T>
concept XmlReadable = requires(const pugi::xml_node& node) {
    { T::FromXml(node) } -> std::same_as<T>;
};

/// Reads XML texts into objects. Each type names its elements and attributes in its own FromXml.
namespace XMLTools {

/// Throws XmlError, after logging it.
std::unique_ptr<pugi::xml_document> CreateDoc(std::string_view xmlString);

/// Replaces stray "&" with "&amp;" and trims the text to its outermost tags.
std::string EncodeAmp(std::string_view rawString);

void LogFailure(std::string_view prefix, const std::exception& failure);

/// Reads the document's root element into a T. Throws XmlError, after logging it.
template <XmlReadable T>
T ParseXmlDoc(const pugi::xml_document& xmlDoc) {
    try {
        return T::FromXml(xmlDoc.document_element());
    } catch (const std::exception& failure) {
        LogFailure("Parse XmlDocument error:", failure);
        throw XmlError(failure.what());
    }
}

template <XmlReadable T>
T ParseXmlString(std::string_view xmlString) {
    const std::unique_ptr<pugi::xml_document> document = CreateDoc(xmlString);
    return ParseXmlDoc<T>(*document);
}

} // namespace XMLTools
} // namespace zuviva
