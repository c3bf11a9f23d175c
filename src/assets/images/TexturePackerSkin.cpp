/*
 * Turns a JSON atlas description and a downloaded picture into separate sprites that are looked up
 * by name. FromJson checks that the fields are there and of the right type, while Cut checks each
 * region against the real size of the picture. The constructor cuts the regions up front, so a
 * later lookup is a plain map search. Bad fields and regions outside the picture both surface as
 * std::invalid_argument.
 */
#include "assets/images/TexturePackerSkin.h"

#include <stdexcept>

#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace zuviva {

namespace {

engine::Image Cut(const engine::Image& atlas, const TextureAtlas::SubTexture& region) {
    // Regions count y from the bottom, pixels count rows from the top: in an atlas 100 high, y 10
    // and height 30 give top 60. A negative top means that the region sticks out above the
    // picture.
    const int top = atlas.height - region.y - region.height;
    if (region.width <= 0 || region.height <= 0 || region.x < 0 || region.y < 0 || top < 0 ||
        region.x + region.width > atlas.width)
        throw std::invalid_argument(fmt::format("The sprite {} lies outside its atlas", region.name));
    // A rotated sprite lies a quarter turn clockwise: upright it is as wide as its place is tall.
    const int wide = region.rotated ? region.height : region.width;
    const int tall = region.rotated ? region.width : region.height;
    // A rotated place 20 wide and 50 tall gives a sprite 50 by 20. Its pixel (0, 0) is read from x
    // + 19 at top, and (49, 0) from x + 19 at top + 49.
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

TextureAtlas TextureAtlas::FromJson(std::string_view text) {
    try {
        const auto json = engine::Json::Parse(text);
        TextureAtlas atlas{.id = json.At("id").RequireString(),
                           .width = json.At("width").RequireInt(),
                           .height = json.At("height").RequireInt()};
        const auto& regions = json.At("subTextures");
        // Thrown as a JsonError so that the handler below turns it into std::invalid_argument too.
        if (!regions.IsArray())
            throw engine::JsonError("subTextures is no array");
        for (const auto& region : regions.Items())
            atlas.subTextures.push_back({.name = region.At("name").RequireString(),
                                         .width = region.At("width").RequireInt(),
                                         .height = region.At("height").RequireInt(),
                                         .x = region.At("x").RequireInt(),
                                         .y = region.At("y").RequireInt(),
                                         .rotated = region.At("rotated").RequireBool()});
        return atlas;
    } catch (const engine::JsonError& error) {
        throw std::invalid_argument(std::string("Not a texture atlas description: ") + error.what());
    }
}

TexturePackerSkin::TexturePackerSkin(const TextureAtlas& layout, const DownloadedImage& texture,
                                     const std::string& textureName) {
    for (const auto& region : layout.subTextures) {
        // The later of two sprites of one name wins.
        if (_sprites.contains(region.name))
            engine::LogError("Duplicate image name:{} in texture:{}", region.name, textureName);
        // One bad region throws out of the constructor, so no half-filled skin comes about.
        _sprites[region.name] = std::make_shared<DownloadedImage>(Cut(texture.Pixels(), region));
    }
}

ImagePtr TexturePackerSkin::Find(const std::string& name) const {
    const auto found = _sprites.find(name);
    return found == _sprites.end() ? nullptr : found->second;
}

} // namespace zuviva
