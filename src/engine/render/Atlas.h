#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

struct AtlasError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The built sprites by key, as the index beside the atlas pages lists them. A page goes to the card when one of its
/// sprites is first drawn, and is freed when no sprite of it is held any more; a sheet of sprites drawn only at half
/// its size or smaller goes without its full size, and a sprite of it drawn larger is cut out at its full size beside
/// that smaller copy. Pages about to be needed can be
/// decoded ahead, on threads of their own, so that the first sprite of each costs its thread only the upload.
class Atlas {
public:
    /// Reads `sprites.xml` in the content folder. Throws `AtlasError` naming the file and line of what is wrong.
    static Atlas Load(const std::filesystem::path& contentFolder);

    bool Has(std::string_view key) const { return _entries.contains(key); }
    /// Throws `AtlasError` for a key that is not in the index, or a page that cannot be read.
    Sprite operator[](std::string_view key);
    std::optional<Sprite> Find(std::string_view key);
    std::size_t SpriteCount() const { return _entries.size(); }
    bool IsPageLoaded(std::string_view key) const;
    /// Starts decoding the pages of `keys` that are neither loaded nor being decoded. A key not in the index is
    /// logged and skipped. The decoded page is kept until one of its sprites is drawn.
    void Prefetch(std::span<const std::string_view> keys);
    /// Lets go of the full size of each page decoded ahead that was first drawn without it, once the frame that
    /// drew it is batched: a sprite drawn larger in that frame takes it from memory, one drawn later from the file.
    void LetGoOfPicturesDecodedAhead();

    /// A page's picture with its smaller copies, decoded ahead, ready to upload.
    struct Decoded {
        Image picture;
        std::vector<Image> mipmaps;
    };

private:
    struct Entry {
        std::size_t page = 0;
        glm::ivec4 rect{0};
        glm::vec2 size{0};
        glm::vec4 border{0};
        glm::vec2 pivot{0.5F};
        /// Set for a picture of one colour, which its page holds in white.
        std::optional<glm::vec4> colour;
    };

    /// Smaller copies only for a sheet of several sprites: a picture alone on its page has no neighbour whose
    /// texels a small copy could pick up, and its copies would only take a third more memory.
    static Decoded Decode(const std::filesystem::path& file, bool sheet);
    bool IsSheet(std::size_t page) const { return _sprites[page].size() > 1; }

    std::filesystem::path _folder;
    std::vector<std::string> _pages;
    /// Each page's sprites, by their rectangles on it; a page of several is a sheet.
    std::vector<std::vector<glm::ivec4>> _sprites;
    /// Pages decoding ahead, by index.
    std::unordered_map<std::size_t, std::future<Decoded>> _decoding;
    /// Looks a key up without copying it: text asks for its inline pictures every frame.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> _entries;
    TextureCache _textures;
    /// Pages decoded ahead whose full size waits for the end of the frame that first drew them without it. Shared
    /// with the pages' makers, which may outlive the atlas.
    std::shared_ptr<std::vector<std::weak_ptr<Decoded>>> _drawnSmall =
        std::make_shared<std::vector<std::weak_ptr<Decoded>>>();
};

} // namespace engine
