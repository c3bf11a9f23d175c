#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sandbox {

/// One item of a server message: a text, or a block of further items.
struct Item {
    std::variant<std::string, std::vector<Item>> value;

    Item() = default;
    Item(std::string text) : value(std::move(text)) {}
    Item(const char* text) : value(std::string(text)) {}
    Item(std::int64_t number) : value(std::to_string(number)) {}
    Item(int number) : value(std::to_string(number)) {}
    static Item Block(std::vector<Item> items = {}) {
        Item item;
        item.value = std::move(items);
        return item;
    }

    bool IsBlock() const { return value.index() == 1; }
    /// Empty for a block.
    const std::string& Text() const;
    /// Empty for a text.
    const std::vector<Item>& Items() const;
    /// The item at a position, or an empty text when there is none.
    const Item& operator[](std::size_t index) const;
    std::int64_t Number(std::int64_t fallback = 0) const;

    bool operator==(const Item&) const = default;
};

/// A message as the sandbox reads and writes it: a two-character code and its items.
struct Message {
    std::string code;
    std::vector<Item> items;

    const Item& operator[](std::size_t index) const;
    bool operator==(const Message&) const = default;
};

/// The text of a message: the code, then the items as one block when there are any. Delimiters are left out of texts.
std::string Encode(const Message& message);
/// Reads the text of one frame in the same tolerant way as the client; throws `std::runtime_error` when it is no
/// message.
Message Decode(std::string_view text);

/// A two-byte big-endian length in front of the text.
std::string Frame(std::string_view text);

} // namespace sandbox
