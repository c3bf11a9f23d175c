/*
 * Checks the map from keys to sprite names and the MultiImage that shows one of its sprites. Each
 * test loads the built atlas first, then makes images on the canvas and compares the sprite name
 * that the Image on the same node ends up with. Maps can be shared between images, so the tests
 * also check which changes stay with one image.
 */
#include "ui/assets/MultiImage.h"

#include "engine/render/Atlas.h"
#include "engine/storage/ContentFolder.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/assets/SpriteMap.h"

namespace zuviva {
namespace {

/// The built atlas, so that the flag map sees the flags that ship.
class MultiImageTest : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Ui().SetAtlas(std::make_shared<engine::Atlas>(engine::Atlas::Load(engine::ContentFolder().Path())));
    }

    engine::Ref<MultiImage> Multi(std::string name = "Icon") {
        auto node = Panel(std::move(name), canvas, {0, 0}, {64, 64});
        return node->AddComponent<MultiImage>();
    }
    // Reads the name from the Image beside the MultiImage, so a test sees what is displayed and
    // not just which key was asked for.
    static std::string Shown(const engine::Ref<MultiImage>& multi) {
        return multi->GetNode()->GetComponent<engine::ui::Image>()->SpriteName();
    }
};

TEST_F(MultiImageTest, LooksSpritesUpByKeyAndFlagsByCountry) {
    const SpriteMap map({{"coins", "kit/coin"}, {"gems", "kit/gem"}});
    EXPECT_EQ(map.GetSprite("gems"), "kit/gem");
    EXPECT_EQ(map.GetSprite("Gems"), std::nullopt) << "keys are compared exactly";
    EXPECT_EQ(map.KeyOf("kit/coin"), "coins");

    const auto& flags = SpriteMap::CountryFlags();
    // Compares addresses: the named lookup must return the very same map, not an equal copy.
    EXPECT_EQ(&flags, SpriteMap::Named("Country Flags Atlas"));
    EXPECT_EQ(flags.GetSprite("IL"), "flags/IL");
    EXPECT_TRUE(flags.ContainsSprite("ZZ"));
    EXPECT_TRUE(flags.ContainsSprite("QXRN"));
    EXPECT_FALSE(flags.ContainsSprite("XQ"));

    auto flag = Multi("Flag");
    // The image takes shared ownership, so it is given a copy of the static flag map.
    flag->SetSprites(std::make_shared<SpriteMap>(flags));
    flag->SetFlagSprite("FR");
    EXPECT_EQ(Shown(flag), "flags/FR");
    // "XQ" is not in the map, as checked above, so the image falls back to "ZZ".
    flag->SetFlagSprite("XQ");
    EXPECT_EQ(Shown(flag), "flags/ZZ") << "an unknown country shows the unknown flag";
}

TEST_F(MultiImageTest, ARemapLeavesTheSharedMapAlone) {
    auto shared = std::make_shared<SpriteMap>(SpriteMap({{"on", "kit/check"}, {"off", "kit/close"}}));
    auto first = Multi("First");
    auto second = Multi("Second");
    first->SetSprites(shared);
    second->SetSprites(shared);
    first->SetSprite("on");
    second->SetSprite("on");

    // The remap gives `first` its own version of the map. The shared one still has "on" as
    // kit/check, and so does `second`.
    ASSERT_TRUE(first->RemapByKey("on", "kit/star"));
    EXPECT_EQ(Shown(first), "kit/star") << "the shown sprite follows its key";
    EXPECT_EQ(shared->GetSprite("on"), "kit/check");
    EXPECT_EQ(Shown(second), "kit/check");

    ASSERT_TRUE(first->RemapByKey("off", "kit/gem"));
    EXPECT_EQ(Shown(first), "kit/star") << "a key not shown changes the map only";
    EXPECT_EQ(first->Sprites().GetSprite("off"), "kit/gem");

    // Failed remaps return an error text instead of throwing. In RemapBySprite the second argument
    // is the sprite being looked for, as its message shows.
    EXPECT_EQ(first->RemapByKey("missing", "kit/gem").error(), "spriteMap doesnt contain key:missing");
    EXPECT_EQ(first->RemapBySprite("kit/coin", "kit/nothing").error(), "no key matches sprite name:kit/nothing");

    first->SetSprite("missing");
    EXPECT_EQ(Shown(first), "kit/star") << "an unknown key leaves the image as it is";
    // A null map is ignored: the image keeps its remapped one, where "off" is still kit/gem.
    first->SetSprites(nullptr);
    EXPECT_EQ(first->Sprites().GetSprite("off"), "kit/gem");
}

} // namespace
} // namespace zuviva
