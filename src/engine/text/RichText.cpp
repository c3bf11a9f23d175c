/*
 * Turns tagged UTF-8 text into a flat list of characters with one format for each, and offers the
 * UTF-8 conversions that go with it. The parser walks from one angle bracket to the next: a tag it
 * understands changes the bold count or a stack, or adds a line break or sprite, and everything
 * else is appended with the format then in force. Characters and formats are pushed in pairs, so
 * an index into one is valid in the other. Literal text takes the same decoding but gets default
 * formats.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include <utf8proc.h>

namespace engine {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::string_view Unquote(std::string_view text) {
    text = Trim(text);
    // Only a matching pair is removed. A lone quote stays, and the size check keeps a single quote
    // character from counting as both ends.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        return text.substr(1, text.size() - 2);
    return text;
}

std::optional<float> ReadNumber(std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed, so "12px" is refused. from_chars also reads "inf" and
    // "nan", which the last test turns away.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ReadInteger(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<glm::vec4> ReadColour(std::string_view text) {
    static const std::array<std::pair<std::string_view, glm::vec4>, 9> names{{
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},
        {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
    }};
    text = Unquote(text);
    for (const auto& [name, colour] : names)
        if (text == name)
            return colour;
    if (text.empty() || text.front() != '#')
        return std::nullopt;
    text.remove_prefix(1);
    // Three or four digits give one per channel, six or eight give two; without an alpha digit the
    // alpha stays 1.
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8)
        return std::nullopt;
    bool shortForm = text.size() <= 4;
    std::size_t digits = shortForm ? 1 : 2;
    glm::vec4 colour{1, 1, 1, 1};
    for (std::size_t channel = 0; channel * digits < text.size(); ++channel) {
        unsigned value = 0;
        auto part = text.substr(channel * digits, digits);
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value, 16);
        if (error != std::errc{} || end != part.data() + part.size())
            return std::nullopt;
        // A short digit is doubled as in CSS: 8 becomes 0x88, since 8 * 17 = 136, and f becomes
        // 255.
        colour[static_cast<int>(channel)] = static_cast<float>(shortForm ? value * 17 : value) / 255.0f;
    }
    return colour;
}

/// The value after `name=` among a tag's attributes, quotes removed.
std::optional<std::string_view> Attribute(std::string_view attributes, std::string_view name) {
    std::size_t at = 0;
    while ((at = attributes.find(name, at)) != std::string_view::npos) {
        // The name must begin a word and be followed directly by an equals sign, so that looking
        // for "name" does not stop inside "rename=x". Otherwise the search goes on behind the
        // match.
        bool startsWord = at == 0 || attributes[at - 1] == ' ';
        std::size_t equals = at + name.size();
        if (startsWord && equals < attributes.size() && attributes[equals] == '=') {
            auto rest = attributes.substr(equals + 1);
            std::size_t end;
            // A quoted value may contain spaces and ends behind its closing quote; if that is
            // missing, the rest of the tag is taken. An unquoted value ends at the first space.
            if (!rest.empty() && (rest.front() == '"' || rest.front() == '\''))
                end =
                    rest.find(rest.front(), 1) == std::string_view::npos ? rest.size() : rest.find(rest.front(), 1) + 1;
            else
                end = std::min(rest.find(' '), rest.size());
            return Unquote(rest.substr(0, end));
        }
        at = equals;
    }
    return std::nullopt;
}

/// The tags' stacks, kept between parses for their room: a text is parsed without allocating once they have grown.
struct TagStacks {
    std::vector<std::pair<float, bool>> sizes;
    std::vector<glm::vec4> colours;
};

TagStacks& KeptStacks() {
    // One set per thread, so threads can parse at the same time without sharing stacks.
    thread_local TagStacks stacks;
    return stacks;
}

/// Appends the characters of UTF-8 text, each one its own; bytes that are not UTF-8 become U+FFFD.
template <typename Each>
void Decode(std::string_view text, Each&& each) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t character = 0;
        utf8proc_ssize_t length = utf8proc_iterate(bytes, left, &character);
        // An unreadable byte is stepped over alone, so each bad byte gives one replacement
        // character and the loop still moves forward.
        if (length <= 0) {
            each(U'\uFFFD');
            length = 1;
        } else {
            each(static_cast<char32_t>(character));
        }
        bytes += length;
        left -= length;
    }
}

class Parser {
public:
    // Clearing keeps the capacity of the result and the stacks, and it also drops tags left open
    // by the text parsed before.
    Parser(std::string_view text, RichText& result, TagStacks& stacks)
        : _text(text), _result(result), _sizes(stacks.sizes), _colours(stacks.colours) {
        _result.characters.clear();
        _result.formats.clear();
        _result.sprites.clear();
        _sizes.clear();
        _colours.clear();
    }

    void Run() {
        std::size_t at = 0;
        while (at < _text.size()) {
            if (_text[at] == '<') {
                std::size_t close = _text.find('>', at + 1);
                // In "a < b <b>c" the first bracket finds the later ">" and offers " b <b" as a
                // tag. Apply refuses it because of the leading space, the piece "< b " is appended
                // as text, and the next round starts at the real tag.
                if (close != std::string_view::npos && Apply(_text.substr(at + 1, close - at - 1))) {
                    at = close + 1;
                    continue;
                }
            }
            // The search starts one further on, so a bracket that opened no tag is appended as
            // text and is not looked at again. Cutting there cannot split a character, since no
            // byte of a longer UTF-8 sequence equals "<".
            std::size_t next = _text.find('<', at + 1);
            Append(_text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
            at = next == std::string_view::npos ? _text.size() : next;
        }
    }

private:
    RichText::Format Current() const {
        RichText::Format format;
        // Bold is a count so that nested bold tags need as many closing ones. For size and colour
        // only the innermost tag matters; a 50% inside another 50% is still half of the style's
        // size, not a quarter.
        format.bold = _bold > 0;
        if (!_sizes.empty()) {
            format.size = _sizes.back().first;
            format.sizeIsFraction = _sizes.back().second;
        }
        if (!_colours.empty())
            format.colour = _colours.back();
        return format;
    }

    void Append(std::string_view piece) {
        // One format serves the whole piece, because no recognised tag lies inside it.
        const auto format = Current();
        Decode(piece, [this, &format](char32_t character) {
            _result.characters.push_back(character);
            _result.formats.push_back(format);
        });
    }

    bool Apply(std::string_view tag) {
        // "a < b" is a comparison, not a tag.
        if (tag.empty() || tag.front() == ' ')
            return false;
        tag = Trim(tag);
        if (tag == "b")
            return ++_bold, true;
        // A closing tag without an opening one is swallowed and changes nothing; the count does
        // not go below zero.
        if (tag == "/b")
            return _bold = std::max(0, _bold - 1), true;
        if (tag == "/size")
            return Pop(_sizes), true;
        if (tag == "/color")
            return Pop(_colours), true;
        if (tag == "br" || tag == "br/") {
            _result.characters.push_back(U'\n');
            _result.formats.push_back(Current());
            return true;
        }
        if (tag.starts_with("size=")) {
            auto value = Unquote(tag.substr(5));
            // The percent sign is cut off before the number is read, so "150%" is kept as the
            // fraction 1.5. Zero and negative sizes are refused, and the tag then remains visible
            // as text.
            bool fraction = value.ends_with('%');
            auto number = ReadNumber(fraction ? value.substr(0, value.size() - 1) : value);
            if (!number || *number <= 0)
                return false;
            _sizes.emplace_back(fraction ? *number / 100 : *number, fraction);
            return true;
        }
        if (tag.starts_with("color=")) {
            auto colour = ReadColour(tag.substr(6));
            if (!colour)
                return false;
            _colours.push_back(*colour);
            return true;
        }
        if (tag == "sprite" || tag.starts_with("sprite=") || tag.starts_with("sprite "))
            return Sprite(tag.substr(6));
        return false;
    }

    bool Sprite(std::string_view attributes) {
        RichText::Sprite sprite;
        attributes = Trim(attributes);
        if (attributes.starts_with('=')) {
            auto rest = attributes.substr(1);
            // A missing closing quote makes find return npos, which becomes 0 after adding 1; an
            // empty value ends at 0 too. Both refuse the tag.
            std::size_t end = rest.starts_with('"') ? rest.find('"', 1) + 1 : std::min(rest.find(' '), rest.size());
            if (end == 0)
                return false;
            auto value = Unquote(rest.substr(0, end));
            // A whole number after the equals sign is an index, anything else the atlas:
            // "sprite=3" sets index 3, "sprite=icons index=3" sets both.
            if (auto index = ReadInteger(value))
                sprite.index = *index;
            else
                sprite.atlas = std::string(value);
            attributes = rest.substr(end);
        }
        if (auto name = Attribute(attributes, "name"))
            sprite.name = std::string(*name);
        if (auto index = Attribute(attributes, "index")) {
            auto number = ReadInteger(*index);
            if (!number)
                return false;
            sprite.index = *number;
        }
        // Refused before anything is pushed, so a failed tag leaves no half-made sprite behind.
        if (sprite.name.empty() && sprite.index < 0)
            return false;
        auto format = Current();
        // The index is taken before the push, so it names the sprite about to be added.
        format.sprite = static_cast<int>(_result.sprites.size());
        _result.sprites.push_back(std::move(sprite));
        _result.characters.push_back(RichText::SpriteCharacter);
        _result.formats.push_back(format);
        return true;
    }

    template <typename T>
    static void Pop(std::vector<T>& stack) {
        if (!stack.empty())
            stack.pop_back();
    }

    std::string_view _text;
    RichText& _result;
    int _bold = 0;
    std::vector<std::pair<float, bool>>& _sizes;
    std::vector<glm::vec4>& _colours;
};

} // namespace

RichText RichText::Parse(std::string_view text) {
    RichText result;
    Parse(text, result);
    return result;
}

void RichText::Parse(std::string_view text, RichText& into) {
    // A parse that runs while another is under way on this thread cannot happen: parsing calls nothing back.
    Parser(text, into, KeptStacks()).Run();
}

RichText RichText::Literal(std::string_view text) {
    RichText result;
    Literal(text, result);
    return result;
}

void RichText::Literal(std::string_view text, RichText& into) {
    into.characters.clear();
    into.sprites.clear();
    Decode(text, [&into](char32_t character) { into.characters.push_back(character); });
    // Formats are filled after decoding, since only then is the number of characters known.
    into.formats.assign(into.characters.size(), Format{});
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    // An upper bound: every character uses up at least one byte.
    characters.reserve(text.size());
    Decode(text, [&characters](char32_t character) { characters.push_back(character); });
    return characters;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string bytes;
    // Only a starting size; a character outside ASCII takes two to four bytes and lets the string
    // grow.
    bytes.reserve(text.size());
    for (char32_t character : text) {
        utf8proc_uint8_t buffer[4];
        auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), buffer);
        bytes.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
    }
    return bytes;
}

bool HasRightToLeft(std::string_view text) {
    return std::ranges::any_of(DecodeUtf8(text), [](char32_t character) {
        auto bidi = utf8proc_get_property(static_cast<utf8proc_int32_t>(character))->bidi_class;
        // Both classes are needed: Hebrew letters belong to R, Arabic ones to AL. Arabic digits
        // belong to neither, so a text of digits alone is not right-to-left.
        return bidi == UTF8PROC_BIDI_CLASS_R || bidi == UTF8PROC_BIDI_CLASS_AL;
    });
}

} // namespace engine
