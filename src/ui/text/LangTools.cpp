/*
 * Scans UTF-8 text for right-to-left characters and turns the order of its lines around, leaving
 * the characters within a line in place.
 */
#include "ui/text/LangTools.h"

#include "common/text/Utf8.h"

#include <ranges>
#include <vector>

namespace zuviva::LangTools {
namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is not scanned again. `from`
    // must not be empty: it would match at every position and the loop would never end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

bool IsRTLChar(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
           (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

bool IsRTLString(std::string_view value) {
    if (value.empty())
        return false;
    for (char32_t c : Utf8::Decode(value))
        if (IsRTLChar(c))
            return true;
    return false;
}

std::string ReverseLines(std::string_view text) {
    std::string joined(text);
    ReplaceAll(joined, " \n ", "\n");
    ReplaceAll(joined, " \n", "\n");
    ReplaceAll(joined, "\n ", "\n");
    // These views point into `joined`, which must stay unchanged until `reversed` is built. "a \n
    // b" has become "a\nb" by now and comes out as "b\na".
    std::vector<std::string_view> lines;
    for (auto line : std::views::split(std::string_view(joined), '\n'))
        lines.emplace_back(line.begin(), line.end());
    std::string reversed;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line != lines.rbegin())
            reversed += '\n';
        reversed += *line;
    }
    return reversed;
}

} // namespace zuviva::LangTools
