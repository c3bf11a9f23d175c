/*
 * Instantiates the pack board from its template, gives it a pack, starts its show and samples the
 * scene at chosen moments of simulated time. The pack's rarity bonus decides which of two branches
 * of the board is active, and the pictures follow from rarity and joker flag. The fixture owns the
 * app and the journey that drives it, and the board ends its own life when the show is over.
 */
#include "features/albums/popups/PackBoardView.h"

#include "app/GameComponents.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "tests/support/Journey.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

/// The shipped pack board on a headless app, on the simulated clock.
class PackBoardViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "board", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        RegisterGameComponents();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The journey works on the app by reference, so it is made after the app. Its name and
        // path come from the running test, which keeps the tests' paths apart.
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/board/" + test->name());
        // Without the album's message zone the board keeps its own picture.
        journey->ExpectError("Trying to get album image but iZone is null");
    }
    // The journey goes before the app it refers to.
    void TearDown() override {
        journey.reset();
        app.reset();
    }

    // The model is set before the show starts, because the show's pictures depend on it. The
    // caller gets a reference that turns false once the board has been removed.
    engine::Ref<PackBoardView> Show(int rarity, bool joker, int maniaBonus) {
        auto layer = app->Library().Instantiate("gallery/bg_popup_layer");
        auto board =
            app->Library().Instantiate("features/albums/popups/pack_board", layer)->GetComponent<PackBoardView>();
        auto pack = std::make_shared<CollectiblesPackModel>();
        pack->MaxRarity = rarity;
        pack->IsJoker = joker;
        pack->RarityManiaBonus = maniaBonus;
        board->SetModel(pack);
        board->ShowAnimation();
        return board;
    }
    static std::string SpriteAt(const engine::Ref<PackBoardView>& board, std::string_view path) {
        return board->GetNode()->Find(path)->GetComponent<engine::ui::Image>()->SpriteName();
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
};

TEST_F(PackBoardViewTest, AJokerPackShowsItsPictureAndLogoAndTheBoardThenRemovesItself) {
    auto board = Show(5, true, 0);
    // Long enough for the pictures to be in place, yet before the board removes itself.
    journey->Wait(engine::Seconds(0.8));
    EXPECT_TRUE(board->GetNode()->Find("Regular")->ActiveSelf());
    EXPECT_FALSE(board->GetNode()->Find("Mania")->ActiveSelf());
    // A joker's picture is its rarity plus 10, so rarity 5 gives 15.
    EXPECT_EQ(SpriteAt(board, "Regular/Pack"), "features/albums/popups/board/15");
    EXPECT_EQ(SpriteAt(board, "Regular/Logo"), "features/albums/popups/board/jokerRush");
    journey->Wait(engine::Seconds(3));
    EXPECT_FALSE(board) << "the board goes once its show is over";
}

TEST_F(PackBoardViewTest, ARarityManiaPackTurnsFromItsBaseRarityIntoItsOwn) {
    auto board = Show(5, false, 2);
    journey->Wait(engine::Seconds(0.8));
    EXPECT_TRUE(board->GetNode()->Find("Mania")->ActiveSelf());
    EXPECT_FALSE(board->GetNode()->Find("Regular")->ActiveSelf());
    // The base rarity is the pack's own less the bonus: 5 - 2 = 3, which turns into 5.
    EXPECT_EQ(SpriteAt(board, "Mania/Old"), "features/albums/popups/board/3");
    EXPECT_EQ(SpriteAt(board, "Mania/New"), "features/albums/popups/board/5");
}

} // namespace
} // namespace zuviva
