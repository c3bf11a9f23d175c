/*
 * Decodes a saved settings file into a list of keyed, typed values. `SOReader` holds the whole
 * file in memory and a position that each read moves forward, so reads must follow the file's
 * layout exactly. The parser takes the header, then one entry after another until the size the
 * header gave. Along the way it collects inline texts in a table, because later keys and text
 * values may refer back to them by index.
 */
#include "core/formerclient/SharedObject.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/storage/Files.h"

namespace zuviva::flash {

std::string SOValue::ToString() const {
    return "key:" + key + " type:" + std::to_string(type);
}

SOValue SharedObject::Get(std::string_view keyword) const {
    for (const SOValue& value : values)
        if (value.key == keyword)
            return value;
    // A missing key gives a value with an empty key and `TYPE_UNDEFINED`.
    return {};
}

SOReader::SOReader(const std::filesystem::path& filename) {
    auto bytes = engine::ReadFile(filename);
    if (!bytes)
        throw std::runtime_error("Cannot read " + filename.string());
    file_data = std::move(*bytes);
}

SOReader SOReader::FromBytes(std::string bytes) {
    SOReader reader;
    reader.file_data = std::move(bytes);
    return reader;
}

void SOReader::Need(std::size_t count) const {
    // Subtracting avoids the overflow that `pos + count` could have with a huge count, and testing
    // `pos` first keeps the subtraction from wrapping.
    if (pos > file_data.size() || file_data.size() - pos < count)
        throw std::out_of_range(
            fmt::format("A read of {} bytes at {} is past the end of {} bytes", count, pos, file_data.size()));
}

std::uint8_t SOReader::Read8() {
    Need(1);
    return static_cast<std::uint8_t>(file_data[pos++]);
}

std::uint16_t SOReader::Read16() {
    // The first byte is read in its own statement because C++ does not fix the order in which the
    // operands of `|` are evaluated. Bytes 0x01 0x02 give 0x0102, or 258.
    const auto high = Read8();
    return static_cast<std::uint16_t>((high << 8) | Read8());
}

std::uint32_t SOReader::Read32() {
    const std::uint32_t high = Read16();
    return (high << 16) | Read16();
}

double SOReader::ReadDouble() {
    const std::uint64_t high = Read32();
    return std::bit_cast<double>((high << 32) | Read32());
}

std::string SOReader::ReadString(std::size_t length) {
    Need(length);
    std::string text = file_data.substr(pos, length);
    pos += length;
    return text;
}

// The first three bytes carry seven bits each, and a set high bit says another byte follows. Bytes
// 0x81 0x00 give (1 << 7) | 0, or 128.
std::int32_t SOReader::ReadCompressedInt() {
    std::uint32_t value = 0;
    for (int count = 0; count < 3; ++count) {
        const std::uint8_t byte = Read8();
        value = (value << 7) | (byte & 0x7Fu);
        if ((byte & 0x80u) == 0)
            return static_cast<std::int32_t>(value);
    }
    // A fourth byte has no continuation flag and gives all eight bits, making 21 + 8 = 29.
    value = (value << 8) | Read8();
    // Bit 28 is the sign, copied into the three bits above it. Four 0xFF bytes give 0x1FFFFFFF,
    // which becomes 0xFFFFFFFF, or -1.
    if ((value & 0x10000000u) != 0)
        value |= 0xE0000000u;
    return static_cast<std::int32_t>(value);
}

namespace {

/// An inline text (low bit 1), added to the table, or a reference into it (low bit 0).
struct TextHeader {
    bool isInline = false;
    // A byte count for an inline text, but an index into the table for a reference.
    std::size_t length = 0;
};

TextHeader ReadTextHeader(SOReader& reader) {
    // Unsigned, so that the shift brings in zeros. A header of 7 is an inline text of 3 bytes; a
    // header of 4 refers to text 2.
    const auto header = static_cast<std::uint32_t>(reader.ReadCompressedInt());
    return {.isInline = (header & 1u) != 0, .length = header >> 1};
}

} // namespace

SharedObject SharedObjectParser::Parse(const std::filesystem::path& filename, std::optional<SharedObject> so) {
    SharedObject result = std::move(so).value_or(SharedObject{});
    std::error_code error;
    if (!std::filesystem::is_regular_file(filename, error)) {
        engine::LogInfo("SharedObject {} doesn't exist.", filename.string());
        return result;
    }
    // A file that exists but cannot be read throws std::runtime_error here.
    SOReader reader(filename);
    return Parse(reader, std::move(result));
}

SharedObject SharedObjectParser::Parse(SOReader& reader, SharedObject so) {
    SOHeader header;
    // The padding is not used, but reading it moves the position over the 16 header bytes to the
    // length of the name.
    header.padding1 = reader.Read16();
    header.file_size = reader.Read32();
    header.padding2 = reader.Read32();
    header.padding3 = reader.Read16();
    header.padding4 = reader.Read32();
    // The stored size does not count the two bytes before it or its own four, so a stored 100
    // stops parsing at position 106.
    reader.file_size = static_cast<std::size_t>(header.file_size) + 6;
    const std::string name = reader.ReadString(reader.Read16());
    const std::uint32_t objectType = reader.Read32();
    engine::LogInfo("Data size: {}", header.file_size);
    engine::LogInfo("SO name: {}", name);
    engine::LogInfo("SO type: {}", objectType);

    // Keys and text values share this table, so both must be added in file order. If the first
    // entry has an inline key and an inline text, they become texts 0 and 1.
    std::vector<std::string> strings;
    while (reader.pos < reader.file_size) {
        SOValue value;
        const TextHeader key = ReadTextHeader(reader);
        if (key.isInline) {
            value.key = reader.ReadString(key.length);
            strings.push_back(value.key);
        } else {
            // A bad key reference ends the parse, while a bad reference in a text value leaves
            // `string_val` none and parsing goes on.
            if (key.length >= strings.size())
                throw std::out_of_range(
                    fmt::format("A key refers to text {} of a table of {}", key.length, strings.size()));
            value.key = strings[key.length];
        }
        engine::LogInfo("{} (inline: {})", value.key, key.isInline ? "True" : "False");

        value.type = reader.Read8();
        switch (value.type) {
        case SOTypes::TYPE_NULL:
            engine::LogInfo("\tNULL");
            break;
        case SOTypes::TYPE_BOOL_FALSE:
            engine::LogInfo("\tFalse");
            break;
        case SOTypes::TYPE_BOOL_TRUE:
            value.bool_val = true;
            engine::LogInfo("\tTrue");
            break;
        case SOTypes::TYPE_INT:
            value.int_val = reader.ReadCompressedInt();
            engine::LogInfo("\t{}", value.int_val);
            break;
        case SOTypes::TYPE_DOUBLE:
            value.double_val = reader.ReadDouble();
            engine::LogInfo("\t{}", value.double_val);
            break;
        case SOTypes::TYPE_STRING: {
            const TextHeader text = ReadTextHeader(reader);
            if (text.isInline) {
                value.string_val = reader.ReadString(text.length);
                strings.push_back(*value.string_val);
                engine::LogInfo("\t{} ({})", *value.string_val, text.length);
            } else {
                engine::LogInfo("\tReference to string: {}", text.length);
                if (text.length < strings.size()) {
                    value.string_val = strings[text.length];
                    engine::LogInfo("\t{}", *value.string_val);
                }
            }
            break;
        }
        default:
            engine::LogInfo("Type not implemented yet: {}", value.type);
            // The length of an unknown type's data is not known, so this skips to the next zero
            // byte, which is then taken as the entry's end. `file_size` comes from the file and
            // may exceed the real data, hence the second bound.
            while (reader.pos < reader.file_size && reader.pos < reader.file_data.size() &&
                   reader.file_data[reader.pos] != '\0')
                ++reader.pos;
            break;
        }
        so.values.push_back(std::move(value));
        // One byte closes each entry and must be consumed, or the next key would start on it. If
        // the data ends before the stated size, this read throws.
        if (reader.pos < reader.file_size)
            reader.Read8();
    }
    return so;
}

} // namespace zuviva::flash
