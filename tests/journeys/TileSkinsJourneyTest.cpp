/*
 * Follows one login's tile skin through the journey's log and the app's model: a single bundle
 * download, then a refused favourite that leaves the selection at 1. The log is counted from the
 * journey's start, so the order of the waits and checks matters.
 */
#include "tests/journeys/SandboxJourney.h"

#include "assets/skins/TileSkinsController.h"
#include "assets/skins/TileSkinsModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/app/Journey.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class TileSkinsJourneyTest : public testing::SandboxJourney {
protected:
    // Counts lines, not hits: a line that holds the text twice adds one. It hides the base
    // fixture's method of the same name.
    std::size_t LinesWith(std::string_view text) const {
        return static_cast<std::size_t>(
            std::ranges::count_if(journey->LogLines(), [&](const std::string& line) { return line.contains(text); }));
    }
};

TEST_F(TileSkinsJourneyTest, TheLoginSkinIsDownloadedOnceWithoutAskingForItsPathAndAFavouriteNotOwnedChangesNothing) {
    Start("tile_skins");
    journey->WaitUntil([] { return Bg::HasC() && Bg::V().IsLobbyDisplayed(); }, "the lobby", engine::Seconds(60));
    journey->WaitUntil(
        [] {
            // A missing material and one named Tile Material_0 both keep the wait going, so the
            // checks below see the skin in place.
            const auto& material = Bg::M().TileSkin->TileSkinMaterial();
            return material && material->name != "Tile Material_0";
        },
        "the login's skin on the tiles");
    const auto skinDownloads = std::ranges::count_if(journey->LogLines(), [](const std::string& line) {
        return line.contains("Requesting http") && line.contains("skins/");
    });
    EXPECT_EQ(skinDownloads, 1) << "one download of the skin's bundle";
    EXPECT_THAT(LinesWith("skins/skin_1"), ::testing::Ge(1U));
    EXPECT_EQ(LinesWith("code=TC"), 0U) << "the login reply gave the path";
    EXPECT_TRUE(Bg::M().TileSkin->TileSkinMaterial()->face);

    // A skin the player does not own: the server says no, and the selection stays.
    Bg::C().TileSkins->SetTileSkinAsFavorite(4);
    journey->WaitUntil([this] { return LinesWith("code=TB") >= 2; }, "the favourite's answer");
    // Gives a late change of the selection time to show before the check.
    journey->Wait(engine::Seconds(0.5));
    EXPECT_EQ(Bg::M().player->SelectedTileSkinId(), 1);
    journey->CheckLog();
}

} // namespace
} // namespace zuviva
