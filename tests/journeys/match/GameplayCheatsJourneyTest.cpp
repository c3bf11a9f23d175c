#include "tests/journeys/CheatsJourney.h"

#include "comms/models/game/GameModel.h"
#include "core/views/BgDebugger.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "qa/DebugOptions.h"
#include "qa/features/AlbumsCheats.h"
#include "qa/pages/GameplayCheats.h"
#include "zuviva/screen/ZuvivaGameScreen.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/tiles/GameplayTileView.h"
#include "zuviva/screen/tiles/hand/PlayerHandView.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace zuviva {
namespace {

std::shared_ptr<ZuvivaGameScreen> Screen() {
    auto node = Bg::V().game.Lock();
    return node ? node->GetComponent<ZuvivaGameScreen>().Lock() : nullptr;
}

/// The categories that the options panel lists.
std::set<std::string> Categories() {
    std::set<std::string> names;
    if (auto panel = DebugOptions::Current().Lock())
        for (const auto& category : panel->Categories())
            names.insert(category.name);
    return names;
}

/// A newcomer's first match, with the options panel of a test build.
class GameplayCheatsJourneyTest : public testing::CheatsJourney {
protected:
    int NewAccountGames() const override { return 0; }

    engine::Journey& EnterMatch(std::string name) {
        auto& j = Start(std::move(name));
        j.WaitUntil([] { return Screen() && Bg::V().CurrentState() == BgViewState::Game; }, "the match screen",
                    engine::Seconds(60));
        j.WaitUntil([] { return Screen()->Hand()->Tiles().size() == 7; }, "the dealt hand", engine::Seconds(30));
        j.Wait(engine::Seconds(3));
        return j;
    }
};

// The badge of the test server stays clear of the match's signal bars, on a wide screen and on a 4:3 one.
TEST_F(GameplayCheatsJourneyTest, TheQaBadgeLeavesTheSignalBarsClear) {
    auto& j = EnterMatch("qa_badge_match");
    for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}}) {
        app->GetWindow().SetSize(size);
        j.Wait(engine::Seconds(0.5));
        const auto badge = j.Find("DevModePanel");
        const auto bars = j.Find("Connection");
        EXPECT_FALSE(j.ScreenRect(*badge).Overlaps(j.ScreenRect(*bars))) << size.x << "x" << size.y;
        j.Picture(fmt::format("qa_badge_match_{}x{}", size.x, size.y));
    }
}

TEST_F(GameplayCheatsJourneyTest, InAMatchThePanelBendsTheRoundAndTheMatchResumesAfterTheLogin) {
    // The player holds the sixes and the opponent the lightest tiles, so that the won round counts 15 and 10 for the
    // domino, short of the first match's 50.
    server->GiveFixedDeal(
        engine::Json::Array({"27", "26", "25", "24", "23", "22", "21", "0", "1", "2", "3", "4", "5", "6"}));
    auto& j = EnterMatch("win_round");
    OpenOptions(j);
    const auto inMatch = Categories();
    EXPECT_THAT(inMatch, ::testing::IsSupersetOf({"QA", "Super", "DEV", "Tile Skin", "Time"}));
    EXPECT_FALSE(inMatch.contains("Balance")) << "the lobby's cheats go while the match is shown";
    j.Picture("options_in_match");

    const std::int64_t gameId = Bg::M().game->GameId;
    const auto logins = LinesWith("RCVD LoginCommand");
    TapIn(j, "WinRound", "Button");
    EXPECT_EQ(SentCheats("X3", fmt::format("{},0", gameId)), 1u);
    // The reply closes the panel and logs in again, and the login brings the player back into the match.
    j.WaitUntil([&] { return LinesWith("RCVD LoginCommand") > logins; }, "the login after the cheat",
                engine::Seconds(20));
    j.WaitUntil(
        [gameId] {
            return Screen() && Bg::V().CurrentState() == BgViewState::Game && Bg::M().game &&
                   Bg::M().game->GameId == gameId && Bg::M().game->RoundIndex == 2;
        },
        "the match again, in its second round", engine::Seconds(60));
    EXPECT_EQ(Bg::M().game->CurrentPlayerScore, 25) << "the won round counts";
    EXPECT_FALSE(DebugOptions::Current()->IsShown());

    // The points: the player's, then the opponent's, after the code; the match comes back with them.
    OpenOptions(j);
    TapIn(j, "PlayerPoints", "Value");
    j.Type("30");
    TapIn(j, "OpponentPoints", "Value");
    j.Type("12");
    const auto loginsBeforePoints = LinesWith("RCVD LoginCommand");
    TapIn(j, "UpdatePoints", "Button");
    EXPECT_EQ(SentCheats("X3", fmt::format("{},6,30,12", gameId)), 1u);
    j.WaitUntil([&] { return LinesWith("RCVD LoginCommand") > loginsBeforePoints; }, "the login after the points",
                engine::Seconds(20));
    j.WaitUntil(
        [gameId] {
            return Screen() && Bg::V().CurrentState() == BgViewState::Game && Bg::M().game &&
                   Bg::M().game->GameId == gameId && Bg::M().game->CurrentPlayerScore == 30;
        },
        "the match again, with the new points", engine::Seconds(60));

    // The opponent resigns: back in the lobby, the panel lists the lobby's cheats again.
    OpenOptions(j);
    TapIn(j, "OpponentResign", "Button");
    EXPECT_EQ(SentCheats("X3", fmt::format("{},12", gameId)), 1u);
    WaitForLobby(engine::Seconds(120));
    j.WaitUntil([] { return !Screen(); }, "the match screen to go", engine::Seconds(30));
    const auto inLobby = Categories();
    EXPECT_TRUE(inLobby.contains("Balance")) << ::testing::PrintToString(inLobby);
    EXPECT_FALSE(inLobby.contains("Super"));
    j.CheckLog();
}

TEST_F(GameplayCheatsJourneyTest, APresetLaysItsBoardATypedTileJoinsTheHandAndAMaterialDressesEveryTile) {
    auto& j = EnterMatch("tree_preset");
    OpenOptions(j);
    for (int step = 0; step < 7; ++step) {
        TapIn(j, "TreeIndex", "Plus");
        j.Wait(engine::Seconds(0.3));
    }
    j.WaitUntil([] { return Screen()->Board()->TilesCount() == 4; }, "the four tiles of the last preset");
    EXPECT_EQ(Bg::M().game->ZuvivaTree->ToString(), GameplayCheats::TREE_PRESETS[7]);
    j.Wait(engine::Seconds(1));
    j.Picture("preset_board");
    // There is no ninth preset: the board stays.
    TapIn(j, "TreeIndex", "Plus");
    j.Wait(engine::Seconds(0.5));
    EXPECT_EQ(Screen()->Board()->TilesCount(), 4);
    EXPECT_EQ(Bg::M().game->ZuvivaTree->ToString(), GameplayCheats::TREE_PRESETS[7]);
    // Nor does a typed board that does not read.
    TapIn(j, "TreeAsString", "Value");
    j.Type("25R(24FR(");
    TapIn(j, "TreeAsString", "Name");
    j.Wait(engine::Seconds(0.5));
    EXPECT_EQ(Screen()->Board()->TilesCount(), 4);
    EXPECT_EQ(Bg::M().game->ZuvivaTree->ToString(), GameplayCheats::TREE_PRESETS[7]);

    // A typed tile joins the hand; one that names no tile adds nothing.
    std::string missing;
    for (int index = 0; index < 28 && missing.empty(); ++index) {
        const std::string key = std::to_string(index);
        const auto& tiles = Screen()->Hand()->Tiles();
        if (std::ranges::none_of(tiles, [&](const auto& entry) { return entry.first == key; }) &&
            !Bg::M().game->ZuvivaTree->FindNode(key))
            missing = key;
    }
    const auto held = Screen()->Hand()->Tiles().size();
    for (const std::string& typed : {std::string("99"), missing}) {
        TapIn(j, "TileToAdd", "Value");
        j.Type(typed);
        TapIn(j, "AddTileToPlayerHand", "Button");
        j.Wait(engine::Seconds(1));
    }
    EXPECT_EQ(Screen()->Hand()->Tiles().size(), held + 1);

    TapIn(j, "TileSkin", "Plus");
    TapIn(j, "TileSkin", "Plus");
    j.Wait(engine::Seconds(0.3));
    const auto wearing = [](const std::vector<engine::Ref<GameplayTileView>>& views) {
        return std::ranges::all_of(views, [](const auto& view) {
            return view->Tile().IsJoker() || (view->Material() && view->Material()->name == "Tile Material_2");
        });
    };
    EXPECT_TRUE(wearing(Screen()->Board()->GetNode()->GetComponentsInChildren<GameplayTileView>()));
    std::vector<engine::Ref<GameplayTileView>> hand;
    for (const auto& [key, view] : Screen()->Hand()->Tiles())
        hand.push_back(view);
    EXPECT_TRUE(wearing(hand));
    j.CheckLog();
}

/// A collector in the lobby of a test build, with the debug view's pages.
class CheatPagesJourneyTest : public testing::CheatPagesJourney {};

TEST_F(CheatPagesJourneyTest, TheAlbumPageFillsTheChosenSetOfTheChosenAlbum) {
    auto& j = StartAtLevel("album_page", 20, "Collector");
    j.WaitUntil(
        [] {
            return Bg::C().Find<BgCollectiblesController>() &&
                   Bg::C().Find<BgCollectiblesController>()->controller()->GetCurrentAlbum(true);
        },
        "the current album", engine::Seconds(30));
    const auto album = Bg::C().Find<BgCollectiblesController>()->controller()->GetCurrentAlbum(true);
    ASSERT_GE(album->sets.size(), 2u);
    OpenPage(j, "Collectibles");
    const auto page = Page(j, "Collectibles");
    ASSERT_TRUE(page->ActiveInHierarchy());
    const auto albums = page->FindDescendant("Album")->FindChild("Field")->GetComponent<engine::ui::Dropdown>();
    EXPECT_THAT(albums->Options(), ::testing::Contains(AlbumCheatsView::AlbumOptionText(*album)));
    j.Picture("album_page");

    // The second set, by its place in the list, and then its cheat: the set's own id goes out.
    j.TapAt(j.ScreenCentre(*page->FindDescendant("Set")->FindChild("Field")));
    j.Wait(engine::Seconds(0.3));
    const auto& second = *album->sets[1];
    j.Tap(AlbumCheatsView::SetOptionText(second));
    j.Wait(engine::Seconds(0.3));
    const auto logins = LinesWith("RCVD LoginCommand");
    j.Tap("Fill set");
    EXPECT_EQ(SentCheats("X2", fmt::format("3,{{{},{}}}", album->id, second.id)), 1u);
    j.WaitUntil([&] { return LinesWith("RCVD LoginCommand") > logins; }, "the login after the cheat",
                engine::Seconds(20));
    WaitForLobby();
    j.WaitUntil(
        [&] {
            const auto after = Bg::C().Find<BgCollectiblesController>()->controller()->GetAlbum(album->id);
            return after && after->sets.size() > 1 && after->sets[1]->isCompleted();
        },
        "the filled set", engine::Seconds(30));

    // Letters in the stars field keep the old number.
    OpenPage(j, "Collectibles");
    const auto stars = Page(j, "Collectibles")->FindDescendant("Stars")->FindChild("Field");
    j.TapAt(j.ScreenCentre(*stars));
    j.Type("abc");
    j.Tap("Give stars");
    EXPECT_EQ(SentCheats("X2", fmt::format("8,{{{},100}}", album->id)), 1u);
    j.CheckLog();
}

} // namespace
} // namespace zuviva
