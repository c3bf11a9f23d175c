#include "features/quest/prize/Dynamic3DGoodsTextures.h"

#include "economy/RegisterEconomyViews.h"
#include "economy/goods/IMSGoodsList.h"
#include "engine/app/Application.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "features/quest/models/QuestModel.h"
#include "tests/support/Journey.h"
#include "ui/popups/RegisterPopups.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

/// The dress of a quest's final prize on one of the shipped goods models, on a headless app.
class Dynamic3DGoodsTexturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<engine::Application>(
            engine::ApplicationOptions{.window = {.title = "final prize", .size = {1280, 720}, .hidden = true},
                                       .headless = true,
                                       .simulated = true});
        // Only these views and the popups' own: tests that run later count on other names being unknown.
        RegisterPopups();
        RegisterEconomyViews();
        engine::RegisterComponent<Dynamic3DGoodsTextures>("Dynamic3DGoodsTextures");
        journey = std::make_unique<engine::Journey>(*app, "final_prize", ::testing::TempDir() + "journeys/final_prize");
    }
    void TearDown() override {
        journey.reset();
        app.reset();
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
};

TEST_F(Dynamic3DGoodsTexturesTest, AQuestsFinalPrizeDressesItsModelByKind) {
    auto quest = std::make_shared<QuestModel>();
    auto last = std::make_shared<QuestStageModel>();
    last->goods = std::make_shared<IMSGoodsList>();
    quest->questStages = std::vector{std::make_shared<QuestStageModel>(), last};

    auto node = app->Library().Instantiate("economy/goods/gems_big");
    node->SetActive(false);
    auto textures = node->AddComponent<Dynamic3DGoodsTextures>();
    std::vector<int> asked;
    engine::TaskCompletionSource<ImagePtr> download;
    Dynamic3DGoodsTextures::BoardTextureLoader() = [&](int id) {
        asked.push_back(id);
        return engine::Promise<ImagePtr>(download.GetTask());
    };

    // A joker of rarity 3 has no picture of its own.
    auto joker = std::make_shared<CollectiblesPackModel>();
    joker->IsJoker = true;
    joker->MaxRarity = 3;
    last->goods->Packs.push_back(joker);
    textures->SetModel(quest);
    node->SetActive(true);
    journey->RunFrames(1);
    EXPECT_FALSE(textures->Applied());

    // A board waits for its picture with the model hidden.
    node->SetActive(false);
    last->goods->Boards.push_back(7);
    node->SetActive(true);
    journey->RunFrames(1);
    EXPECT_THAT(asked, ::testing::ElementsAre(7));
    Dynamic3DGoodsTextures::BoardTextureLoader() = {};

    EXPECT_EQ(Dynamic3DGoodsTextures::JokerSpriteFor(6, "ace", "five", "four"), "ace");
    EXPECT_EQ(Dynamic3DGoodsTextures::JokerSpriteFor(4, "ace", "five", "four"), "four");
    EXPECT_EQ(Dynamic3DGoodsTextures::JokerSpriteFor(3, "ace", "five", "four"), std::nullopt);
}

} // namespace
} // namespace zuviva
