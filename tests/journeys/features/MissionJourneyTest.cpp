/*
 * Plays the app from start to lobby, match and popup against a sandbox server, and checks what the
 * player then sees of the missions: banner, table marks, mission popup, results banner and
 * payouts. The fixture's lookups search the live views on each call, so they can be used as wait
 * conditions while screens come and go. A test changes the server first, by progress, goods,
 * faults or a replaced REST handler, and then restarts the app or reopens the popup so that the
 * change is loaded. Errors the app is meant to log are announced before the step that causes them.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"

#include "common/format/FormatUtils.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/startup/BgInit.h"
#include "core/config/ConfigController.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "engine/anim/animator/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/albums/models/AlbumConfig.h"
#include "features/minigames/models/MiniGameConfig.h"
#include "features/missions/controllers/MissionAdapter.h"
#include "features/missions/controllers/MissionController.h"
#include "features/missions/controllers/RemoteAssetBundle.h"
#include "features/missions/views/banners/AdHocMissionEndGameBanner.h"
#include "features/missions/views/banners/AdHocMissionLobbyBanner.h"
#include "features/missions/views/popup/ChallengeViews.h"
#include "features/missions/views/popup/IMSMissionOpenTablePopup.h"
#include "features/missions/views/popup/MissionRewardView.h"
#include "features/missions/views/shared/MissionViewRoutines.h"
#include "features/quest/models/QuestConfig.h"
#include "ims/IMSController.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "lobby/screen/LobbyTableView.h"
#include "sandbox/Sandbox.h"
#include "sandbox/missions/MissionService.h"
#include "tests/support/Journey.h"
#include "tests/support/MatchPlayer.h"
#include "ui/popups/manager/BgPopupManager.h"

namespace zuviva {
namespace {

/// The missions in the whole app against the sandbox: the lobby banner and the mission popup.
class MissionJourneyTest : public testing::SandboxJourney {
protected:
    // An empty reference means that no banner is in the scene. Waits that may begin before the
    // lobby has built one test the reference before they read its text.
    static engine::Ref<missions::AdHocMissionLobbyBannerView> Banner() {
        const auto found = engine::Scene::FindComponents<missions::AdHocMissionLobbyBannerView>();
        return found.empty() ? engine::Ref<missions::AdHocMissionLobbyBannerView>{} : found.front();
    }
    // Looks only under the popup layer, and gives an empty reference when no mission popup is
    // there. The tests therefore use the result itself as the answer to whether the popup is open.
    static engine::Ref<missions::IMSMissionOpenTablePopup> Popup() {
        return Bg::V().BgPopupsLayer->GetComponentInChildren<missions::IMSMissionOpenTablePopup>();
    }

    /// A player of the missions' level in the lobby, the banner counting down, holding five gems.
    engine::Journey& StartAtTheMissionsLevel(std::string name) {
        auto& j = Start(std::move(name));
        WaitForLobby();
        // Level and gems are written on the server while the app is already running, so they reach
        // the client only through the restart that follows.
        EXPECT_TRUE(server->SetProgress(AccountId(), 3, 0));
        EXPECT_TRUE(server->SetGoods(AccountId(), "G", 5));
        Bg::C().RestartApp();
        // A lobby was already up before the restart. Two frames pass first, because a wait begun
        // at once could be met by that old lobby.
        j.RunFrames(2);
        WaitForLobby();
        // A button that can be pressed shows that the mission has arrived and that the player's
        // level unlocks it, which a banner merely being present would not.
        j.WaitUntil([] { return Banner() && Banner()->IsButtonInteractable(); }, "the running mission");
        return j;
    }

    /// Whether the card shows the mission's mark; a card that never showed one has none made yet.
    static bool Marked(const LobbyTableView& card) {
        // A mark that was made once can stay on the card while hidden, so being active in the
        // hierarchy decides, not whether it exists.
        const auto mark = missions::MissionController::TableMark(card, false);
        return mark && mark->GetNode()->ActiveInHierarchy();
    }

    /// The first lobby card that carries the mission's mark.
    static engine::Ref<LobbyTableView> MarkedTable() {
        // The mission popup holds cards of this same type. The tests call this with the popup
        // closed, so that the card found is one of the lobby's.
        for (const auto& card : engine::Scene::FindComponents<LobbyTableView>())
            if (card && Marked(*card))
                return card;
        return {};
    }

    static engine::Ref<missions::AdHocMissionEndGameBannerView> EndGameBanner() {
        const auto found = engine::Scene::FindComponents<missions::AdHocMissionEndGameBannerView>();
        return found.empty() ? engine::Ref<missions::AdHocMissionEndGameBannerView>{} : found.front();
    }

    /// The selected challenge tab of the open mission popup.
    static engine::Ref<missions::ChallengeView> SelectedTab() {
        // Empty both when the popup is closed and when no tab is switched on. Conditions that
        // start right after an opening or a change of tab check for that before using the tab.
        if (!Popup())
            return {};
        for (const auto& tab : Popup()->GetNode()->GetComponentsInChildren<missions::ChallengeView>())
            if (tab && tab->Toggle() && tab->Toggle()->IsOn())
                return tab;
        return {};
    }

    /// Taps the claim on screen, waits for the total prizes over the mission popup and collects them; the coins fly
    /// to the counter, which then reads the server's balance.
    void ClaimAndCollect(engine::Journey& j, const engine::Ref<engine::Node>& claim, std::string_view what,
                         std::int64_t paid) {
        // Both holdings are read before the tap, because the claim changes them on the server. The
        // later checks compare against these two values.
        const auto before = server->FindAccount(AccountId())->balance;
        const auto gemsBefore = HeldGems();
        // A fatal assertion returns from this helper alone, and the calling test carries on after
        // it. It also requires the helper to return void.
        ASSERT_TRUE(claim) << what;
        j.TapAt(j.ScreenCentre(*claim));
        j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup(PopupType::Purchase_Success)); },
                    std::string("the total prizes of ") + std::string(what), engine::Seconds(20));
        EXPECT_TRUE(Popup()) << "the prizes show over the mission";
        j.Wait(engine::Seconds(1));
        // Its gem counter starts from the gems held before the prize, as the lobby's does.
        const auto prizes =
            Bg::C().popups->TryGetActivePopup(PopupType::Purchase_Success).As<PurchaseSuccessfulPopup>();
        ASSERT_TRUE(prizes);
        EXPECT_EQ(prizes->GetNode()->Find("Gems/Amount")->GetComponent<engine::ui::Text>()->Value(),
                  FormatUtils::FormatBalance(gemsBefore))
            << what;
        // The header must still show the old gem count while the prizes are on screen. The new
        // count may appear only after they are collected.
        EXPECT_EQ(LobbyGems(), FormatUtils::FormatBalance(gemsBefore)) << what;
        j.Picture(std::string(what));
        j.Tap("Collect");
        j.WaitUntil([] { return !Bg::C().popups->TryGetActivePopup(PopupType::Purchase_Success); },
                    "the total prizes to close", engine::Seconds(20));
        // An exact sum catches a missing payment as well as a double one: a prize of 1,000 has to
        // leave the server at the earlier balance plus 1,000.
        EXPECT_EQ(server->FindAccount(AccountId())->balance, before + paid) << what;
        // The displayed balance trails the player's balance while the coins fly, so it is waited
        // for. Only then is the balance itself compared, which would show a second credit made on
        // landing.
        j.WaitUntil([&] { return Bg::M().player->DisplayedCoinsBalance == before + paid; },
                    "the coins to land on the counter", engine::Seconds(20));
        EXPECT_EQ(Bg::M().player->balance(), before + paid) << what << " is credited once";
        // The helper is told the coins paid but not the gems, so the expected gem count is read
        // again from the server each time the condition runs.
        j.WaitUntil([&] { return LobbyGems() == FormatUtils::FormatBalance(HeldGems()); },
                    "the lobby's gems to read the gems held", engine::Seconds(5));
    }

    std::int64_t HeldGems() const {
        // An account without an entry for gems counts as holding none. Looking the key up with
        // find leaves the account's goods unchanged.
        const auto& goods = server->FindAccount(AccountId())->goods;
        const auto found = goods.find("G");
        return found == goods.end() ? 0 : found->second;
    }

    /// The gem count in the lobby's header.
    static std::string LobbyGems() {
        // Follows the header's nodes by name without checking each link, so the lobby must be
        // built when this is called.
        return Bg::V()
            .lobby()
            ->FindDescendant("Header")
            ->Find("Gems/Balance")
            ->GetComponent<engine::ui::Text>()
            ->Value();
    }
};

TEST_F(MissionJourneyTest, TheBannerUnlocksAtLevelThreeCountsDownAndOpensTheMissionWithItsTables) {
    auto& j = Start("mission_banner");
    WaitForLobby();
    // The new account has not reached level three, so the locked banner is seen first. This is why
    // the test raises the level itself instead of beginning with StartAtTheMissionsLevel.
    j.WaitUntil([] { return Banner() && Banner()->RibbonText() == "Unlock at lvl 3"; }, "the locked banner");
    EXPECT_FALSE(Banner()->IsButtonInteractable());
    EXPECT_TRUE(Banner()->IsLockShown());

    ASSERT_TRUE(server->SetProgress(AccountId(), 3, 0));
    Bg::C().RestartApp();
    j.RunFrames(2);
    WaitForLobby();
    // The ribbon gives whole days while plenty of time is left. The hours, minutes and seconds
    // form belongs to the last 48 hours.
    j.WaitUntil([] { return Banner() && Banner()->RibbonText() == "Mission 3 Days"; }, "the mission's countdown");
    EXPECT_TRUE(Banner()->IsButtonInteractable());
    j.Picture("banner");

    // The challenge counts at bets of 500 or more: those tables carry the mark, in every variant and room.
    const auto marksFollowTheBet = [&j](std::string_view where) {
        // Waiting for one mark first gives the marks time to appear on the new cards. It also
        // means that each room visited must have at least one table that counts.
        j.WaitUntil([] { return static_cast<bool>(MarkedTable()); }, std::string("marks ") + std::string(where));
        for (const auto& card : Bg::V().lobby()->GetComponentsInChildren<LobbyTableView>())
            if (card->TableData())
                EXPECT_EQ(Marked(*card), card->TableData()->bet >= 500) << where << ", bet " << card->TableData()->bet;
    };
    marksFollowTheBet("in the first room");
    j.Tap("Draw");
    // The cards of the previous variant may already carry marks. Without this pause the check
    // could be met by them before the new tables are shown.
    j.Wait(engine::Seconds(1.5));
    marksFollowTheBet("after a change of variant");
    j.Tap("Next");
    j.Wait(engine::Seconds(1.5));
    marksFollowTheBet("in the next room");

    // The first opening downloads the mission behind the progress bar, then shows its tabs and tables.
    j.Tap("Missions");
    // The popup is on screen before its content is, so both conditions are needed: present, and no
    // longer loading.
    j.WaitUntil([] { return Popup() && !Popup()->IsLoading(); }, "the mission popup", engine::Seconds(20));
    j.WaitFor("PLAY AT THESE TABLES");
    j.Wait(engine::Seconds(1));
    j.Picture("popup");
    // The cache is keyed by the full address of the bundle, so the remote base has to be put
    // before its path here.
    EXPECT_TRUE(missions::RemoteAssetBundle::Shared().IsPrefabInCache(BgIMSViewExtensions::ImsRemoteAssetBase() +
                                                                      "missions/mission_1"));
    j.Tap("Close");
    j.WaitUntil([] { return !Popup(); }, "the popup to close");

    // The second opening takes the kept mission and shows it again.
    j.Tap("Missions");
    j.WaitUntil([] { return Popup() && !Popup()->IsLoading(); }, "the mission popup again", engine::Seconds(20));
    j.WaitFor("PLAY AT THESE TABLES");
    j.Tap("Close");
    j.WaitUntil([] { return !Popup(); }, "the popup to close again");
}

TEST_F(MissionJourneyTest, TheConfigurationsLevelsAndNamesReachTheFeaturesThatOwnThem) {
    auto& j = StartAtTheMissionsLevel("mission_config");
    // The last good copy, as an earlier version of the app stored it, starts the app again when the download fails;
    // the features read their keys from it.
    const int missionLevel = Bg::M().player->level() + 1;
    // The text goes through fmt, where each pair of braces takes an argument: first the sandbox's
    // socket port, then the mission level. The server entry names the running sandbox so that the
    // app can still connect when it starts from this copy.
    engine::Service<engine::StoredSettings>().SetString("CONFIG_XML",
                                                        fmt::format(R"(<?xml version="1.0" encoding="utf-8"?>
<config><serverList><server id="1" host="127.0.0.1" port="{}"/></serverList><maintenance sts="0"/>
<contestMinLevel level="22"/><missionMinLevel level="{}"/><diceMinLevel level="9"/><albumMinLevel level="11"/>
<minigameMinLevel level="12"/><minigameName value="Gumball"/><specialCampaignId value="21212" tableId="0"/></config>)",
                                                                    server->SocketPort(), missionLevel));
    server->SetFault("config.xml", {.kind = sandbox::Fault::Kind::Refuse});
    // Three failed downloads are expected before the stored copy is used, each with an error of
    // its own. The {*} parts stand for the ports and the time, which differ between runs.
    for (int i = 0; i < 3; ++i)
        j.ExpectError("File download failed. uri: http://127.0.0.1:{*}/config.xml?ver=1000000&t={*} port: {*} method: "
                      "GET host: 127.0.0.1 status code: 503 result: HttpError error: HTTP status 503");
    j.ExpectError("[ConfigController.DownloadConfig] [Failed Loading config.xml from remote. Trying to load from "
                  "cache or local file]");
    Bg::C().RestartApp();
    j.RunFrames(2);
    WaitForLobby();
    // The banner locks at the next look at the missions, with the configuration's level.
    std::ignore = missions::MissionAdapter::TryGetEndpointFeatures({}, missions::MissionAdapter::TIMES_OUT);
    j.WaitUntil([&] { return Banner()->RibbonText() == fmt::format("Unlock at lvl {}", missionLevel); },
                "the banner locked at the configuration's level");
    EXPECT_TRUE(Banner()->IsLockShown());
    EXPECT_FALSE(MarkedTable()) << "no table carries the mark below the missions' level";
    // The levels in the stored configuration all differ (22, 4, 9, 11 and 12), so a feature that
    // read another one's key would give a wrong number here.
    EXPECT_EQ(Bg::M().Get<MiniGameConfig>()->minigameName, "Gumball");
    EXPECT_EQ(Bg::M().Get<MiniGameConfig>()->minigameMinLevel, 12);
    // The quest feature takes its level from the dice key of the configuration.
    EXPECT_EQ(QuestMinLevel(), 9);
    EXPECT_EQ(AlbumMinLevel(), 11);
}

TEST_F(MissionJourneyTest, ThePopupClosesItselfOnASilentServiceOrAMissingBundleAndAKeptOneOpensWithoutADownload) {
    auto& j = StartAtTheMissionsLevel("mission_popup_failures");
    // The download cases below mean something only if the bundle is not yet kept, so the test
    // stops here if it is.
    ASSERT_FALSE(missions::RemoteAssetBundle::Shared().IsPrefabInCache(BgIMSViewExtensions::ImsRemoteAssetBase() +
                                                                       "missions/mission_1"));
    std::size_t features = 0;
    const auto answer = server->GetRestHandler("getFeatures");
    // Wraps the handler in place: each request is counted and then answered as before. The
    // original is held by copy, since the name now leads to the wrapper.
    server->SetRestHandler("getFeatures", [&features, answer](const sandbox::RestCall& call) {
        ++features;
        return answer(call);
    });
    const auto open = [&](std::string_view what) {
        // Waits for the popup alone and not for its content, because in the failure cases the
        // content never comes.
        j.Tap("Missions");
        j.WaitUntil([] { return static_cast<bool>(Popup()); }, what, engine::Seconds(5));
    };

    // The service holds its reply back: the popup waits ten seconds for it, then closes by itself.
    server->SetFault("getFeatures", {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::seconds(60)});
    j.ExpectError("[MissionAdapter.GetFeatures] [No reply in time]");
    j.ExpectError("[IMSMissionOpenTablePopup.TryGetEndpointFeatures] [CloseActivePopupAsync]");
    open("the popup with a silent service");
    // The limit is checked from both sides: the popup must still be open after nine seconds, and
    // must be gone within three more.
    j.Wait(engine::Seconds(9));
    EXPECT_TRUE(Popup()) << "still waiting before its ten seconds are up";
    j.WaitUntil([] { return !Popup(); }, "the popup to give up", engine::Seconds(3));
    server->ClearFaults();

    // The bundle cannot be had: the popup closes and keeps nothing.
    server->SetFault("mission_1", {.kind = sandbox::Fault::Kind::Refuse});
    j.ExpectError("Missions: Error loading http://127.0.0.1:{*}/missions/mission_1, request error: HTTP status 503");
    j.ExpectError("Failed getting asset bundle");
    open("the popup without its bundle");
    j.WaitUntil([] { return !Popup(); }, "the popup to close without its bundle", engine::Seconds(20));
    EXPECT_FALSE(missions::RemoteAssetBundle::Shared().IsPrefabInCache(BgIMSViewExtensions::ImsRemoteAssetBase() +
                                                                       "missions/mission_1"));
    server->ClearFaults();

    // A bundle that holds no mission, without the mission's views, is refused and not kept.
    const auto zone = IMSController::Instance()->InteractionZones().at("missions-popup");
    // The zone belongs to the shared controller. Its source is saved here and put back afterwards,
    // or the openings further down would ask for the wrong bundle too.
    const std::string source = zone->source;
    // This bundle can be downloaded, so the popup passes the step that failed above and is stopped
    // by the check of its scripts instead.
    zone->source = "ims/bonus_banner";
    j.ExpectError("[RuntimeReflectionCheck.TryCompareRemoteScriptsToLocalForIdentity] [Remote prefab does not have the "
                  "\"AdHocMissionContainerController\" essential script]");
    j.ExpectError("[IMSMissionOpenTablePopup.RuntimeReflectionCheck] [CloseActivePopupAsync]");
    open("the popup with another bundle");
    j.WaitUntil([] { return !Popup(); }, "the popup to refuse the bundle", engine::Seconds(20));
    EXPECT_FALSE(missions::RemoteAssetBundle::Shared().IsPrefabInCache(BgIMSViewExtensions::ImsRemoteAssetBase() +
                                                                       "ims/bonus_banner"));
    zone->source = source;
    j.CheckLog();

    // Downloaded once, the mission opens again behind a spinner alone, asking for the missions once each time.
    open("the popup");
    j.WaitUntil([] { return !Popup()->IsLoading(); }, "the downloaded mission", engine::Seconds(20));
    j.Tap("Close");
    j.WaitUntil([] { return !Popup(); }, "the popup to close");
    // The earlier openings have been counted as well, so only the difference from this number
    // tells how often the next one asks.
    const auto asked = features;
    open("the kept mission");
    j.WaitUntil([&j] { return static_cast<bool>(j.FindVisible("Spinner")); }, "the spinner", engine::Seconds(2));
    // Looked for while the spinner is still turning. Once the content is shown, a missing
    // percentage would prove nothing about a download.
    EXPECT_FALSE(j.FindVisible("Percentage")) << "no download";
    j.WaitUntil([] { return !Popup()->IsLoading(); }, "the kept mission's content", engine::Seconds(20));
    EXPECT_EQ(features, asked + 1);

    // A table of the popup opens the search for a match there, once.
    const auto searches = LinesWith("ShowFindGamePopup");
    const auto card = Popup()->GetNode()->GetComponentInChildren<LobbyTableView>();
    ASSERT_TRUE(card);
    j.TapAt(j.ScreenCentre(*card->GetNode()->FindDescendant("Play")));
    j.WaitUntil([&] { return LinesWith("ShowFindGamePopup") > searches; }, "the search for a match",
                engine::Seconds(10));
    // The wait above ends at the first new line. This second gives a repeated opening time to show
    // itself before the exact count is checked.
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(LinesWith("ShowFindGamePopup"), searches + 1);
    EXPECT_EQ(Bg::M().lobby->SelectedTableId, card->TableData()->id);
}

TEST_F(MissionJourneyTest, AMissionRunningOutCountsItsLastSecondsThenComesSoonAndTheNextArrivesTwoSecondsLater) {
    auto& j = StartAtTheMissionsLevel("mission_expiry");
    // A mission of twenty seconds takes the place of the running one on the server. The restart
    // then loads it, leaving enough time to see the countdown move.
    server->Get<sandbox::MissionService>().StartMission(AccountId(), 20);
    Bg::C().RestartApp();
    j.RunFrames(2);
    WaitForLobby();
    // Under 48 hours the banner counts hours, minutes and seconds, every second.
    j.WaitUntil([] { return Banner() && Banner()->RibbonText().starts_with("Mission 00:00:1"); },
                "the last seconds of the mission");
    j.WaitUntil([] { return static_cast<bool>(MarkedTable()); }, "the tables the mission counts at");
    const std::string shown = Banner()->RibbonText();
    j.Wait(engine::Seconds(1));
    EXPECT_NE(Banner()->RibbonText(), shown) << "the countdown ticks";

    // Counting starts after the restart, so the requests made while the app started are left out
    // and zero is the right number until the mission is over.
    std::size_t features = 0;
    const auto answer = server->GetRestHandler("getFeatures");
    server->SetRestHandler("getFeatures", [&features, answer](const sandbox::RestCall& call) {
        ++features;
        return answer(call);
    });
    j.WaitUntil([] { return Banner()->RibbonText() == "Mission 00:00:00"; }, "the end of the countdown",
                engine::Seconds(20));
    j.WaitUntil([] { return Banner()->RibbonText() == "Coming Soon"; }, "the banner between missions",
                engine::Seconds(2));
    // Taken as soon as the banner changes, as the start of the two-second gap measured below. It
    // uses the game's frame time, as the later reading does.
    const auto over = engine::Time::FrameTime();
    EXPECT_FALSE(Banner()->IsButtonInteractable());
    EXPECT_FALSE(MarkedTable()) << "no table counts for a mission that is over";
    // The end of the countdown must not itself trigger a request; the first one may come only
    // after the gap.
    EXPECT_EQ(features, 0u);

    j.WaitUntil([&features] { return features > 0; }, "the next mission to be asked for", engine::Seconds(5));
    // With this tolerance the request has to come between 1.9 and 2.1 seconds after the banner
    // changed.
    EXPECT_NEAR((engine::Time::FrameTime() - over).count(), 2.0, 0.1) << "two seconds of the game's clock";
    j.WaitUntil([] { return Banner()->RibbonText() == "Mission 3 Days"; }, "the next mission", engine::Seconds(10));
    EXPECT_TRUE(Banner()->IsButtonInteractable());
    EXPECT_EQ(features, 1u);
}

TEST_F(MissionJourneyTest, AWinAtAMarkedTableFillsTheResultsBannerThenEachChallengeAndTheMissionPayByTaps) {
    auto& j = StartAtTheMissionsLevel("mission_match");
    // The first challenge starts at one win of three, so the single match won below brings it to
    // 2/3.
    server->Get<sandbox::MissionService>().SetProgress(AccountId(), 1, 1);
    // Every round goes to the player: the opponent leads the double six and can never move again.
    server->GiveFixedDeal(
        engine::Json::Array({"0", "1", "2", "3", "4", "5", "23", "27", "9", "13", "14", "18", "19", "20"}));
    j.WaitUntil([] { return static_cast<bool>(MarkedTable()); }, "a table with the mission's mark");
    const auto table = MarkedTable();
    EXPECT_GE(table->TableData()->bet, 500) << "the challenge counts at bets of 500 or more";
    j.TapAt(j.ScreenCentre(*table->GetNode()->FindDescendant("Play")));
    j.WaitUntil([] { return Bg::V().CurrentState() == BgViewState::Game; }, "the match", engine::Seconds(60));
    // Steps follow one another directly as long as there is something to do. When there is
    // nothing, a short pause lets the match move on before the next look.
    while (!harness::MatchOver())
        if (harness::PlayOneStep(j) == harness::MatchStep::Nothing)
            harness::LookAgainShortly(j);

    // The results' banner fills from the progress shown last to the new one.
    j.WaitUntil([] { return EndGameBanner() && EndGameBanner()->ProgressBarText()->Value() == "2/3"; },
                "the results' mission banner at 2/3", engine::Seconds(90));
    // The text can reach its final value before the bar does, so the fill of two thirds is
    // compared only after the animation has had time to end.
    j.Wait(engine::Seconds(1.5));
    EXPECT_FLOAT_EQ(EndGameBanner()->ProgressBarFill()->FillAmount(), 2.0f / 3.0f);
    j.Picture("results");

    // Its button leads to the lobby, where the mission opens by itself.
    j.Tap("OPEN");
    j.WaitUntil([] { return Popup() && !Popup()->IsLoading(); }, "the mission popup on the lobby", engine::Seconds(60));
    j.WaitFor("Win 3 games");
    j.WaitFor("2/3");
    j.Tap("Close");
    j.WaitUntil([] { return !Popup(); }, "the popup to close");
    // Three quiet seconds after closing would reveal a popup that opens itself a second time.
    j.Wait(engine::Seconds(3));
    EXPECT_FALSE(Popup()) << "the mission opens by itself once";

    // The first challenge done: its claim opens the next tab, which shows its lock opening.
    server->Get<sandbox::MissionService>().SetProgress(AccountId(), 1, 3);
    j.Tap("Missions");
    j.WaitUntil([] { return Popup() && !Popup()->IsLoading(); }, "the first challenge done", engine::Seconds(20));
    j.WaitUntil([] { return SelectedTab() && SelectedTab()->ChallengeIndex() == 0; }, "the first tab");
    j.WaitUntil([] { return SelectedTab()->GetChallengeStatus() == missions::ChallengeStatus::Completed; },
                "the first challenge ready to claim", engine::Seconds(5));
    EXPECT_FALSE(missions::Missions().IsLockedChallengeAnimationDone()) << "no lock opens before the claim";
    // The lobby banner's badge counts the one prize waiting.
    const auto badge = Bg::V().lobby()->FindDescendant("Missions")->Find("Icon/Badge");
    EXPECT_TRUE(badge->ActiveInHierarchy());
    EXPECT_EQ(badge->Find("Count")->GetComponent<engine::ui::Text>()->Value(), "1");
    // The service refuses the first claim: it pays nothing and leaves the button to be pressed again.
    std::vector<int> claimed;
    const auto pay = server->GetRestHandler("claimChallengePrize");
    bool refused = false;
    server->SetRestHandler("claimChallengePrize", [&claimed, &refused, pay](const sandbox::RestCall& call) {
        claimed.push_back(static_cast<int>(call.body["oId"].AsInt()));
        // The exchange returns the old value and leaves the flag true. The first call gets false
        // and is refused; the second and all later ones get true and are really paid.
        return std::exchange(refused, true) ? pay(call) : engine::Json::Object({{"sts", "f"}, {"eNr", 2}});
    });
    // The same node is tapped for the refused claim and again for the paid one, so the refusal has
    // to leave this button in place.
    const auto claim = SelectedTab()->GetNode()->Find("Page/Completed/Claim");
    const auto balance = Bg::M().player->balance();
    j.TapAt(j.ScreenCentre(*claim));
    j.WaitUntil([&claimed] { return !claimed.empty(); }, "the refused claim", engine::Seconds(5));
    // The request being recorded does not mean that its reply has been handled. The extra second
    // lets the refusal take effect before the balance is checked.
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(Bg::M().player->balance(), balance);
    EXPECT_FALSE(Bg::C().popups->TryGetActivePopup(PopupType::Purchase_Success));
    ClaimAndCollect(j, claim, "first_challenge", 1'000);
    EXPECT_THAT(claimed, ::testing::ElementsAre(1, 1)) << "refused, then pressed again and paid";
    // The opening lock is a passing state, so the tab and its animation are tested together on
    // each look. A tab that is missing or not yet changed just means looking again.
    j.WaitUntil(
        [] {
            const auto tab = SelectedTab();
            if (!tab || tab->ChallengeIndex() != 1)
                return false;
            const auto animator = tab->GetNode()->GetComponentInChildren<engine::Animator>(true);
            return animator && animator->CurrentState() == "Locked_Open";
        },
        "the second tab selected, its lock opening", engine::Seconds(5));
    j.WaitUntil([] { return SelectedTab()->GetChallengeStatus() == missions::ChallengeStatus::InProgress; },
                "the second challenge in progress", engine::Seconds(5));
    j.Tap("Close");
    j.WaitUntil([] { return !Popup(); }, "the popup to close");

    // Every challenge done: each prize, then the mission's, is claimed from the popup.
    server->Get<sandbox::MissionService>().SetProgress(AccountId(), 2, 5);
    server->Get<sandbox::MissionService>().SetProgress(AccountId(), 3, 2);
    j.Tap("Missions");
    j.WaitUntil([] { return Popup() && !Popup()->IsLoading(); }, "the finished mission", engine::Seconds(20));
    struct Challenge {
        const char* what;
        const char* done;
        std::int64_t coins;
    };
    const Challenge challenges[] = {{"second_challenge", "5/5", 2'000}, {"third_challenge", "2/2", 3'000}};
    // The order starts at 2 because the first challenge is already claimed: order 2 is tab index
    // 1, and order 3 is index 2. No tab is tapped here, so each claim has to lead to the next tab
    // by itself.
    for (int order = 2; const auto& [what, done, coins] : challenges) {
        j.WaitUntil([order] { return SelectedTab() && SelectedTab()->ChallengeIndex() == order - 1; },
                    std::string("the tab of ") + what);
        j.WaitUntil([] { return SelectedTab()->GetChallengeStatus() == missions::ChallengeStatus::Completed; },
                    std::string(what) + " ready to claim", engine::Seconds(5));
        // A finished challenge's bar stands full.
        EXPECT_EQ(SelectedTab()->ProgressBarText()->Value(), done);
        EXPECT_FLOAT_EQ(SelectedTab()->ProgressBarFill()->FillAmount(), 1.0f);
        // The replaced claim handler is still installed, but its one refusal is used up, so these
        // claims are paid at the first tap.
        ClaimAndCollect(j, SelectedTab()->GetNode()->Find("Page/Completed/Claim"), what, coins);
        ++order;
    }
    const auto prize = Popup()->GetNode()->GetComponentInChildren<missions::MissionRewardView>();
    ASSERT_TRUE(prize);
    // The mission's own prize is claimed only after its lock has opened, which follows the claim
    // of the last challenge.
    j.WaitUntil([&prize] { return !prize->IsLockShown(); }, "the mission prize's lock to open", engine::Seconds(5));
    ClaimAndCollect(j, prize->GetNode()->Find("Completed/Claim"), "mission_prize", 10'000);
    EXPECT_TRUE(prize->IsAwardedShown());
    j.Picture("awarded");
    j.Tap("Close");
    j.WaitUntil([] { return !Popup(); }, "the popup to close");
    // The mission still had time left. Here it is the claimed prize that ends it for the banner,
    // not the countdown.
    j.WaitUntil([] { return Banner()->RibbonText() == "Coming Soon"; }, "the banner between missions");
}

} // namespace
} // namespace zuviva
