/*
 * Writes small PNG pages and a sprites.xml into a folder, loads an Atlas from it and checks the
 * sprites, the errors and the time at which pages are loaded and freed. A sprite handed out keeps
 * its page's texture alive, so the tests use scopes and resets to let pages go. Prefetch() must
 * change neither the sprites nor the errors. The last test needs no atlas and checks the
 * arithmetic of Image::Halved().
 */
#include <array>
#include <fstream>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Atlas.h"

namespace engine {
namespace {

class AtlasTest : public GlFixture {
protected:
    void SetUp() override {
        // Each test has its own folder: ctest runs the tests of this fixture side by side.
        folder = std::filesystem::path(testing::TempDir()) / "atlas-test" /
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "atlas");
        // The texture coordinates expected below are fractions of this 64 by 32 size, so they
        // change with it.
        Solid(64, 32, {255, 255, 255, 255}).SavePng(folder / "atlas/kit.0.png");
        Solid(8, 8, {255, 255, 255, 255}).SavePng(folder / "atlas/lobby.0.png");
    }
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // a following Load() reads it.
    void WriteIndex(std::string_view text) { std::ofstream(folder / "sprites.xml") << text; }

    std::filesystem::path folder;
};

TEST_F(AtlasTest, FindsSpritesByKeyAndFreesAPageWithItsLastSprite) {
    WriteIndex(R"(<Sprites>
  <Page file="atlas/kit.0.png">
    <Sprite key="kit/panel" rect="4 8 32 16" size="16 8" border="6 5 4 3" pivot="0.5 0" />
    <Sprite key="kit/coin" rect="40 4 8 8" size="4 4" border="0 0 0 0" pivot="0.5 0.5" />
    <Sprite key="kit/dim" rect="52 4 8 8" colour="#05071ab3" />
  </Page>
  <Page file="atlas/lobby.0.png"><Sprite key="lobby/star" rect="0 0 8 8" /></Page>
</Sprites>)");
    auto atlas = Atlas::Load(folder);
    EXPECT_EQ(atlas.SpriteCount(), 4U);
    EXPECT_FALSE(atlas.IsPageLoaded("kit/panel")) << "pages load when first asked for";

    {
        // `panel` and `coin` share ownership of the page. The braces end their lives, and the
        // check just after them expects the page to be freed by that.
        auto panel = atlas["kit/panel"];
        EXPECT_EQ(panel.size, glm::vec2(16, 8));
        EXPECT_EQ(panel.border, glm::vec4(6, 5, 4, 3));
        EXPECT_EQ(panel.pivot, glm::vec2(0.5F, 0));
        // The picture's bottom-left lies at its rect's lower row in a page stored from the top.
        EXPECT_EQ(panel.uvMin, glm::vec2(4.0F / 64, 24.0F / 32));
        EXPECT_EQ(panel.uvMax, glm::vec2(36.0F / 64, 8.0F / 32));
        EXPECT_FALSE(panel.texture->Realised()) << "a page goes to the card when it is first drawn";
        auto coin = atlas["kit/coin"];
        EXPECT_EQ(coin.texture, panel.texture) << "sprites of a page share its texture";
        EXPECT_TRUE(atlas.IsPageLoaded("kit/coin"));
        EXPECT_FALSE(atlas.IsPageLoaded("lobby/star"));
        EXPECT_EQ(atlas["lobby/star"].size, glm::vec2(8, 8)) << "the size defaults to the rect's";
        EXPECT_FALSE(coin.solid);
        EXPECT_EQ(coin.colour, glm::vec4(1));
        const auto dim = atlas["kit/dim"];
        EXPECT_TRUE(dim.solid) << "a picture of one colour, painted white on its page";
        // The hex pairs 05, 07, 1a and b3 are 5, 7, 26 and 179, with alpha last.
        EXPECT_EQ(dim.colour, glm::vec4(5, 7, 26, 179) / 255.0F);
    }
    EXPECT_FALSE(atlas.IsPageLoaded("kit/panel"));

    EXPECT_FALSE(atlas.Find("kit/nothing"));
    EXPECT_THROW(atlas["kit/nothing"], AtlasError);
}

TEST_F(AtlasTest, RejectsABadIndexOrAMissingPageWithAClearError) {
    struct Case {
        std::string index;
        std::string message;
    };
    // Each index breaks one rule, and the message is a fragment that the error must contain. The
    // colour of six digits is refused because it lacks its alpha pair.
    std::vector<Case> cases{
        {"<Sprites><Page file=\"atlas/kit.0.png\"><Sprite key=\"a\" rect=\"0 0 x 1\"/></Page></Sprites>", "bad rect"},
        {"<Sprites><Page file=\"atlas/kit.0.png\"><Sprite key=\"a\"/></Page></Sprites>", "has no rect"},
        {"<Sprites><Page file=\"atlas/kit.0.png\"><Sprite key=\"a\" rect=\"0 0 1 1\"/><Sprite key=\"a\" "
         "rect=\"0 0 1 1\"/></Page></Sprites>",
         "listed twice"},
        {"<Sprites><Page file=\"atlas/kit.0.png\"><Sprite key=\"a\" rect=\"0 0 1 1\" colour=\"#05071a\"/></Page>"
         "</Sprites>",
         "bad colour \"#05071a\""},
        {"<Sprites><Page file=\"../secret.png\"/></Sprites>", "bad file name"},
        {"<Sprites><Page", "sprites.xml"},
    };
    for (const auto& [index, message] : cases) {
        WriteIndex(index);
        try {
            Atlas::Load(folder);
            ADD_FAILURE() << "accepted " << index;
        } catch (const AtlasError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(message));
        }
    }

    // The two bad pages differ: gone.png does not exist, while text.png exists but holds no
    // picture. Load() stands outside the try below, so it has to accept both indexes, and the
    // error must come when a sprite is first taken.
    std::ofstream(folder / "atlas/text.png") << "a page of words";
    for (const auto& [page, message] : {std::pair{"atlas/gone.png", "no picture at"}, {"atlas/text.png", "no PNG"}}) {
        WriteIndex(fmt::format(R"(<Sprites><Page file="{}"><Sprite key="a" rect="0 0 1 1"/></Page></Sprites>)", page));
        auto atlas = Atlas::Load(folder);
        try {
            atlas["a"];
            ADD_FAILURE() << "took a sprite of " << page;
        } catch (const AtlasError& error) {
            EXPECT_THAT(error.what(), testing::AllOf(testing::HasSubstr(page), testing::HasSubstr(message)));
        }
    }
}

TEST_F(AtlasTest, PagesDecodedAheadGiveTheSameSpritesAndTheSameErrors) {
    WriteIndex(R"(<Sprites>
  <Page file="atlas/kit.0.png"><Sprite key="kit/panel" rect="4 8 32 16" size="16 8" /></Page>
  <Page file="atlas/lobby.0.png"><Sprite key="lobby/star" rect="0 0 8 8" /></Page>
  <Page file="atlas/gone.png"><Sprite key="gone/one" rect="0 0 1 1" /></Page>
</Sprites>)");
    std::vector<std::string> warnings;
    // The hook below refers to the local `warnings`, so the earlier hook is put back as soon as
    // prefetching is over.
    const auto previous = GetLogHook();
    SetLogHook([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning)
            warnings.emplace_back(line);
    });
    auto atlas = Atlas::Load(folder);
    const std::array<std::string_view, 4> keys{"kit/panel", "lobby/star", "gone/one", "kit/nothing"};
    atlas.Prefetch(keys);
    atlas.Prefetch(keys);
    SetLogHook(previous);
    // The unknown key warns once for each of the two calls. The page without a file gives no
    // warning here; its error is kept for the moment its sprite is asked for.
    EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("No sprite kit/nothing"),
                                               testing::HasSubstr("No sprite kit/nothing")));

    auto panel = atlas["kit/panel"];
    EXPECT_EQ(panel.texture->Size(), glm::ivec2(64, 32));
    EXPECT_EQ(panel.uvMin, glm::vec2(4.0F / 64, 24.0F / 32));
    EXPECT_EQ(panel.texture->ReadPixels().Pixel(10, 10)[0], 255) << "the page's own picture is uploaded";
    EXPECT_TRUE(atlas.IsPageLoaded("kit/panel"));
    EXPECT_EQ(atlas["lobby/star"].size, glm::vec2(8, 8));
    try {
        atlas["gone/one"];
        ADD_FAILURE() << "drew a sprite of a missing page decoded ahead";
    } catch (const AtlasError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("gone.png"));
    }
    // A page once uploaded and freed is decoded again when asked for.
    panel = {};
    // Clearing `panel` dropped the last sprite of this page, so the next lookup has to decode the
    // file again, with nothing left from the prefetch.
    EXPECT_FALSE(atlas.IsPageLoaded("kit/panel"));
    EXPECT_EQ(atlas["kit/panel"].texture->Size(), glm::ivec2(64, 32));
}

TEST(ImageTest, HalvingAveragesEachTwoByTwoAndRoundsOddSizesDown) {
    Image image(3, 3, PixelFormat::Rgba8);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            for (auto& channel : image.Pixel(x, y))
                channel = static_cast<std::uint8_t>(10 * (x + 3 * y));
    // The top-left block holds 0, 10, 30 and 40, which with 2 added for rounding gives 82 / 4 =
    // 20. The third row and column have no partner and are dropped.
    const auto half = image.Halved();
    EXPECT_EQ(half.Size(), glm::ivec2(1, 1));
    EXPECT_EQ(half.Pixel(0, 0)[3], (0 + 10 + 30 + 40 + 2) / 4);

    Image line(5, 1, PixelFormat::Alpha8);
    // The pairs average 127.5 and 100.5, which round up to 128 and 101; the fifth texel has no
    // partner and is dropped.
    line.pixels = {0, 255, 100, 101, 7};
    const auto halfLine = line.Halved();
    EXPECT_EQ(halfLine.Size(), glm::ivec2(2, 1)) << "never below one pixel";
    EXPECT_EQ(halfLine.pixels, (std::vector<std::uint8_t>{128, 101}));
}

} // namespace
} // namespace engine
