#include "assets/TexturePackerSkin.h"

#include <stdexcept>

#include "engine/log/Log.h"

namespace zuviva {

namespace {

engine::Image Cut(const engine::Image& atlas, const TextureAtlas::SubTexture& region) {
    const int across = region.rotated ? region.height : region.width;
    const int down = region.rotated ? region.width : region.height;
    const int top = atlas.height - region.y - down;
    if (region.width <= 0 || region.height <= 0 || region.x < 0 || top < 0 || region.x + across > atlas.width ||
        region.y < 0)
        throw std::invalid_argument(fmt::format("The sprite {} lies outside its atlas", region.name));
    engine::Image sprite(region.width, region.height, atlas.format);
    for (int row = 0; row < region.height; ++row) {
        for (int column = 0; column < region.width; ++column) {
            // A rotated sprite's top row runs down the right-hand edge of its place in the atlas.
            const int sourceX = region.rotated ? region.x + across - 1 - row : region.x + column;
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
        if (_sprites.contains(region.name)) {
            engine::LogError("Duplicate image name:{} in texture:{}", region.name, textureName);
            continue;
        }
        _sprites.emplace(region.name, std::make_shared<DownloadedImage>(Cut(texture.Pixels(), region)));
    }
}

ImagePtr TexturePackerSkin::Find(const std::string& name) const {
    const auto found = _sprites.find(name);
    return found == _sprites.end() ? nullptr : found->second;
}

} // namespace zuviva
