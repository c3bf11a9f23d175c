#include "features/albums/packs/TablePacksView.h"

#include "app/GameComponents.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "lobby/screen/LobbyTableView.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace zuviva {
namespace {

/// The shipped table card on a headless app, with the albums' mark drawn on it.
class TablePacksViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "packs", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        RegisterGameComponents();
        LobbyTableView::SetMark("AlbumPacks", TablePacksView::MarkCard);
        TablePacksView::resolveTable = [this](const TableModel& table) -> std::optional<CollectiblesConfigModel> {
            const auto rule = rules.find(table.id);
            return rule == rules.end() ? std::nullopt : std::optional(rule->second);
        };
    }
    void TearDown() override {
        TablePacksView::resolveTable = {};
        app.reset();
    }

    bool Shown(std::string_view path) const { return card->Find(path)->ActiveInHierarchy(); }
    std::string SpriteOf(std::string_view path) const {
        return card->Find(path)->GetComponent<engine::ui::Image>()->SpriteName();
    }
    void Show(int id, ZuvivaGameVariant variant = ZuvivaGameVariant::Draw) {
        auto table = std::make_shared<TableModel>();
        table->id = id;
        table->variant = variant;
        std::ignore = card->GetComponent<LobbyTableView>()->UpdateView(table, LobbyTableAnimationType::None, 0);
    }

    std::unique_ptr<engine::Application> app;
    std::map<int, CollectiblesConfigModel> rules;
    engine::Ref<engine::Node> card;
};

// A table that awards packs shows its rarest ones and its special pack's mark on the felt, and names its variant on
// the ribbon in place of its picture; the next table the card takes, without packs, gets its picture back.
TEST_F(TablePacksViewTest, APackTableShowsItsPacksAndNamesItsVariantOnTheRibbon) {
    card = app->Library().Instantiate("lobby/table_card");
    rules[1] = {.maxRarity = {1, 2, 3, 4}, .jokersMaxRarity = {2}};
    rules[2] = {.chanceToWin = 100};

    Show(1);
    EXPECT_TRUE(Shown("Felt/Marks/AlbumPacks/Slots4"));
    EXPECT_FALSE(Shown("Felt/Marks/AlbumPacks/Slots3"));
    EXPECT_EQ(SpriteOf("Felt/Marks/AlbumPacks/Slots4/P4"), "economy/goods/pack/12");
    EXPECT_TRUE(Shown("Felt/Badges/AlbumSpecial"));
    EXPECT_EQ(SpriteOf("Felt/Badges/AlbumSpecial"), "features/albums/packs/table_mark/jokerRush");
    EXPECT_TRUE(Shown("Felt/Ribbon"));
    EXPECT_EQ(card->Find("Felt/Ribbon/Label")->GetComponent<engine::ui::Text>()->Value(), "Draw");
    EXPECT_FALSE(Shown("Felt/Variant"));

    // A rule with no packs still marks its kind, but leaves the felt to the variant's picture.
    Show(2, ZuvivaGameVariant::Block);
    EXPECT_FALSE(Shown("Felt/Marks/AlbumPacks"));
    EXPECT_EQ(SpriteOf("Felt/Badges/AlbumSpecial"), "features/albums/packs/table_mark/guarantee");
    EXPECT_FALSE(Shown("Felt/Ribbon"));
    EXPECT_TRUE(Shown("Felt/Variant"));
    EXPECT_EQ(SpriteOf("Felt/Variant"), "lobby/variants/block");

    Show(3);
    EXPECT_FALSE(Shown("Felt/Marks/AlbumPacks"));
    EXPECT_FALSE(Shown("Felt/Badges/AlbumSpecial"));
    EXPECT_TRUE(Shown("Felt/Variant"));
}

} // namespace
} // namespace zuviva
