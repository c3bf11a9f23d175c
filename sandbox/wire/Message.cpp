/*
 * Turns messages into the sandbox's wire text and back. Encode puts the code in front of the
 * items, which Write nests in braces; Decode splits off two characters as the code and lets Read
 * rebuild the nested blocks. Lookups on the result never fail: a missing position gives a shared
 * empty text, so chained indexing ends in an empty text or a fallback number.
 */
#include "sandbox/wire/Message.h"

#include <charconv>
#include <stdexcept>

namespace sandbox {
namespace {

const Item& EmptyItem() {
    static const Item empty;
    return empty;
}

void Write(const std::vector<Item>& items, std::string& out) {
    out += '{';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ',';
        if (items[i].IsBlock()) {
            Write(items[i].Items(), out);
            continue;
        }
        // Texts have no escape form, so a delimiter inside one is dropped: "a,b" goes out as "ab"
        // and cannot split into two items.
        for (char c : items[i].Text())
            if (c != '{' && c != '}' && c != ',')
                out += c;
    }
    out += '}';
}

constexpr int MaxDepth = 64;

/// Fills `block` from `text` starting at `position` and returns where it stopped.
std::size_t Read(std::string_view text, std::size_t position, std::vector<Item>& block, int depth) {
    if (depth > MaxDepth)
        throw std::runtime_error("message nested too deeply");
    std::size_t start = position;
    bool afterBlock = false;
    while (start < text.size()) {
        const std::size_t found = text.find_first_of("{},", start);
        // Text after the last delimiter is discarded, so an unclosed "{a,b" yields just "a".
        if (found == std::string_view::npos)
            return text.size();
        const std::string_view pending = text.substr(start, found - start);
        if (text[found] == '{') {
            Item nested = Item::Block();
            start = Read(text, found + 1, std::get<1>(nested.value), depth + 1);
            block.push_back(std::move(nested));
            afterBlock = true;
            continue;
        }
        // The comma or brace that follows a nested block ends that block and adds no item.
        // Elsewhere an empty stretch counts, so "{}" holds one empty text and "{a,}" holds two
        // items.
        if (!afterBlock)
            block.emplace_back(std::string(pending));
        if (text[found] == '}')
            return found + 1;
        afterBlock = false;
        start = found + 1;
    }
    return start;
}

} // namespace

const std::string& Item::Text() const {
    static const std::string none;
    return IsBlock() ? none : std::get<0>(value);
}

const std::vector<Item>& Item::Items() const {
    static const std::vector<Item> none;
    return IsBlock() ? std::get<1>(value) : none;
}

const Item& Item::operator[](std::size_t index) const {
    const auto& items = Items();
    return index < items.size() ? items[index] : EmptyItem();
}

std::int64_t Item::Number(std::int64_t fallback) const {
    const std::string& text = Text();
    std::int64_t number = 0;
    // The whole text must be a number that fits: "12" gives 12, while "12a", "+5", an overflow or
    // a block gives the fallback.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty() ? number : fallback;
}

const Item& Message::operator[](std::size_t index) const {
    return index < items.size() ? items[index] : EmptyItem();
}

std::string Encode(const Message& message) {
    std::string text = message.code;
    if (!message.items.empty())
        Write(message.items, text);
    return text;
}

Message Decode(std::string_view text) {
    if (text.size() < 2)
        throw std::runtime_error("a message needs a two-character code");
    Message message{std::string(text.substr(0, 2)), {}};
    const std::string_view rest = text.substr(2);
    if (rest.empty())
        return message;
    std::vector<Item> root;
    Read(rest, 0, root, 0);
    // Anything after the first block in the root is ignored.
    if (root.empty() || !root.front().IsBlock())
        throw std::runtime_error("the items of a message must form a block");
    message.items = std::get<1>(std::move(root.front().value));
    return message;
}

std::string Frame(std::string_view text) {
    if (text.size() > 0xFFFF)
        throw std::length_error("a frame holds at most 65535 bytes");
    std::string frame;
    // High byte first: 300 bytes give 0x01 0x2C. The limit above keeps the length within these two
    // bytes.
    frame += static_cast<char>(text.size() >> 8);
    frame += static_cast<char>(text.size() & 0xFF);
    frame += text;
    return frame;
}

} // namespace sandbox
