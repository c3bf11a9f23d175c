#include "assets/TexturePackerSkin.h"

#include <stdexcept>

#include "engine/log/Log.h"

namespace zuviva {

namespace {

engine::Image Cut(const engine::Image& atlas, const TextureAtlas::SubTexture& region) {
    const int top = atlas.height - region.y - region.height;
    if (region.width <= 0 || region.height <= 0 || region.x < 0 || region.y < 0 || top < 0 ||
        region.x + region.width > atlas.width)
        throw std::invalid_argument(fmt::format("The sprite {} lies outside its atlas", region.name));
    // A rotated sprite lies a quarter turn clockwise: upright it is as wide as its place is tall.
    const int wide = region.rotated ? region.height : region.width;
    const int tall = region.rotated ? region.width : region.height;
    engine::Image sprite(wide, tall, atlas.format);
    for (int row = 0; row < tall; ++row) {
        for (int column = 0; column < wide; ++column) {
            // Its top row runs down the right-hand edge of its place in the atlas.
            const int sourceX = region.rotated ? region.x + region.width - 1 - row : region.x + column;
            const int sourceY = region.rotated ? top + column : top + row;
            const auto from = atlas.Pixel(sourceX, sourceY);
            std::copy(from.begin(), from.end(), sprite.Pixel(column, row).begin());
        }
    }
    return sprite;
}

} // namespace

TexturePackerSkin::TexturePackerSkin(const TextureAtlas& layout, const DownloadedImage& texture,
                                     const std::string& textureName) {
    for (const auto& region : layout.subTextures) {
        // The later of two sprites of one name wins.
        if (_sprites.contains(region.name))
            engine::LogError("Duplicate image name:{} in texture:{}", region.name, textureName);
        _sprites[region.name] = std::make_shared<DownloadedImage>(Cut(texture.Pixels(), region));
    }
}

ImagePtr TexturePackerSkin::Find(const std::string& name) const {
    const auto found = _sprites.find(name);
    return found == _sprites.end() ? nullptr : found->second;
}

} // namespace zuviva
