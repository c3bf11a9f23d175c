#include "app/ContentCheck.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/json/Json.h"

namespace zuviva {
namespace {

std::runtime_error Unreadable(const std::filesystem::path& file, const std::string& reason) {
    return std::runtime_error(fmt::format("The content file {} cannot be read: {}", file.string(), reason));
}

/// The first bytes that each kind of binary content starts with; a file of that kind without them is damaged.
struct Signature {
    std::string_view extension;
    std::string_view kind;
    std::vector<std::string_view> starts;
};

const std::vector<Signature>& Signatures() {
    using namespace std::string_view_literals;
    static const std::vector<Signature> signatures{
        {".png", "picture", {"\x89PNG\r\n\x1a\n"sv}},
        {".wav", "sound", {"RIFF"sv}},
        {".ttf", "font", {"\x00\x01\x00\x00"sv, "true"sv, "OTTO"sv, "ttcf"sv}},
        {".otf", "font", {"OTTO"sv, "\x00\x01\x00\x00"sv}},
    };
    return signatures;
}

void CheckXml(const std::filesystem::path& file, const std::string& text) {
    pugi::xml_document document;
    const auto parsed = document.load_buffer(text.data(), text.size());
    if (parsed)
        return;
    const auto offset = std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0)), text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
    throw Unreadable(file, fmt::format("{} on line {}", parsed.description(), line));
}

void CheckFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw Unreadable(file, std::error_code(errno, std::generic_category()).message());
    const auto extension = file.extension().string();
    if (extension == ".xml" || extension == ".json") {
        const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        if (stream.bad())
            throw Unreadable(file, "the read failed");
        if (extension == ".xml")
            CheckXml(file, text);
        else if (!engine::Json::TryParse(text))
            throw Unreadable(file, "it is not JSON");
        return;
    }
    // Pictures, sounds and fonts are only read far enough to see that they are what their name says.
    for (const auto& signature : Signatures()) {
        if (signature.extension != extension)
            continue;
        std::string head(8, '\0');
        stream.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<std::size_t>(stream.gcount()));
        if (std::ranges::none_of(signature.starts, [&](std::string_view start) { return head.starts_with(start); }))
            throw Unreadable(file, fmt::format("it is not a {}", signature.kind));
    }
}

} // namespace

void CheckContent(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw std::runtime_error(fmt::format("The content folder {} is missing", folder.string()));
    std::vector<std::filesystem::path> files;
    std::filesystem::recursive_directory_iterator walk(folder, error);
    for (; !error && walk != std::filesystem::recursive_directory_iterator(); walk.increment(error)) {
        // A link that leads nowhere is no folder: it is kept, so that opening it names it.
        std::error_code kind;
        if (!walk->is_directory(kind))
            files.push_back(walk->path());
    }
    if (error)
        throw std::runtime_error(
            fmt::format("The content folder {} cannot be read: {}", folder.string(), error.message()));
    std::ranges::sort(files);
    // The files are read on a few threads, every one taking each n-th file, since the start waits for them; the
    // failure named is the one of the first damaged file all the same.
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    struct Failure {
        std::size_t index = SIZE_MAX;
        std::exception_ptr error;
    };
    std::vector<Failure> failures(workers);
    {
        std::vector<std::jthread> threads;
        for (std::size_t worker = 0; worker < workers; ++worker)
            threads.emplace_back([&files, &failures, worker, workers] {
                for (std::size_t index = worker; index < files.size(); index += workers) {
                    try {
                        CheckFile(files[index]);
                    } catch (...) {
                        failures[worker] = {index, std::current_exception()};
                        return;
                    }
                }
            });
    }
    const auto first = std::ranges::min_element(failures, {}, &Failure::index);
    if (first->error)
        std::rethrow_exception(first->error);
}

} // namespace zuviva
