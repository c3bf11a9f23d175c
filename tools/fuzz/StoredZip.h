#pragma once

#include "engine/assets/Bundle.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <zlib.h>

namespace zuviva::fuzz {

inline void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

/// A zip that stores the files as they are, so that the fuzzer reaches the readers of what is inside.
inline std::string StoredZip(std::span<const std::pair<const char*, std::string_view>> files) {
    std::string zip, directory;
    for (const auto& [name, data] : files) {
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
        const auto size = static_cast<std::uint32_t>(data.size());
        const auto nameSize = static_cast<std::uint32_t>(std::string_view(name).size());
        const auto offset = static_cast<std::uint32_t>(zip.size());
        Put(zip, 0x04034b50, 4);
        Put(zip, 20, 2), Put(zip, 0, 2), Put(zip, 0, 2), Put(zip, 0, 2), Put(zip, 0, 2);
        Put(zip, crc, 4), Put(zip, size, 4), Put(zip, size, 4), Put(zip, nameSize, 2), Put(zip, 0, 2);
        zip += name;
        zip += data;
        Put(directory, 0x02014b50, 4);
        Put(directory, 20, 2), Put(directory, 20, 2), Put(directory, 0, 2), Put(directory, 0, 2);
        Put(directory, 0, 2), Put(directory, 0, 2);
        Put(directory, crc, 4), Put(directory, size, 4), Put(directory, size, 4), Put(directory, nameSize, 2);
        Put(directory, 0, 2), Put(directory, 0, 2), Put(directory, 0, 2), Put(directory, 0, 2), Put(directory, 0, 4);
        Put(directory, offset, 4);
        directory += name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
    zip += directory;
    Put(zip, 0x06054b50, 4);
    Put(zip, 0, 2), Put(zip, 0, 2), Put(zip, static_cast<std::uint32_t>(files.size()), 2);
    Put(zip, static_cast<std::uint32_t>(files.size()), 2);
    Put(zip, static_cast<std::uint32_t>(directory.size()), 4), Put(zip, directoryOffset, 4), Put(zip, 0, 2);
    return zip;
}

/// The next part of `rest` up to a NUL, which it takes off.
inline std::string_view NextPart(std::string_view& rest) {
    const auto end = rest.find('\0');
    const auto part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

/// The zip of a fuzz input that is not empty. After an odd first byte the rest is the files of a well-formed zip,
/// named in order by `names`: each but the last ends at a NUL, and the last takes all that is left, so that a
/// picture or a sound there keeps its NULs. After an even first byte the rest is the zip itself.
inline std::string ZipOfInput(const std::uint8_t* data, std::size_t size, std::initializer_list<const char*> names) {
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) == 0)
        return std::string(rest);
    std::vector<std::pair<const char*, std::string_view>> files;
    for (const char* name : names)
        files.emplace_back(name, files.size() + 1 == names.size() ? std::exchange(rest, {}) : NextPart(rest));
    return StoredZip(files);
}

/// Small limits, so that the fuzzer spends its time on what is inside rather than on large files.
inline constexpr engine::Bundle::Limits SmallBundles{.maxFiles = 64, .maxFileSize = 1 << 20, .maxTotalSize = 4 << 20};

} // namespace zuviva::fuzz
