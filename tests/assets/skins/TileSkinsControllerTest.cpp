#include "assets/skins/TileSkinsController.h"

#include "comms/models/player/PlayerModel.h"
#include "engine/async/TaskCompletionSource.h"
#include "tests/engine/async/AsyncFixture.h"
#include "zuviva/match/model/ZuvivaTile.h"

#include <map>

#include <gmock/gmock.h>

namespace zuviva {
namespace {

TileSkinMaterialPtr Named(std::string name) {
    auto material = std::make_shared<TileSkinMaterial>();
    material->name = std::move(name);
    return material;
}

/// Skins whose downloads end when the test says, each with its own result.
class TileSkinsControllerTest : public engine::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        controller = engine::Object::Create<TileSkinsController>(
            model, TileSkinsController::Materials{.defaultMaterial = fallback, .superTileMaterial = super},
            [this](int skinId) { return downloads[skinId].GetTask(); });
    }
    void TearDown() override {
        controller.reset();
        AsyncFixture::TearDown();
    }

    const TileSkinMaterialPtr fallback = Named("Tile Material_0");
    const TileSkinMaterialPtr super = Named("Super");
    std::shared_ptr<TileSkinsModel> model = std::make_shared<TileSkinsModel>();
    std::map<int, engine::TaskCompletionSource<TileSkinMaterialPtr>> downloads;
    std::shared_ptr<TileSkinsController> controller;
    PlayerModel player;
};

TEST_F(TileSkinsControllerTest, TilesWearTheDefaultUntilTheFirstSkinHasLoadedEvenForSkinZero) {
    int changes = 0;
    model->TileSkinMaterialChanged.Subscribe(*controller, [&] { ++changes; });
    controller->Initialize(player);
    EXPECT_EQ(model->TileSkinMaterial(), fallback) << "a login with skin 0 raises no change of its own";

    player.SetSelectedTileSkinId(3);
    const auto skin3 = Named("Skin 3");
    downloads[3].SetResult(skin3);
    RunFrames(1);
    EXPECT_EQ(model->TileSkinMaterial(), skin3);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(controller->GetMaterialForTile(ZuvivaTile(1, 2)), skin3);
    EXPECT_EQ(controller->GetMaterialForTile(ZuvivaTileFactory::CreateZuvivaTile("17J1")), super)
        << "jokers keep their own look whatever the skin";
}

TEST_F(TileSkinsControllerTest, ASlowEarlierDownloadNeverOverridesALaterChoice) {
    controller->Initialize(player);
    player.SetSelectedTileSkinId(1);
    player.SetSelectedTileSkinId(2);
    const auto skin2 = Named("Skin 2");
    downloads[2].SetResult(skin2);
    RunFrames(1);
    downloads[1].SetResult(Named("Skin 1"));
    RunFrames(1);
    EXPECT_EQ(model->TileSkinMaterial(), skin2);

    player.SetSelectedTileSkinId(4);
    downloads[4].SetResult(nullptr);
    RunFrames(1);
    EXPECT_EQ(model->TileSkinMaterial(), fallback) << "a skin that cannot be had falls back to the default";
}

} // namespace
} // namespace zuviva
