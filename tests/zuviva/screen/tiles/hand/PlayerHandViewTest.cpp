/*
 * Exercises the player's hand inside the real HUD: where its tiles stand, how they shrink, and
 * when they can be played. The fixture ties the hand to a game model that the tests edit directly;
 * Deal puts tiles in the model, has the hand show them and lets time run until they have settled.
 * The assertions then read world positions and scales from the scene. Work the hand starts goes on
 * over later frames, so a result is read only after Run or RunFrames has advanced them.
 */
#include <gtest/gtest.h>

#include "tests/zuviva/screen/hud/HudFixture.h"

#include "comms/models/game/GameModel.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "zuviva/match/model/rules/Rules.h"
#include "zuviva/screen/hud/players/PlayerPanelView.h"
#include "zuviva/screen/tiles/TileViewFactory.h"
#include "zuviva/screen/tiles/hand/PlayerHandView.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace zuviva {
namespace {

/// The shipped hand over its stand, with a match model of its own.
class PlayerHandViewTest : public testing::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        hud = Hud();
        hand = hud->GetComponentInChildren<PlayerHandView>(true);
        hand->SetFactory(std::make_shared<TileViewFactory>(nullptr, nullptr));
        // The lambda reads the fixture's pointer at each call, so the hand sees whatever a test
        // writes into the model later.
        hand->SetGame([this] { return game; });
        // With no ZuvivaTree this answers false for any tile. The tests still expect a whole hand
        // to be enabled on an empty board, so that case has to be settled by the hand and not by
        // this check.
        hand->SetPlayableCheck([this](const ZuvivaTile& tile) {
            return game->ZuvivaTree && !game->ZuvivaTree->GetAllPossibleMatches(tile).empty();
        });
    }

    // Replaces the model's tiles and shows them without the flight. It can be called again on a
    // hand that already holds tiles, which is how the tests play a reconnection.
    void Deal(std::vector<std::string> tiles) {
        game->PlayerTiles = HandTiles(tiles.begin(), tiles.end());
        static_cast<void>(hand->ShowTilesOnStartRound(false));
        Run(1);
    }

    // Corners 0 and 2 are opposite, so the mean of their x is the centre whichever of them is on
    // the left.
    float StandCentreX() const {
        const auto corners = hud->FindDescendant("Stand")->GetComponent<engine::RectTransform>()->WorldCorners();
        return (corners[0].x + corners[2].x) / 2;
    }

    std::shared_ptr<GameModel> game = std::make_shared<GameModel>();
    engine::Ref<engine::Node> hud;
    engine::Ref<PlayerHandView> hand;
};

TEST_F(PlayerHandViewTest, EveryHandSizeStandsInOneEvenRowCentredOnTheStand) {
    // Seven tiles keep the usual look; a crowded hand of nine stands closer and smaller.
    for (const auto& [tiles, crowded] : std::vector<std::pair<std::vector<std::string>, bool>>{
             {{"3"}, false},
             {{"1", "2", "3", "4", "5", "6", "7"}, false},
             {{"1", "2", "3", "4", "5", "6", "7", "8", "9"}, true}}) {
        SCOPED_TRACE(tiles.size());
        Deal(tiles);
        const auto row = hand->OrderTilesByXPosition();
        ASSERT_EQ(row.size(), tiles.size());
        const float left = row.front()->GetNode()->WorldPosition().x;
        const float right = row.back()->GetNode()->WorldPosition().x;
        EXPECT_NEAR((left + right) / 2, StandCentreX(), 0.5F);
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The dealt order is the row's order, left to right.
            EXPECT_EQ(row[i]->Tile().UniqueIndex(), tiles[i]);
            EXPECT_EQ(hand->GetTileHandIndex(row[i]->Tile()), static_cast<int>(i));
            // The first gap is the measure for the others, so the comparison starts at the third
            // tile. This also keeps row[1] from being read in a hand of one.
            if (i > 1) {
                const float gap = row[i]->GetNode()->WorldPosition().x - row[i - 1]->GetNode()->WorldPosition().x;
                const float first = row[1]->GetNode()->WorldPosition().x - left;
                EXPECT_NEAR(gap, first, 0.5F);
            }
            // Scales are compared with 0.99 and not with 1, so that rounding in a full-size tile
            // does not count as shrinking.
            EXPECT_EQ(row[i]->GetNode()->LocalScale().x < 0.99F, crowded);
        }
        EXPECT_EQ(hand->SpaceBetweenTiles() < 0.15F, crowded);
    }
}

// A Draw game can leave the whole boneyard in one hand. Each size is reached by a draw on the way up, by a played
// tile on the way down and by a reconnection that deals the hand again, and the row is checked once the tiles have
// taken their size.
TEST_F(PlayerHandViewTest, HandsOfEverySizeADrawGameReachesStandWithoutOverlapOnTheScreen) {
    std::vector<std::string> dealt;
    for (int i = 0; i < 7; ++i)
        dealt.push_back(std::to_string(i));
    // The hand starts with tiles 0 to 6, so the draws below can go on from 7 without repeating an
    // index.
    Deal(dealt);
    // The hand's own area, which keeps clear of the panels beside it.
    const auto area = hand->GetNode()->GetComponent<engine::RectTransform>()->WorldCorners();
    const auto check = [&](std::string_view how) {
        SCOPED_TRACE(fmt::format("{} tiles after {}", hand->Tiles().size(), how));
        const auto row = hand->OrderTilesByXPosition();
        for (std::size_t i = 0; i < row.size(); ++i) {
            const auto node = row[i]->GetNode();
            // The length of the world matrix's first column is the tile's x scale with its
            // parents' scales included. Times Size.x, it gives the width as drawn, which
            // LocalScale alone would not.
            const float half = GameplayTileView::Size.x * glm::length(glm::vec3(node->WorldMatrix()[0])) / 2;
            const float x = node->WorldPosition().x;
            EXPECT_GE(x - half, area[0].x);
            EXPECT_LE(x + half, area[2].x);
            if (i > 0) {
                const auto left = row[i - 1]->GetNode();
                const float leftHalf = GameplayTileView::Size.x * glm::length(glm::vec3(left->WorldMatrix()[0])) / 2;
                // Neighbours may touch: the 0.01 takes up rounding where one tile's right edge
                // meets the next one's left.
                EXPECT_LE(left->WorldPosition().x + leftHalf, x - half + 0.01F) << "tiles " << i - 1 << " and " << i;
            }
        }
    };
    // Sixteen draws, 7 to 22, take the hand from 7 tiles to 23, and the row is checked after each.
    for (int drawn = 7; drawn < 23; ++drawn) {
        auto view = hand->InstantiateTileForPlayerHand({1200, 400, 0},
                                                       ZuvivaTileFactory::CreateZuvivaTile(std::to_string(drawn)));
        static_cast<void>(hand->AddTileToHand(view));
        Run(1);
        check("a draw");
    }
    // TakeTile removes the tile from the hand, which is what ends this loop. The caller then owns
    // what becomes of the view, so its node is destroyed here before the rest close up.
    while (hand->Tiles().size() > 7) {
        auto played = hand->TakeTile(hand->Tiles().front().second->Tile());
        played->GetNode()->Destroy();
        static_cast<void>(hand->UpdateLayout());
        Run(1);
        check("a move");
    }
    // These hands replace the 7 tiles left by the loop above, so each size is reached in one deal
    // and not tile by tile.
    for (const int size : {9, 15, 23}) {
        std::vector<std::string> held;
        for (int i = 0; i < size; ++i)
            held.push_back(std::to_string(i));
        Deal(held);
        check("a reconnection");
    }
}

// On a screen narrower than the design the HUD keeps its height, so the stand narrows between the player's panel and
// the boneyard's tab, and the hand shrinks with it: when it is dealt there, and when the screen changes under it. The
// opponent's row keeps between the info bar and the opponent's panel in the same way.
TEST_F(PlayerHandViewTest, OnANarrowScreenBothRowsShrinkBetweenThePanelsBesideThem) {
    // The limit is copied from the HUD's own canvas, so the test follows the layout if that width
    // changes.
    canvas->GetComponent<engine::ui::Canvas>()->SetNarrowestWidth(
        hud->GetComponent<engine::ui::Canvas>()->NarrowestWidth());
    // Gives the left and right edge in that order, whichever corner comes first.
    const auto edges = [&](std::string_view name) {
        const auto corners = hud->FindDescendant(name)->GetComponent<engine::RectTransform>()->WorldCorners();
        return std::pair{std::min(corners[0].x, corners[2].x), std::max(corners[0].x, corners[2].x)};
    };
    const std::vector<std::string> dealt{"0", "1", "2", "3", "4", "5", "6"};
    const auto check = [&](std::string_view how, bool fullSize) {
        SCOPED_TRACE(how);
        // The free span runs from the right edge of the player's panel to the left edge of the
        // tab. Both are read again at each check, because a resize moves them.
        const float left = edges("PlayerPanel").second;
        const float right = edges("Tab").first;
        const auto row = hand->OrderTilesByXPosition();
        ASSERT_EQ(row.size(), dealt.size());
        for (const auto& tile : row) {
            const auto node = tile->GetNode();
            const float width = GameplayTileView::Size.x * glm::length(glm::vec3(node->WorldMatrix()[0]));
            EXPECT_GE(node->WorldPosition().x - width / 2, left);
            EXPECT_LE(node->WorldPosition().x + width / 2, right);
            EXPECT_GE(width, 48) << "still a target for a finger";
            EXPECT_EQ(node->LocalScale().x > 0.99F, fullSize);
        }
        const auto backs = hud->GetComponentInChildren<OpponentView>()->Tiles();
        ASSERT_EQ(backs.size(), 7U);
        for (const auto& back : backs) {
            const auto corners = back->GetComponent<engine::RectTransform>()->WorldCorners();
            EXPECT_GE(corners[0].x, edges("InfoBar").second);
            EXPECT_LE(corners[2].x, edges("OpponentPanel").first);
        }
    };
    // The new size is set at once, but the layout needs frames to follow it.
    const auto resize = [&](glm::ivec2 size) {
        engine::Service<engine::ui::Ui>().SetScreenSize(size);
        RunFrames(3);
    };
    resize({960, 720});
    // Both rows are dealt once, on the narrow screen. The later checks follow a resize alone, so
    // they show that tiles already standing are laid out again.
    Deal(dealt);
    static_cast<void>(hud->GetComponentInChildren<OpponentView>()->ShowTilesOnStartRound(7, false));
    RunFrames(2);
    check("a deal at 4:3", false);
    resize({1280, 720});
    check("a change to 16:9", true);
    resize({1680, 720});
    check("a change to 21:9", true);
    // Going back shows that the rows shrink again after having grown to full size.
    resize({960, 720});
    check("a change back to 4:3", false);
}

// The deal: one tile after another from off the right edge, each landing upright in its slot with its sound.
TEST_F(PlayerHandViewTest, ADealtHandFliesInOneTileAfterAnotherAndStandsUprightInItsSlots) {
    std::vector<std::string> sounds;
    hand->onSound = [&](std::string_view sound) { sounds.emplace_back(sound); };
    const std::vector<std::string> dealt{"0", "1", "2", "3", "4", "5", "6"};
    game->PlayerTiles = HandTiles(dealt.begin(), dealt.end());
    // The slots are worked out before the deal, so the landing places are compared with positions
    // that the flight had no part in.
    const std::vector<glm::vec3> slots = hand->CalculateTilesPositions(7);
    // The returned task is kept, as the test asks at the end whether the whole deal succeeded.
    auto deal = hand->ShowTilesOnStartRound(true);
    ASSERT_EQ(hand->Tiles().size(), 7U);
    Run(0.1);
    // All seven tiles are already in the hand, though the last has not set out. Its x at 0.1 s is
    // the starting point that the next checks compare with.
    const float source = hand->Tiles().back().second->GetNode()->WorldPosition().x;
    EXPECT_GT(source, slots.back().x) << "the last tile waits off the right";
    Run(0.45);
    // At 0.1 + 0.45 = 0.55 s the last tile must not have moved at all, hence the exact comparison.
    // At 0.7 s, after the next step, it must have left.
    EXPECT_EQ(hand->Tiles().back().second->GetNode()->WorldPosition().x, source) << "its flight starts 0.6 s in";
    EXPECT_LT(hand->Tiles().front().second->GetNode()->WorldPosition().x, source);
    Run(0.15);
    EXPECT_LT(hand->Tiles().back().second->GetNode()->WorldPosition().x, source);
    Run(2);
    ASSERT_TRUE(deal.IsSucceeded());
    for (std::size_t i = 0; i < 7; ++i) {
        const auto node = hand->Tiles()[i].second->GetNode();
        EXPECT_LT(glm::distance(node->WorldPosition(), slots[i]), 1e-3F) << i;
        EXPECT_LT(glm::length(node->LocalEulerAngles()), 1e-3F) << i << " stands upright";
    }
    // One sound for each of the seven tiles.
    EXPECT_EQ(sounds, std::vector<std::string>(7, "Tiles_Deal"));
}

TEST_F(PlayerHandViewTest, OnlyTilesWithAPlaceAreEnabledAndGlowAndAJokerAlwaysIs) {
    Deal({"1", "13", "J1"});
    hand->UpdateTilesAvailability();
    for (const auto& [key, view] : hand->Tiles())
        EXPECT_TRUE(view->IsEnabled() && view->ColliderEnabled() && view->FitGlow()) << key << " on an empty board";

    // The board holds just the 6:6 root, so a tile fits when it has a 6.
    game->ZuvivaTree = std::make_shared<ZuvivaTree>(Rules::MakeRootNode(ZuvivaTile(6, 6), ZuvivaGameVariant::Draw));
    hand->UpdateTilesAvailability();
    std::map<std::string, bool> enabled;
    std::map<std::string, bool> glowing;
    for (const auto& [key, view] : hand->Tiles()) {
        enabled[key] = view->IsEnabled() && view->ColliderEnabled();
        glowing[key] = view->FitGlow();
    }
    const ZuvivaTile fits = ZuvivaTileFactory::CreateZuvivaTile("1");
    const ZuvivaTile misses = ZuvivaTileFactory::CreateZuvivaTile("13");
    // What is expected comes from the tile's own pips, so the test need not know which pips the
    // indices 1 and 13 stand for.
    EXPECT_EQ(enabled["1"], fits.HasPip(6));
    EXPECT_EQ(enabled["13"], misses.HasPip(6));
    EXPECT_TRUE(enabled["J1"]);
    EXPECT_EQ(glowing, enabled) << "the tiles that fit glow, and only they";

    hand->DisableAllTiles();
    for (const auto& [key, view] : hand->Tiles())
        EXPECT_FALSE(view->FitGlow()) << key << ": the glow goes out with the turn";
}

TEST_F(PlayerHandViewTest, ADropOverTheStandReturnsTheTileAndADropOnTheTableDoesNot) {
    Deal({"1", "2", "3"});
    auto dragged = hand->OrderTilesByXPosition()[1];
    const glm::vec3 slot = dragged->GetNode()->WorldPosition();
    const auto [min, max] = hand->ReturnToHandBounds();

    // 50 above the upper bound counts as the table, so the hand must answer false.
    dragged->GetNode()->SetWorldPosition({slot.x, max.y + 50, slot.z});
    auto away = hand->TryReturnTileToHand(dragged->GetNode()->WorldPosition());
    Run(0.1);
    ASSERT_TRUE(away.IsDone());
    EXPECT_FALSE(away.Get());

    bool cleared = false;
    hand->onTileReturned = [&] { cleared = true; };
    // 20 to the side of the slot and halfway up the bounds: inside the hand, but far enough off to
    // show that the tile really moves back.
    dragged->GetNode()->SetWorldPosition({slot.x + 20, (min.y + max.y) / 2, slot.z});
    auto back = hand->TryReturnTileToHand(dragged->GetNode()->WorldPosition());
    Run(1);
    ASSERT_TRUE(back.IsDone());
    EXPECT_TRUE(back.Get());
    EXPECT_TRUE(cleared);
    EXPECT_NEAR(dragged->GetNode()->WorldPosition().x, slot.x, 0.5F) << "the tile went back to its slot";
    EXPECT_FALSE(hand->IsInputLocked());
}

TEST_F(PlayerHandViewTest, ATileTakenInStandsLastAndTheHandCannotBeUnlockedAfterTheMatch) {
    Deal({"1", "2"});
    auto drawn = hand->InstantiateTileForPlayerHand({1200, 400, 0}, ZuvivaTileFactory::CreateZuvivaTile("20"));
    auto taken = hand->AddTileToHand(drawn);
    Run(1);
    ASSERT_TRUE(taken.IsDone());
    // The hand held indices 0 and 1, so a tile added without a slot gets 2.
    EXPECT_EQ(hand->GetTileHandIndex(drawn->Tile()), 2);
    EXPECT_EQ(hand->OrderTilesByXPosition().back(), drawn);

    hand->SetInputLock(true);
    // Once the match has ended, the unlock below must have no effect.
    game->IsGameEnded = true;
    hand->SetInputLock(false);
    EXPECT_TRUE(hand->IsInputLocked());
}

TEST_F(PlayerHandViewTest, ATileGivenBackTakesItsPlaceAndOnceTheTimeIsUpNothingInTheHandCanBePlayed) {
    Deal({"1", "J1", "3"});
    const auto joker = ZuvivaTileFactory::CreateZuvivaTile("J1");
    // The slot is asked for while the joker is still in the hand, and is handed back to
    // AddTileToHand later.
    const auto slot = hand->SlotOf(joker);
    ASSERT_EQ(slot, 1U);
    auto view = hand->TakeTile(joker);
    view->GetNode()->SetParent(hud, true);
    view->GetNode()->SetWorldPosition({640, 500, 0});
    // The two tiles left close the gap, so the joker's place has to be opened again when it
    // returns.
    static_cast<void>(hand->UpdateLayout());
    Run(1);

    // The turn's time runs out while the joker is away: it comes back into its own place, grey like the rest.
    hand->SetTimeUp(true);
    // Without the slot the joker would stand last, as a drawn tile does, and the order would be 1,
    // 3, J1.
    auto back = hand->AddTileToHand(view, slot);
    Run(1);
    ASSERT_TRUE(back.IsDone());
    // The board is empty, which would enable the whole hand; the time being up must win over that.
    hand->UpdateTilesAvailability();
    std::vector<std::string> order;
    for (const auto& tile : hand->OrderTilesByXPosition())
        order.push_back(tile->Tile().UniqueIndex());
    EXPECT_EQ(order, (std::vector<std::string>{"1", "J1", "3"}));
    EXPECT_EQ(hand->GetTileHandIndex(joker), 1) << "the index a move sends";
    for (const auto& [key, tile] : hand->Tiles())
        EXPECT_FALSE(tile->IsEnabled() || tile->ColliderEnabled()) << key;
    hand->SetInputLock(false);
    EXPECT_TRUE(hand->IsInputLocked());

    // The next turn lifts it.
    hand->SetTimeUp(false);
    hand->SetInputLock(false);
    hand->UpdateTilesAvailability();
    EXPECT_FALSE(hand->IsInputLocked());
    for (const auto& [key, tile] : hand->Tiles())
        EXPECT_TRUE(tile->IsEnabled()) << key << " on an empty board";
}

} // namespace
} // namespace zuviva
