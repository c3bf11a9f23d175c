#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/images/DownloadedImage.h"

namespace zuviva {

/// Where the sprites of one atlas picture lie, y counted upwards from its bottom edge.
struct TextureAtlas {
    struct SubTexture {
        std::string name;
        int width = 0;
        int height = 0;
        int x = 0;
        int y = 0;
        /// Stored a quarter turn clockwise; `width` and `height` are those of its place in the picture.
        bool rotated = false;
    };

    std::string id;
    int width = 0;
    int height = 0;
    std::vector<SubTexture> subTextures;

    /// A description shipped as JSON: "id", "width", "height" and "subTextures", each of those with "name", "x",
    /// "y", "width", "height" and "rotated". Throws `std::invalid_argument` for text that is not such a description.
    static TextureAtlas FromJson(std::string_view text);
};

/// The named sprites of one atlas picture, cut out once.
class TexturePackerSkin {
public:
    /// Throws `std::invalid_argument` for a region that lies outside the picture. Of two sprites of one name the
    /// later is kept, and the duplicate is logged.
    TexturePackerSkin(const TextureAtlas& layout, const DownloadedImage& texture, const std::string& textureName);

    ImagePtr Find(const std::string& name) const;
    const std::map<std::string, ImagePtr>& Sprites() const { return _sprites; }

private:
    std::map<std::string, ImagePtr> _sprites;
};

} // namespace zuviva
