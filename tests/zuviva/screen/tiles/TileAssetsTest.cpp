/*
 * Loads the tile assets through a headless application and checks that they fit together: the
 * template and material names, the pictures in the materials, the interface tile and the
 * boneyard's tile. Components are registered before a test instantiates a template, and materials
 * then pass through the skins controller into the factory that dresses the tiles. Nodes made by
 * the tests are destroyed at their end.
 */
#include "app/GameComponents.h"
#include "assets/skins/TileMaterialAsset.h"
#include "assets/skins/TileSkinsController.h"
#include "core/config/InitParams.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "zuviva/match/model/tiles/ZuvivaTile.h"
#include "zuviva/screen/hud/boneyard/BoneyardView.h"
#include "zuviva/screen/tiles/GameplayTileView.h"
#include "zuviva/screen/tiles/TileAnimations.h"
#include "zuviva/screen/tiles/TileViewFactory.h"
#include "zuviva/screen/tiles/UITileView.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

/// The shipped tile assets on a headless app.
class TileAssetsTest : public ::testing::Test {
protected:
    // Runs after the app member is built and before the test body, so the component types are
    // known by the time a template that names them is instantiated.
    void SetUp() override { RegisterGameComponents(); }

    engine::Application app{
        {.window = {.title = "tiles", .size = {320, 200}, .hidden = true}, .headless = true, .simulated = true}};
};

TEST_F(TileAssetsTest, TilesAreMadeFromTheNamedTemplateAndJokersWearTheNamedMaterial) {
    const TileAssets& assets = AppTileAssets();
    // The assets the running app uses must name the same template as the parameters read afresh
    // from content.
    EXPECT_EQ(assets.GameplayTileViewTemplate, InitParams::LoadFromContent().tileAssets.GameplayTileViewTemplate);

    const auto fallback = TileSkinsController::LoadDefaultTileSkin();
    const auto super = TileSkinsController::LoadSuperTileMaterial(assets.SuperTileMaterial);
    // Stops the test here if either is null, since both are dereferenced below.
    ASSERT_TRUE(fallback && super);
    EXPECT_EQ(fallback->name, "Tile Material_0");
    EXPECT_EQ(super->name, "Super Tile Material");
    for (const auto& material : {fallback, super}) {
        EXPECT_TRUE(material->face && material->back && material->joker) << material->name;
        for (const auto& half : material->halves)
            EXPECT_TRUE(half) << material->name << ": every pip count has its picture";
    }
    EXPECT_NE(super->tint, glm::vec4(1)) << "a joker stands out in a hand";
    EXPECT_EQ(fallback->tint, glm::vec4(1));

    auto model = std::make_shared<TileSkinsModel>();
    model->SetTileSkinMaterial(fallback);
    // The skin loader is left empty, as the materials are handed over ready-made and the model
    // already holds its skin.
    auto skins = engine::Object::Create<TileSkinsController>(
        model, TileSkinsController::Materials{.defaultMaterial = fallback, .superTileMaterial = super},
        TileSkinsController::SkinLoader{});
    // Built without settings: the template name still has to come from the app's tile assets.
    auto factory = std::make_shared<TileViewFactory>(nullptr, skins);
    EXPECT_EQ(factory->TileTemplate(), assets.GameplayTileViewTemplate);
    auto parent = engine::Node::Create("Table");
    // Both tiles come from one factory, so the tile alone decides the material: "J1" gets the
    // super tile material, while 2|5 gets the fallback set in the model.
    auto joker = factory->GetGameplayTileView({.Tile = ZuvivaTileFactory::CreateZuvivaTile("J1")}, false, parent);
    auto plain = factory->GetGameplayTileView({.Tile = ZuvivaTile(2, 5)}, false, parent);
    EXPECT_TRUE(joker->Animations()) << "the template's clips come with the tile";
    EXPECT_EQ(joker->Material(), super);
    EXPECT_EQ(plain->Material(), fallback);
    parent->Destroy();
}

TEST_F(TileAssetsTest, AMaterialThatCannotBeReadGivesABareOneUnderItsName) {
    EXPECT_EQ(TileMaterialAsset::Load("zuviva/screen/tile/no_such_material"), nullptr);
    EXPECT_EQ(TileMaterialAsset::Load("zuviva/screen/tile/tile"), nullptr) << "a template without a material";
    // Load answers null for an unreadable name, but this loader turns that into a material with
    // the usual name and no pictures. Callers therefore get a non-null result and have to test
    // face itself before relying on it.
    const auto bare = TileSkinsController::LoadSuperTileMaterial("zuviva/screen/tile/no_such_material");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->name, "Super Tile Material");
    EXPECT_FALSE(bare->face);
}

TEST_F(TileAssetsTest, TheInterfaceTileShowsTheGivenPictureInItsUpperHalf) {
    auto tile = app.Library().Instantiate("zuviva/screen/tile/ui_tile");
    auto view = tile->GetComponent<UITileView>();
    ASSERT_TRUE(view);
    view->SetUpSprite("zuviva/screen/pips/4");
    EXPECT_EQ(tile->Find("Up")->GetComponent<engine::ui::Image>()->SpriteName(), "zuviva/screen/pips/4");
    // Only the upper picture was set, so the lower half has to stay at the 0 pips picture.
    EXPECT_EQ(tile->Find("Down")->GetComponent<engine::ui::Image>()->SpriteName(), "zuviva/screen/pips/0");
    tile->Destroy();
}

TEST_F(TileAssetsTest, TheBoneyardLaysItsTileOnThePanelAndTakesItAlong) {
    auto hud = app.Library().Instantiate("zuviva/screen/hud/match_hud");
    auto boneyard = hud->GetComponentInChildren<BoneyardView>(true);
    ASSERT_TRUE(boneyard);
    const auto tile = boneyard->RenderedTile();
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->Parent(), hud->Find("Boneyard/Holder")) << "it slides in and out with the panel";
    hud->Destroy();
    // The tile hangs below the panel's holder, so destroying the HUD takes it along. A frame is
    // run first because destruction may be deferred, and the Ref is expected to be empty after it.
    app.RunFrame();
    EXPECT_FALSE(tile);
}

} // namespace
} // namespace zuviva
