#include "engine/render/Atlas.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>

#include <pugixml.hpp>

#include "engine/log/Log.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

/// As many as the sheet builder's margins allow.
constexpr int kSheetMipmapLevels = 2;

template <int N>
glm::vec<N, float> Numbers(const pugi::xml_node& node, const char* name, const std::string& file,
                           glm::vec<N, float> fallback) {
    auto attribute = node.attribute(name);
    if (!attribute)
        return fallback;
    std::istringstream text(attribute.value());
    glm::vec<N, float> result;
    for (int i = 0; i < N; ++i)
        text >> result[i];
    std::string rest;
    if (text.fail() || (text >> rest))
        throw AtlasError(fmt::format("{}: sprite {} has a bad {} \"{}\"", file, node.attribute("key").value(), name,
                                     attribute.value()));
    return result;
}

/// A colour written as #rrggbbaa.
std::optional<glm::vec4> ParseColour(std::string_view text) {
    if (text.size() != 9 || text.front() != '#')
        return std::nullopt;
    glm::vec4 colour{0};
    for (int channel = 0; channel < 4; ++channel) {
        unsigned value = 0;
        const char* from = text.data() + 1 + channel * 2;
        const auto [end, error] = std::from_chars(from, from + 2, value, 16);
        if (error != std::errc{} || end != from + 2)
            return std::nullopt;
        colour[channel] = static_cast<float>(value) / 255.0F;
    }
    return colour;
}

/// A page's width and height from its file's header, read without decoding it. Throws `ImageError` when the file
/// cannot be read or begins as no PNG.
glm::ivec2 PageSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ImageError(fmt::format("no picture at {}", file.string()));
    // The signature, then the header chunk's length and name, then its width and height, big-endian.
    static constexpr std::string_view SIGNATURE{"\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16};
    std::array<char, 24> head{};
    if (!in.read(head.data(), head.size()) || std::string_view(head.data(), 16) != SIGNATURE)
        throw ImageError(fmt::format("{} is no PNG picture", file.string()));
    const auto number = [&head](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<std::uint8_t>(head[at + i]);
        return static_cast<int>(std::min<std::uint32_t>(value, 1U << 16));
    };
    return {number(16), number(20)};
}

/// A page made on the card when first drawn, from what was decoded ahead or else straight from its file a band at a
/// time, so that it never lies whole in memory beside the card's copy; with smaller copies, without the sizes larger
/// than the largest drawing samples, and a sheet with only its sprites drawn larger cut out at their full size. What
/// was decoded ahead is let go once used; a page made without its full size keeps that in memory until `drawnSmall`
/// is let go of, and then reads it from its file when it is needed.
std::shared_ptr<Texture> Lazy(const std::filesystem::path& file, int mipmapLevels, std::vector<glm::ivec4> sprites,
                              std::shared_ptr<Atlas::Decoded> ahead = nullptr,
                              std::shared_ptr<std::vector<std::weak_ptr<Atlas::Decoded>>> drawnSmall = nullptr) {
    const auto size = ahead ? ahead->picture.Size() : PageSize(file);
    // What was decoded ahead and drawn without its full size waits for a larger drawing later in the frame.
    const auto drawnWithoutFullSize = [ahead, drawnSmall] {
        if (drawnSmall)
            drawnSmall->push_back(ahead);
        else
            *ahead = {};
    };
    // The page's file as a PNG handed to `make`, its errors naming the file.
    const auto fromFile = [file](const auto& make) {
        std::optional<std::string> bytes;
        try {
            bytes = ReadFile(file);
        } catch (const FileError& error) {
            throw ImageError(error.what());
        }
        if (!bytes)
            throw ImageError(fmt::format("no picture at {}", file.string()));
        try {
            const std::span png(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
            auto texture = make(png);
            bytes.reset();
            ReleaseFreedMemory();
            return texture;
        } catch (const ImageError& error) {
            throw ImageError(fmt::format("{}: {}", file.string(), error.what()));
        }
    };
    auto make = [drawnWithoutFullSize, fromFile, mipmapLevels, ahead](int skip) {
        if (ahead && !ahead->picture.Empty()) {
            skip = std::clamp(skip, 0, static_cast<int>(ahead->mipmaps.size()));
            if (skip == 0) {
                const Atlas::Decoded decoded = std::exchange(*ahead, {});
                return Texture::FromImage(decoded.picture, decoded.mipmaps);
            }
            const auto at = static_cast<std::size_t>(skip);
            auto reduced = Texture::FromImage(ahead->mipmaps[at - 1], std::span(ahead->mipmaps).subspan(at));
            drawnWithoutFullSize();
            return reduced;
        }
        return fromFile(
            [&](std::span<const std::uint8_t> png) { return Texture::FromPngBands(png, mipmapLevels, skip); });
    };
    if (mipmapLevels == 0)
        return Texture::DeferredWithMipmaps(size, mipmapLevels, std::move(make));
    auto makeSheet = [drawnWithoutFullSize, fromFile, mipmapLevels, ahead](const SheetLayout& layout) {
        if (ahead && !ahead->picture.Empty()) {
            std::vector<Image> cutOuts;
            for (const auto& cut : layout.cutOuts)
                cutOuts.push_back(ahead->picture.Cut(cut.source));
            auto sheet = Texture::FromSheet(ahead->mipmaps, cutOuts, layout);
            drawnWithoutFullSize();
            return sheet;
        }
        return fromFile(
            [&](std::span<const std::uint8_t> png) { return Texture::SheetFromPngBands(png, mipmapLevels, layout); });
    };
    auto read = [fromFile, ahead](std::span<const glm::ivec4> rects) {
        if (ahead && !ahead->picture.Empty()) {
            std::vector<Image> cutOuts;
            for (const auto& rect : rects)
                cutOuts.push_back(ahead->picture.Cut(rect));
            return cutOuts;
        }
        return fromFile([&](std::span<const std::uint8_t> png) { return Texture::CutOutsFromPng(png, rects); });
    };
    return Texture::DeferredSheet(size, mipmapLevels, std::move(sprites), std::move(make), std::move(makeSheet),
                                  std::move(read));
}

} // namespace

Sprite Sprite::OfTexture(std::shared_ptr<Texture> texture, bool flipped) {
    Sprite sprite;
    sprite.size = texture->Size();
    sprite.texture = std::move(texture);
    // Pictures are stored from their top row, so their bottom lies at v = 1; a render texture's lies at v = 0.
    sprite.uvMin = {0, flipped ? 0 : 1};
    sprite.uvMax = {1, flipped ? 1 : 0};
    return sprite;
}

Atlas Atlas::Load(const std::filesystem::path& contentFolder) {
    auto file = (contentFolder / "sprites.xml").string();
    pugi::xml_document document;
    auto parsed = document.load_file(file.c_str());
    if (!parsed)
        throw AtlasError(fmt::format("{}: {} at byte {}", file, parsed.description(), parsed.offset));

    Atlas atlas;
    atlas._folder = contentFolder;
    for (auto page : document.child("Sprites").children("Page")) {
        std::string pageFile = page.attribute("file").value();
        if (pageFile.empty() || pageFile.find("..") != std::string::npos || pageFile.front() == '/')
            throw AtlasError(fmt::format("{}: a page has the bad file name \"{}\"", file, pageFile));
        atlas._pages.push_back(pageFile);
        auto& rects = atlas._sprites.emplace_back();
        for (auto sprite : page.children("Sprite")) {
            Entry entry;
            entry.page = atlas._pages.size() - 1;
            entry.rect = glm::ivec4(Numbers<4>(sprite, "rect", file, glm::vec4{-1}));
            if (entry.rect.z <= 0 || entry.rect.w <= 0 || entry.rect.x < 0 || entry.rect.y < 0)
                throw AtlasError(fmt::format("{}: sprite {} has no rect", file, sprite.attribute("key").value()));
            rects.push_back(entry.rect);
            entry.size = Numbers<2>(sprite, "size", file, glm::vec2(entry.rect.z, entry.rect.w));
            entry.border = Numbers<4>(sprite, "border", file, glm::vec4{0});
            entry.pivot = Numbers<2>(sprite, "pivot", file, glm::vec2{0.5F});
            if (auto colour = sprite.attribute("colour")) {
                entry.colour = ParseColour(colour.value());
                if (!entry.colour)
                    throw AtlasError(fmt::format("{}: sprite {} has a bad colour \"{}\"", file,
                                                 sprite.attribute("key").value(), colour.value()));
            }
            std::string key = sprite.attribute("key").value();
            if (!atlas._entries.emplace(key, entry).second)
                throw AtlasError(fmt::format("{}: sprite {} is listed twice", file, key));
        }
    }
    return atlas;
}

std::optional<Sprite> Atlas::Find(std::string_view key) {
    auto found = _entries.find(key);
    if (found == _entries.end())
        return std::nullopt;
    const auto& entry = found->second;
    const auto& page = _pages[entry.page];
    auto texture = _textures.Get(page, [&] {
        try {
            std::shared_ptr<Texture> texture;
            const auto& sprites = _sprites[entry.page];
            const int levels = IsSheet(entry.page) ? kSheetMipmapLevels : 0;
            if (auto ahead = _decoding.extract(entry.page)) {
                texture =
                    Lazy(_folder / page, levels, sprites, std::make_shared<Decoded>(ahead.mapped().get()), _drawnSmall);
            } else {
                texture = Lazy(_folder / page, levels, sprites);
            }
            texture->LetGoWhenUndrawn();
            ReleaseFreedMemory();
            return texture;
        } catch (const ImageError& error) {
            throw AtlasError(fmt::format("sprite {}: {}", key, error.what()));
        }
    });

    Sprite sprite;
    sprite.key = key;
    glm::vec2 pageSize = texture->Size();
    sprite.uvMin = glm::vec2(entry.rect.x, entry.rect.y + entry.rect.w) / pageSize;
    sprite.uvMax = glm::vec2(entry.rect.x + entry.rect.z, entry.rect.y) / pageSize;
    sprite.size = entry.size;
    sprite.border = entry.border;
    sprite.pivot = entry.pivot;
    sprite.solid = entry.colour.has_value();
    sprite.colour = entry.colour.value_or(glm::vec4{1});
    sprite.texture = std::move(texture);
    return sprite;
}

Sprite Atlas::operator[](std::string_view key) {
    auto sprite = Find(key);
    if (!sprite)
        throw AtlasError(fmt::format("no sprite {}", key));
    return *std::move(sprite);
}

Atlas::Decoded Atlas::Decode(const std::filesystem::path& file, bool sheet) {
    Decoded decoded{Image::LoadPng(file), {}};
    // Sprites drawn well below their size, such as fading sparks, would otherwise sample a few stray texels.
    for (int level = 0; sheet && level < kSheetMipmapLevels; ++level)
        decoded.mipmaps.push_back((level == 0 ? decoded.picture : decoded.mipmaps.back()).Halved());
    return decoded;
}

void Atlas::Prefetch(std::span<const std::string_view> keys) {
    for (const auto key : keys) {
        const auto found = _entries.find(key);
        if (found == _entries.end()) {
            LogWarning("No sprite {} in the atlas to decode ahead", key);
            continue;
        }
        const auto page = found->second.page;
        if (_decoding.contains(page) || _textures.Holds(_pages[page]))
            continue;
        _decoding.emplace(page, std::async(std::launch::async, &Atlas::Decode, _folder / _pages[page], IsSheet(page)));
    }
}

void Atlas::LetGoOfPicturesDecodedAhead() {
    if (_drawnSmall->empty())
        return;
    for (const auto& page : std::exchange(*_drawnSmall, {}))
        if (const auto decoded = page.lock())
            *decoded = {};
    ReleaseFreedMemory();
}

bool Atlas::IsPageLoaded(std::string_view key) const {
    auto found = _entries.find(key);
    return found != _entries.end() && _textures.Holds(_pages[found->second.page]);
}

} // namespace engine
