/*
 * Plays the app against the sandbox server and follows tile skins from the login, a prize or the
 * profile's Tiles tab to the tiles and the player's saved choice. The scenarios judge by two kinds
 * of evidence: the app's models and views, and the log lines of the messages, recognised by codes
 * such as TA, TB and TC. Some of them edit the account on the server halfway, so that it grants or
 * refuses a skin the app asks for. The counting helpers go over the whole log, so an expected
 * count of one also covers what happened earlier in the scenario.
 */
#include "tests/journeys/SandboxJourney.h"

#include "assets/skins/TileSkinViews.h"
#include "assets/skins/TileSkinsController.h"
#include "assets/skins/TileSkinsModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "economy/goods/GoodsController.h"
#include "economy/goods/IMSGoodsList.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "economy/store/StoreController.h"
#include "services/profile/AccountScreens.h"
#include "services/profile/PlayerProfilePopup.h"
#include "tests/support/Journey.h"
#include "ui/popups/manager/BgPopupManager.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

namespace zuviva {
namespace {

class TileSkinsJourneyTest : public testing::SandboxJourney {
protected:
    // A line counts once however often the text occurs in it, and requests and replies count
    // alike. Searches that end in the closing bracket, such as params=2], keep a longer number
    // like 21 out of the count.
    std::size_t LinesWith(std::string_view text) const {
        return static_cast<std::size_t>(
            std::ranges::count_if(journey->LogLines(), [&](const std::string& line) { return line.contains(text); }));
    }

    // Leaves replies out by asking for SEND as well. The message text is left open after the code,
    // so the parameters do not matter.
    std::size_t Sent(std::string_view code) const {
        const std::string message = fmt::format("[Message: code={}", code);
        return static_cast<std::size_t>(std::ranges::count_if(journey->LogLines(), [&](const std::string& line) {
            return line.contains("SEND ") && line.contains(message);
        }));
    }

    // Waits for an earlier profile to go before it opens a new one, since the grid is looked up by
    // its type and the old one could be found instead. The grid counts as ready when it has loaded
    // and holds at least one skin, so an account without skins would time out here.
    engine::Ref<TileSkinSelectionView> OpenTilesTab() {
        journey->WaitUntil([] { return !Bg::C().popups->TryGetActivePopup<PlayerProfilePopup>(); },
                           "the profile to close");
        std::ignore = AccountScreens::ShowPlayerProfile(ProfileTab::Tiles);
        engine::Ref<TileSkinSelectionView> selection;
        journey->WaitUntil(
            [&selection] {
                // The view is looked up again at each poll because it may not be there yet; the
                // chain below stops at an empty reference before it asks for anything else.
                selection = Bg::V().PopupsLayer->GetComponentInChildren<TileSkinSelectionView>();
                return selection && !selection->IsLoading() && !selection->Items().empty();
            },
            "the skins grid", engine::Seconds(10));
        journey->Wait(engine::Seconds(0.5)); // the preview
        return selection;
    }
};

TEST_F(TileSkinsJourneyTest, TheLoginSkinIsDownloadedOnceWithoutAskingForItsPathAndAFavouriteNotOwnedChangesNothing) {
    Start("tile_skins");
    journey->WaitUntil([] { return Bg::HasC() && Bg::V().IsLobbyDisplayed(); }, "the lobby", engine::Seconds(60));
    journey->WaitUntil(
        [] {
            // The tiles start with the default look, so a material alone proves nothing: its name
            // must have changed from the default's.
            const auto& material = Bg::M().TileSkin->TileSkinMaterial();
            return material && material->name != "Tile Material_0";
        },
        "the login's skin on the tiles");
    // Both texts are needed, because the skin's path can also stand in log lines that are not
    // downloads. That is why the plain search for the path below accepts one or more.
    const auto skinDownloads = std::ranges::count_if(journey->LogLines(), [](const std::string& line) {
        return line.contains("Requesting http") && line.contains("skins/");
    });
    EXPECT_EQ(skinDownloads, 1) << "one download of the skin's bundle";
    EXPECT_THAT(LinesWith("skins/skin_1"), ::testing::Ge(1U));
    EXPECT_EQ(LinesWith("code=TC"), 0U) << "the login reply gave the path";
    EXPECT_TRUE(Bg::M().TileSkin->TileSkinMaterial()->face);

    // A skin the player does not own: the server says no, and the selection stays.
    Bg::C().TileSkins->SetTileSkinAsFavorite(4);
    // The search has no direction, so the first line is the request and the second the server's
    // answer.
    journey->WaitUntil([this] { return LinesWith("code=TB") >= 2; }, "the favourite's answer");
    // A change that must not happen cannot be waited for; the pause gives a wrong one time to
    // show.
    journey->Wait(engine::Seconds(0.5));
    EXPECT_EQ(Bg::M().player->SelectedTileSkinId(), 1);
    journey->CheckLog();
}

// The login names a skin whose bundle the content server does not have: the failure is reported with the path, and
// the tiles keep the default look.
TEST_F(TileSkinsJourneyTest, ALoginSkinWhoseBundleIsMissingIsReportedAndTheTilesWearTheDefault) {
    // The stored device id has to match the account's and be in place before the start, or the
    // login would not land on the account prepared here.
    engine::Service<engine::StoredSettings>().SetString("orvantabg_DeviceId", "missing-skin-device");
    sandbox::Account account;
    account.deviceId = "missing-skin-device";
    account.nickname = "Missing Skin";
    account.balance = 5000;
    account.gamesPlayed = 1;
    // The account owns skin 9 and has it selected, so the login names it like any other skin and
    // the trouble begins with the download.
    account.skins = {1, 9};
    account.selectedSkin = 9;
    server->SetUpAccount(account);
    Start("missing_skin");
    journey->ExpectError("TileSkins: Error loading http://127.0.0.1:{*}/skins/skin_9, request error: HTTP status 404");
    journey->ExpectError("Could not load bundle for skin with URL skins/skin_9");
    journey->WaitUntil([] { return Bg::HasC() && Bg::V().IsLobbyDisplayed(); }, "the lobby", engine::Seconds(60));
    // The log is the signal here, as the tiles look the same before and after the failure and the
    // material has nothing to tell.
    journey->WaitUntil([this] { return LinesWith("Could not load bundle for skin with URL skins/skin_9") >= 1; },
                       "the failed download");
    journey->Wait(engine::Seconds(0.5));
    EXPECT_EQ(LinesWith("code=TC"), 0U) << "the login reply gave the path";
    const auto& material = Bg::M().TileSkin->TileSkinMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->name, "Tile Material_0");
    journey->CheckLog();
}

TEST_F(TileSkinsJourneyTest, WonSkinsAreMadeTheFavouriteAndThePrizeShowsTheFirstOnATileOfOneAndSix) {
    Start("won_skins");
    journey->WaitUntil([] { return Bg::HasC() && Bg::V().IsLobbyDisplayed(); }, "the lobby", engine::Seconds(60));
    // The server has granted the two skins; the app hears of them with the award.
    auto& account = *server->FindAccount(Bg::M().player->user_id());
    // The server's account gets the skins before the app claims them, because a favourite that the
    // account does not own is refused, as with skin 4 above.
    account.skins.insert(account.skins.end(), {3, 2});
    auto goods = std::make_shared<IMSGoodsList>();
    goods->TileSkinIds = {3, 2};
    // The balance is passed unchanged, so the award brings skins and nothing else.
    Bg::C().goods->ClaimGoodsFromCommand(AwardType{1}, {.Goods = goods, .NewBalance = Bg::M().player->balance()});
    journey->WaitUntil(
        [this] { return LinesWith("SEND SetFavoredTileSkinIdCommand:[Message: code=TB, params=3]") > 0; },
        "the favourite's request");
    // This skin did not come with the login, so its path has to be asked for, where the login's
    // own skin needed no such request.
    journey->WaitUntil([this] { return LinesWith("code=TC, params={3}]") > 0; }, "the skin's path request");
    EXPECT_EQ(LinesWith("code=TB, params=2]"), 0U) << "only the first won skin becomes the favourite";

    std::ignore = Bg::C().store->OpenPaymentSuccessPopup({.BalanceAfterPurchase = Bg::M().player->balance(),
                                                          .BalanceBeforePurchase = Bg::M().player->balance(),
                                                          .GoodsFromPurchase = goods},
                                                         PopupDisplayMode::ShowAndRemove,
                                                         PurchaseSuccessfulPopupTitleType::TotalPrizes);
    engine::Ref<PurchaseSuccessfulPopup> popup;
    journey->WaitUntil(
        [&popup] {
            // The popup is kept in the outer reference, so the checks after the wait work on the
            // same one that ended it.
            popup = Bg::C().popups->TryGetActivePopup<PurchaseSuccessfulPopup>();
            return static_cast<bool>(popup);
        },
        "the prizes");
    journey->Wait(engine::Seconds(1));
    auto good = popup->GetNode()->GetComponentInChildren<TileSkinGoodView>();
    ASSERT_TRUE(good) << "the prize shows the skin on a tile";
    auto picture = good->GetNode()->GetComponentInChildren<TileSkinPicture>();
    ASSERT_TRUE(picture && picture->Material());
    EXPECT_EQ(picture->Head(), 1);
    EXPECT_EQ(picture->Tail(), 6);
    journey->Picture("won_skins");
}

TEST_F(TileSkinsJourneyTest, TheTilesTabAsksForTheOwnedSkinsOnceAndSavesOnlyWhatTheServerAccepts) {
    Start("tiles_tab");
    journey->WaitUntil([] { return Bg::HasC() && Bg::V().IsLobbyDisplayed(); }, "the lobby", engine::Seconds(60));
    const int loginSkin = Bg::M().player->SelectedTileSkinId();
    auto selection = OpenTilesTab();
    // Taken as the base for the last check, which opens the tab again and expects the count still
    // to be one.
    EXPECT_EQ(Sent("TA"), 1U);
    const auto& items = selection->Items();
    ASSERT_EQ(items.size(), 2U) << "a new account owns two skins";
    for (const auto& item : items) {
        const auto picture = item->GetNode()->GetComponentInChildren<TileSkinPicture>();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Head(), selection->HeadPip());
        EXPECT_EQ(picture->Tail(), selection->TailPip());
    }
    EXPECT_NE(items[0]->Material(), items[1]->Material()) << "each skin has its own picture";
    EXPECT_FALSE(selection->IsSaveEnabled());
    journey->Picture("tiles_tab");

    // With two skins in the grid one is not the login's, whichever order they come in. The check
    // for the end of the list guards the dereferences that follow.
    const auto other = std::ranges::find_if(items, [&](const auto& item) { return item->SkinId() != loginSkin; });
    ASSERT_NE(other, items.end());
    const int picked = (*other)->SkinId();
    const auto preview = selection->GetNode()->FindDescendant("PreviewTile")->GetComponent<TileSkinPicture>();
    (*other)->Click();
    // Two frames are too short to hide a wait for the server: the preview has to change from the
    // click alone, before anything is saved.
    journey->RunFrames(2);
    EXPECT_EQ(preview->Material(), (*other)->Material()) << "the preview wears the picked skin at once";
    ASSERT_TRUE(selection->IsSaveEnabled());
    selection->OnSaveClicked();
    journey->WaitUntil([&] { return Bg::M().player->SelectedTileSkinId() == picked; }, "the server's yes");
    EXPECT_EQ(LinesWith(fmt::format("code=TB, params={}]", picked)), 1U);

    // The server no longer holds the login skin as owned: its refusal changes nothing.
    auto& account = *server->FindAccount(Bg::M().player->user_id());
    // The skin is taken from the server's account behind the app's back. The grid still lists it
    // and lets it be picked, which is how the request gets as far as a refusal.
    std::erase(account.skins, loginSkin);
    const auto back = std::ranges::find_if(items, [&](const auto& item) { return item->SkinId() == loginSkin; });
    ASSERT_NE(back, items.end());
    (*back)->Click();
    selection->OnSaveClicked();
    // The login skin has not been asked for as favourite before, so its count goes from zero to
    // one with this request.
    journey->WaitUntil([&] { return LinesWith(fmt::format("code=TB, params={}]", loginSkin)) == 1; }, "the request");
    journey->Wait(engine::Seconds(1));
    EXPECT_EQ(Bg::M().player->SelectedTileSkinId(), picked);

    Bg::C().popups->TryGetActivePopup<PlayerProfilePopup>()->OnClosePopupClicked();
    // This replaces the reference that the list of items above belongs to, so that list should not
    // be used from here on.
    selection = OpenTilesTab();
    EXPECT_EQ(Sent("TA"), 1U) << "the owned skins are known now";
}

} // namespace
} // namespace zuviva
