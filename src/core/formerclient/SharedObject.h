#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The saved settings of the former client: files of named, typed values in its local store.
namespace zuviva::flash {

/// The value type markers.
namespace SOTypes {
inline constexpr std::uint8_t TYPE_UNDEFINED = 0;
inline constexpr std::uint8_t TYPE_NULL = 1;
inline constexpr std::uint8_t TYPE_BOOL_FALSE = 2;
inline constexpr std::uint8_t TYPE_BOOL_TRUE = 3;
inline constexpr std::uint8_t TYPE_INT = 4;
inline constexpr std::uint8_t TYPE_DOUBLE = 5;
inline constexpr std::uint8_t TYPE_STRING = 6;
} // namespace SOTypes

/// One named value. The fields of other types stay zero or none.
struct SOValue {
    std::string key;
    std::uint8_t type = SOTypes::TYPE_UNDEFINED;
    std::optional<std::string> string_val;
    bool bool_val = false;
    std::int32_t int_val = 0;
    double double_val = 0;

    /// "key:" + key + " type:" + type number.
    std::string ToString() const;
    bool operator==(const SOValue&) const = default;
};

/// The values of one file, in file order.
struct SharedObject {
    std::vector<SOValue> values;

    /// The first value of that key, or an empty value.
    SOValue Get(std::string_view keyword) const;
};

/// The fixed header fields, in file order.
struct SOHeader {
    std::uint16_t padding1 = 0;
    std::uint32_t file_size = 0;
    std::uint32_t padding2 = 0;
    std::uint16_t padding3 = 0;
    std::uint32_t padding4 = 0;
};

/// Reads big-endian numbers from a file's bytes. A read past the data throws std::out_of_range.
class SOReader {
public:
    /// Throws std::runtime_error when the file cannot be read.
    explicit SOReader(const std::filesystem::path& filename);
    /// Over bytes already at hand.
    static SOReader FromBytes(std::string bytes);

    std::uint8_t Read8();
    std::uint16_t Read16();
    std::uint32_t Read32();
    double ReadDouble();
    /// The next `length` bytes as text.
    std::string ReadString(std::size_t length);
    /// A variable-length integer of one to four bytes (29 bits); only a four-byte one can be negative.
    std::int32_t ReadCompressedInt();

    std::string file_data;
    /// Where parsing stops; 0 until the header is read.
    std::size_t file_size = 0;
    std::size_t pos = 0;

private:
    SOReader() = default;
    void Need(std::size_t count) const;
};

class SharedObjectParser {
public:
    /// Parses the file into `so`, or into a new object when none is given. A missing file leaves it as it is.
    /// Throws std::out_of_range for a truncated or inconsistent file.
    static SharedObject Parse(const std::filesystem::path& filename, std::optional<SharedObject> so = {});
    /// The same over the reader's bytes.
    static SharedObject Parse(SOReader& reader, SharedObject so = {});
};

} // namespace zuviva::flash
