/*
 * Checks the maps from keys to sprite names and the images that show a sprite by key, both the
 * immediate kind and the kind that loads. The fixture loads the real atlas, so names such as
 * kit/coin and flags/FR have to exist in the built content. Images are made on panels, given a
 * shared map, and then judged by the sprite name on the panel's Image. Remapping must stay private
 * to one image, and a failed load must leave the picture as it was.
 */
#include "ui/assets/images/MultiImage.h"

#include "ui/assets/images/MultiImageAsync.h"

#include "engine/render/Atlas.h"
#include "engine/storage/ContentFolder.h"
#include "engine/ui/graphics/Image.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/assets/images/SpriteMap.h"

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
    // Relies on Panel having put an Image on the node, since the reference is used without a
    // check.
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
    // Addresses are compared, not contents: the named lookup has to give the very object that
    // CountryFlags returns.
    EXPECT_EQ(&flags, SpriteMap::Named("Country Flags Atlas"));
    EXPECT_EQ(flags.GetSprite("IL"), "flags/IL");
    EXPECT_TRUE(flags.ContainsSprite("ZZ"));
    EXPECT_TRUE(flags.ContainsSprite("QXRN"));
    // XQ is the code the flag map lacks, and the tests below use it to reach the unknown flag.
    // They lose their point if a flag of that name is ever added.
    EXPECT_FALSE(flags.ContainsSprite("XQ"));

    auto flag = Multi("Flag");
    // SetSprites takes a shared pointer, so the image gets a copy and the common flag map stays
    // out of its reach.
    flag->SetSprites(std::make_shared<SpriteMap>(flags));
    flag->SetFlagSprite("FR");
    EXPECT_EQ(Shown(flag), "flags/FR");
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

    // The first remap has to give this image a map of its own. Written into the shared one, the
    // new name would also turn up in the second image's map.
    ASSERT_TRUE(first->RemapByKey("on", "kit/star"));
    EXPECT_EQ(Shown(first), "kit/star") << "the shown sprite follows its key";
    EXPECT_EQ(shared->GetSprite("on"), "kit/check");
    EXPECT_EQ(Shown(second), "kit/check");

    ASSERT_TRUE(first->RemapByKey("off", "kit/gem"));
    EXPECT_EQ(Shown(first), "kit/star") << "a key not shown changes the map only";
    EXPECT_EQ(first->Sprites().GetSprite("off"), "kit/gem");

    EXPECT_EQ(first->RemapByKey("missing", "kit/gem").error(), "spriteMap doesn't contain key:missing");
    // The two remaps take their arguments in different orders. Here the new sprite comes first and
    // the sprite to look for second, which is why the error names kit/nothing.
    EXPECT_EQ(first->RemapBySprite("kit/coin", "kit/nothing").error(), "no key matches sprite name:kit/nothing");

    first->SetSprite("missing");
    EXPECT_EQ(Shown(first), "kit/star") << "an unknown key leaves the image as it is";
    // A null map is ignored, and the remapped copy stays in use.
    first->SetSprites(nullptr);
    EXPECT_EQ(first->Sprites().GetSprite("off"), "kit/gem");
}

TEST_F(MultiImageTest, AnAsyncImageShowsASpriteOnceLoadedAndKeepsItsSpriteWhenALoadFails) {
    auto node = Panel("Async", canvas, {0, 0}, {64, 64});
    auto multi = node->AddComponent<MultiImageAsync>();
    // The broken entry is a valid key whose sprite the atlas does not have. ZZ is listed because
    // SetFlagSprite falls back to it.
    multi->SetSprites(std::make_shared<SpriteMapAsync>(SpriteMapAsync(
        {{"coins", SpriteRef("kit/coin")}, {"broken", SpriteRef("kit/nothing")}, {"ZZ", SpriteRef("flags/ZZ")}})));
    const auto image = node->GetComponent<engine::ui::Image>();

    auto shown = multi->SetSprite("coins").AsTask();
    ASSERT_TRUE(shown.IsSucceeded());
    // There are two layers to check: the task succeeding says that the call ended without an
    // exception, and the optional inside says whether a sprite was found.
    ASSERT_TRUE(shown.Get().has_value());
    EXPECT_EQ(image->SpriteName(), "kit/coin");
    EXPECT_TRUE(image->Enabled());

    for (const char* key : {"broken", "absent"}) {
        auto failed = multi->SetSprite(key).AsTask();
        ASSERT_TRUE(failed.IsSucceeded()) << key << ": a failed load resolves";
        EXPECT_FALSE(failed.Get().has_value()) << key;
        EXPECT_EQ(image->SpriteName(), "kit/coin") << key << ": the image keeps its sprite";
        EXPECT_TRUE(image->Enabled()) << key << ": and shows again";
    }
    // GetSprite passes the failure on as an exception, where SetSprite turned the same missing key
    // into an empty result.
    EXPECT_THROW(multi->GetSprite("absent").AsTask().Get(), AssetLoadError);

    ASSERT_TRUE(multi->SetFlagSprite("XQ").AsTask().IsSucceeded());
    EXPECT_EQ(image->SpriteName(), "flags/ZZ") << "a country the map lacks shows the unknown flag";
}

TEST_F(MultiImageTest, CollectionsFindMapsByKey) {
    const SpriteMapCollection maps({{"lobby", SpriteMap({{"coins", "kit/coin"}})}});
    EXPECT_EQ(maps.GetSprite("lobby", "coins", true), "kit/coin");
    EXPECT_EQ(maps.GetSprite("lobby", "gems", false), std::nullopt);
    EXPECT_EQ(maps.GetSprite("match", "coins", false), std::nullopt);

    // Building the collection resolves nothing, so the reference to a map that does not exist only
    // fails once LoadMap asks for it.
    SpriteMapAsyncCollection refs(
        {{"flags", SpriteMapRef("Country Flags Atlas")}, {"broken", SpriteMapRef("No Such Map")}});
    EXPECT_FALSE(refs.GetMap("flags")) << "not loaded yet";
    auto flags = refs.LoadMap("flags").AsTask();
    ASSERT_TRUE(flags.IsSucceeded());
    EXPECT_EQ(flags.Get().GetSprite("FR"), "flags/FR");
    // Loading has a lasting effect: GetMap, which was empty above, now finds the map without
    // another load.
    EXPECT_TRUE(refs.GetMap("flags"));
    EXPECT_THROW(refs.LoadMap("broken").AsTask().Get(), AssetLoadError);
    EXPECT_THROW(refs.LoadMap("absent").AsTask().Get(), AssetLoadError);
}

} // namespace
} // namespace zuviva
