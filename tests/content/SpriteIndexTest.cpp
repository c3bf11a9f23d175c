#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <pugixml.hpp>

#include "app/StartPictures.h"
#include "engine/render/Image.h"
#include "engine/storage/ContentFolder.h"

namespace {

struct SpriteEntry {
    float width = 0;
    float height = 0;
    /// Left, bottom, right, top.
    float border[4] = {};
    float pivot[2] = {};
};

std::map<std::string, SpriteEntry> BuiltSprites() {
    engine::ContentFolder content;
    pugi::xml_document index;
    const auto path = content.Path() / "sprites.xml";
    EXPECT_TRUE(index.load_file(path.c_str())) << path;
    std::map<std::string, SpriteEntry> sprites;
    for (auto sprite : index.select_nodes("/Sprites/Page/Sprite")) {
        SpriteEntry entry;
        std::istringstream{sprite.node().attribute("size").value()} >> entry.width >> entry.height;
        std::istringstream{sprite.node().attribute("border").value()} >> entry.border[0] >> entry.border[1] >>
            entry.border[2] >> entry.border[3];
        std::istringstream{sprite.node().attribute("pivot").value()} >> entry.pivot[0] >> entry.pivot[1];
        sprites[sprite.node().attribute("key").value()] = entry;
    }
    return sprites;
}

// A border that covers a whole side leaves nothing to stretch, and a sliced picture then tears when drawn larger.
TEST(SpriteIndex, SlicedSpritesKeepAMiddleAndPivotsLieOnThePicture) {
    const auto sprites = BuiltSprites();
    ASSERT_THAT(sprites, testing::Contains(testing::Key("kit/panel")));
    for (const auto& [key, sprite] : sprites) {
        SCOPED_TRACE(key);
        EXPECT_GT(sprite.width, 0);
        EXPECT_GT(sprite.height, 0);
        const auto& [left, bottom, right, top] = sprite.border;
        if (left + bottom + right + top > 0) {
            EXPECT_GE(std::min({left, bottom, right, top}), 0);
            EXPECT_LT(left + right, sprite.width);
            EXPECT_LT(bottom + top, sprite.height);
        }
        for (auto share : sprite.pivot) {
            EXPECT_GE(share, 0);
            EXPECT_LE(share, 1);
        }
    }
}

// A button swaps its picture while pressed; any difference in size or borders would make it jump.
TEST(SpriteIndex, PressedPicturesMatchTheirRestingOnes) {
    const auto sprites = BuiltSprites();
    int pairs = 0;
    for (const auto& [key, pressed] : sprites) {
        const auto cut = key.rfind("pressed");
        if (cut == std::string::npos || cut + 7 != key.size())
            continue;
        auto resting = key.substr(0, cut);
        resting = resting.ends_with('_') ? resting.substr(0, resting.size() - 1) : resting + "normal";
        SCOPED_TRACE(key);
        auto found = sprites.find(resting);
        ASSERT_NE(found, sprites.end()) << "no " << resting;
        EXPECT_EQ(found->second.width, pressed.width);
        EXPECT_EQ(found->second.height, pressed.height);
        EXPECT_THAT(found->second.border, testing::ElementsAreArray(pressed.border));
        ++pairs;
    }
    EXPECT_GE(pairs, 5) << "every colour of button has a pressed picture";
}

// A renamed picture would leave its page to decode on the first frame that shows it, and the start would slow down
// with only a warning in the log.
TEST(SpriteIndex, ThePicturesDecodedAheadAtTheStartAreAllBuilt) {
    const auto sprites = BuiltSprites();
    for (const auto key : zuviva::START_PICTURES)
        EXPECT_TRUE(sprites.contains(std::string(key))) << key;
}

// The dim is of one colour: its page holds it in white, and the index gives the colour that drawing multiplies in.
TEST(SpriteIndex, APictureOfOneColourLiesWhiteOnItsPageAndTheIndexGivesItsColour) {
    engine::ContentFolder content;
    pugi::xml_document index;
    ASSERT_TRUE(index.load_file((content.Path() / "sprites.xml").c_str()));
    const auto dim = index.select_node("/Sprites/Page/Sprite[@key='kit/dim']").node();
    ASSERT_TRUE(dim);
    EXPECT_STREQ(dim.attribute("colour").value(), "#04061ab2");
    EXPECT_FALSE(index.select_node("/Sprites/Page/Sprite[@key='kit/panel']").node().attribute("colour"))
        << "a picture of many colours stays as it is";
    int rect[4] = {};
    std::istringstream{dim.attribute("rect").value()} >> rect[0] >> rect[1] >> rect[2] >> rect[3];
    const auto page = engine::Image::LoadPng(content.Path() / dim.parent().attribute("file").value());
    for (const auto [x, y] : {std::pair{rect[0], rect[1]}, {rect[0] + rect[2] - 1, rect[1] + rect[3] - 1}})
        EXPECT_THAT(page.Pixel(x, y), testing::ElementsAre(255, 255, 255, 255)) << x << ", " << y;
}

} // namespace
