#include "engine/content/ContentSource.h"

#include "engine/storage/Files.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>
#include <zip.h>

namespace engine {

std::filesystem::path ProgramContentFolder() {
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : program.parent_path()) / "content";
}

bool IsSafeContentPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find('/', start);
        auto part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> FolderSource::Read(std::string_view path) const {
    if (!IsSafeContentPath(path))
        return std::nullopt;
    try {
        return ReadFile(_root / path);
    } catch (const FileError& error) {
        throw ContentError(error.what());
    }
}

std::vector<std::string> FolderSource::List() const {
    std::vector<std::string> files;
    std::error_code error;
    if (!std::filesystem::is_directory(_root, error))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_root, error))
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), _root).generic_string());
    std::ranges::sort(files);
    return files;
}

std::shared_ptr<ZipSource> ZipSource::Open(std::string_view bytes, std::string label, const Limits& limits) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        std::string reason = zip_error_strerror(&error);
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        throw ContentError(fmt::format("{}: not a readable bundle: {}", label, reason));
    }
    zip_error_fini(&error);
    std::unique_ptr<zip_t, int (*)(zip_t*)> closer(archive, zip_close);

    auto fail = [&](std::string_view reason) { throw ContentError(fmt::format("{}: {}", label, reason)); };
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries)
        fail(fmt::format("holds more than {} files", limits.maxEntries));

    auto bundle = std::make_shared<ZipSource>();
    bundle->_label = std::move(label);
    std::uint64_t total = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            fail("has an unreadable entry");
        std::string name = stat.name;
        if (!name.empty() && name.back() == '/')
            continue;
        if (!IsSafeContentPath(name))
            fail(fmt::format("names an unsafe path '{}'", name));
        // The declared size can lie, so the reading below stops at the limit too.
        if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limits.maxEntryBytes)
            fail(fmt::format("{} is larger than {} bytes", name, limits.maxEntryBytes));
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
            zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0), zip_fclose);
        if (!file)
            fail(fmt::format("{} cannot be opened", name));
        std::string data;
        char buffer[16384];
        while (true) {
            const zip_int64_t read = zip_fread(file.get(), buffer, sizeof buffer);
            if (read < 0)
                fail(fmt::format("{} is damaged", name));
            if (read == 0)
                break;
            data.append(buffer, static_cast<std::size_t>(read));
            total += static_cast<std::uint64_t>(read);
            if (data.size() > limits.maxEntryBytes)
                fail(fmt::format("{} is larger than {} bytes", name, limits.maxEntryBytes));
            if (total > limits.maxTotalBytes)
                fail(fmt::format("unpacks to more than {} bytes", limits.maxTotalBytes));
        }
        bundle->_files.insert_or_assign(std::move(name), std::move(data));
    }
    return bundle;
}

std::optional<std::string> ZipSource::Read(std::string_view path) const {
    auto found = _files.find(path);
    if (found == _files.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> ZipSource::List() const {
    std::vector<std::string> files;
    for (const auto& [name, data] : _files)
        files.push_back(name);
    return files;
}

} // namespace engine
