/*
 * Checks how the app takes in-app messages from login to lobby and acts on them. The tests first
 * shape the sandbox's answers, with a handler, queued events or faults, then start the app and
 * poll its views until the message's effect shows: banners, promotions, offers, decisions to open
 * a popup, sign-ins and videos. The fixtures share one server and one journey, and the more
 * special ones only set what the login brings. Setup has to come before the start, since the
 * messages are asked for during login. Expected errors are registered before the step that logs
 * them.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"

#include "assets/ViewModel.h"
#include "common/format/FormatUtils.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/OpponentModel.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "core/app/shell/MatchShell.h"
#include "economy/bonus/SpinPOView.h"
#include "economy/offers/BgImsCashierPopup.h"
#include "economy/offers/IMSOfferView.h"
#include "economy/offers/PromotionPopup.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/audio/AudioMixer.h"
#include "engine/json/Json.h"
#include "engine/object/Service.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ims/IMSController.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/popups/IMSActionPopup.h"
#include "ims/popups/OpenTablePopup.h"
#include "ims/service/BgIMSController.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "ims/views/IMSBannerView.h"
#include "ims/views/IMSRotatingBannerView.h"
#include "lobby/footer/ChooseYourGameTypePopup.h"
#include "lobby/screen/LobbyTableView.h"
#include "platform/PlatformServices.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/prompts/StoreReview.h"
#include "sandbox/Account.h"
#include "sandbox/Sandbox.h"
#include "sandbox/economy/Cashier.h"
#include "sandbox/ims/OfferEvents.h"
#include "services/account/AccountPopups.h"
#include "services/profile/PlayerProfilePopup.h"
#include "services/rateus/RateUsPopup.h"
#include "tests/support/Journey.h"
#include "ui/popups/base/BgPopupBase.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/controls/ButtonsOverView.h"
#include "ui/views/loading/Preloader.h"

namespace zuviva {
namespace {

using engine::Json;
using ::testing::ElementsAre;

/// Three lobby banners listed out of order, as the service may send them.
Json LoginEvents() {
    // The zones are listed as one, five, three, which is neither the rising nor the falling order
    // of their orr values 1, 5 and 3. The carousel shows them as five, three, one, so the highest
    // orr comes first and the list in iZs does not decide the order.
    return Json::Parse(R"({"1": {"des": [{"id": 2, "iZs": ["one", "five", "three"]}], "iZMp": {
        "one": {"mTe": "B", "lon": "L1", "orr": 1, "src": "ims/banner_table.png", "acn": {"id": 12, "vas": []}},
        "five": {"mTe": "B", "lon": "L1", "orr": 5, "src": "ims/banner_store.png", "acn": {"id": 12, "vas": []}},
        "three": {"mTe": "B", "lon": "L1", "orr": 3, "src": "ims/banner_rooms.png",
                  "acn": {"id": 12, "vas": []}}}}})");
}

/// The app's in-app messages against the sandbox: the start-up's requests and the lobby's rotating banner.
class IMSJourneyTest : public testing::SandboxJourney {
protected:
    // Pass true when the test's own handler sends the zones; _decisionsOnly does the same for
    // fixtures that install their handler in SetUp. The expectation is registered before the wait,
    // because the missions report the missing zone during the login.
    engine::Journey& StartInLobby(std::string name, bool withoutMissionZone = false) {
        Start(std::move(name));
        if (withoutMissionZone || _decisionsOnly)
            ExpectNoMissionZone();
        journey->WaitUntil([] { return Bg::HasC() && Bg::V().IsLobbyDisplayed(); }, "the lobby", engine::Seconds(60));
        return *journey;
    }

    /// Messages that bring their own zones bring no missions banner, which the missions report once or twice at
    /// each login, as the banner is asked for before and after the messages come.
    void ExpectNoMissionZone() {
        journey->ExpectError("[MissionController.GetIMSInteractionZone] [L10 IMSInteractionZone]",
                             engine::Journey::Logged::AtLeastOnce);
    }

    /// Every login's messages carry one decision, as a service that keeps asking would.
    void SendDecisionAtEveryLogin(int decision) {
        _decisionsOnly = true;
        // The handler stays installed, so a login after RestartApp gets the same decision again.
        // The five-star test relies on this to show that the app itself declines to ask twice.
        server->SetRestHandler("ims", [decision](const sandbox::RestCall&) {
            // In the format string a doubled brace stands for a literal one. For decision 19 the
            // text becomes {"1": {"des": [{"id": 19}], "iZMp": {}}}, a login event with a decision
            // and an empty map of zones.
            return Json::Object(
                {{"ims",
                  Json::Object({{"bPe", sandbox::cashier::Json(sandbox::Account{})},
                                {"evs", Json::Parse(fmt::format(R"({{"1": {{"des": [{{"id": {}}}], "iZMp": {{}}}}}})",
                                                                decision))}})}});
        });
    }

    /// Set when the logins' messages carry a decision and no zones.
    bool _decisionsOnly = false;

    // Looked up afresh at every call, so it follows the lobby that Bg::V() holds at that moment,
    // also after a restart has built another. Waits that run while the lobby is still being filled
    // test the reference before using it.
    static engine::Ref<IMSRotatingBannerView> Carousel() {
        return Bg::V().lobby()->GetComponentInChildren<IMSRotatingBannerView>();
    }

    /// A player of one game on this device, set up before the start; answers the account's id.
    std::int64_t SetUpPlayer(const std::string& deviceId) {
        // The same id goes into the app's stored settings and into the server's account. That
        // match is what makes the login from this device find this player rather than another one.
        engine::Service<engine::StoredSettings>().SetString("orvantabg_DeviceId", deviceId);
        sandbox::Account player;
        player.deviceId = deviceId;
        player.gamesPlayed = 1;
        return server->SetUpAccount(player).id;
    }

    /// Makes the account's next login show the zones' popups, in order, and nothing else.
    void PopupsAtNextLogin(std::int64_t accountId, Json zones, Json ids) {
        // Event "1" is the login's, the same number the app sends as eId in its request. The zones
        // map defines the popups by name, while ids says which of them are shown and in which
        // order, so every name in ids needs its entry in zones.
        server->QueueImsEvent(
            accountId, "1",
            Json::Object({{"des", Json::Array({Json::Object(
                                      {{"id", 1}, {"wet", 1}, {"vas", Json::Array()}, {"iZs", std::move(ids)}})})},
                          {"iZMp", std::move(zones)}}));
    }

    static std::vector<std::string> BannerIds() {
        std::vector<std::string> ids;
        // A banner without a model adds an empty id instead of being skipped, so the result has
        // one entry per banner and an unfilled one shows up in a comparison.
        for (const auto& banner : Carousel()->Banners())
            ids.push_back(banner->Model() ? banner->Model()->id : "");
        return ids;
    }
};

TEST_F(IMSJourneyTest, StartUpAsksForTheLoginMessagesAndTheLobbyTurnsItsBanners) {
    std::vector<Json> requests;
    bool trackingSent = false;
    // The sandbox answers a command only once its digest checks out, so a request seen here was signed.
    server->SetRestHandler("ims", [&requests](const sandbox::RestCall& call) {
        requests.push_back(call.body);
        return Json::Object(
            {{"ims", Json::Object({{"bPe", sandbox::cashier::Json(sandbox::Account{})}, {"evs", LoginEvents()}})}});
    });
    server->SetRestHandler("updateExternalTracking", [&trackingSent](const sandbox::RestCall&) {
        trackingSent = true;
        return Json::Object();
    });
    auto& journey = StartInLobby("ims_lobby_banners", true);
    // The lobby is displayed by now, so this also rules out a second request for messages on the
    // way there. It is an ASSERT because requests[0] is read next.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["eId"].AsInt(), 1);
    journey.WaitUntil([&trackingSent] { return trackingSent; }, "the tracking identifiers");

    journey.WaitUntil([] { return Carousel() && Carousel()->Banners().size() == 3; }, "three banners");
    EXPECT_THAT(BannerIds(), ElementsAre("five", "three", "one"));
    journey.WaitUntil([] { return Carousel()->CurrentBanner()->IsLoadedAndVisible(); }, "the first picture");
    // The slot's default picture gives way to the banners. The test with a failing message service
    // checks the opposite case, where it stays active.
    EXPECT_FALSE(Bg::V().lobby()->FindDescendant("Default")->ActiveSelf());

    // A page every 3.3 seconds: 3 waiting, 0.3 sliding.
    const int start = Carousel()->Carousel().CurrentPage();
    // Counted from the start of a rest, 3.5 seconds cover one cycle of 3.3 and end 0.2 into the
    // next rest. Another 3.3 make 6.8, just past the second turn at 6.6. From a start page of 2
    // the expected pages are 0 and then 1, as the modulo wraps over three banners.
    journey.Wait(engine::Seconds(3.5));
    EXPECT_EQ(Carousel()->Carousel().CurrentPage(), (start + 1) % 3);
    journey.Wait(engine::Seconds(3.3));
    EXPECT_EQ(Carousel()->Carousel().CurrentPage(), (start + 2) % 3);
    journey.Picture("banners");

    // A swipe to the right brings the previous page back at once.
    journey.Drag("Banners", {120, 0});
    // The carousel stood at start + 2, so one page back is start + 1. Half a second covers the 0.3
    // of a slide and stays well below the three seconds of rest before a turn of its own.
    journey.Wait(engine::Seconds(0.5));
    EXPECT_EQ(Carousel()->Carousel().CurrentPage(), (start + 1) % 3);

    // The carousel's pages take their pictures from the content server's base address; popups and the app's own
    // banner slots from the remote asset root, once one is configured.
    const std::string cdn = BgIMSViewExtensions::ImsAssetBase();
    // Until productionBase is set, both functions give the same base. Once it is set,
    // ResolveIMSAssetPath moves to it and ImsAssetBase must not, or the carousel would look for
    // its pictures in the popups' place.
    EXPECT_EQ(BgIMSViewExtensions::ResolveIMSAssetPath("ims/a.png"), cdn + "ims/a.png");
    Bg::M().view->assetPath.productionBase = "http://127.0.0.1:1/remote/";
    EXPECT_EQ(BgIMSViewExtensions::ResolveIMSAssetPath("ims/a.png"), "http://127.0.0.1:1/remote/ims/a.png");
    EXPECT_EQ(BgIMSViewExtensions::ImsAssetBase(), cdn);
}

/// A login whose messages open the promotion popup.
class LoginPromotionJourneyTest : public IMSJourneyTest {
protected:
    bool PromotionAtLogin() const override { return true; }
};

TEST_F(LoginPromotionJourneyTest, TheLoginsPromotionOpensOverTheLobbyOnceAndItsNoThanksButtonClosesIt) {
    auto& journey = StartInLobby("login_promotion");
    engine::Ref<PromotionPopup> popup;
    // The popup is found before its template is necessarily there, so both are awaited. The offers
    // counted below hang under the template, and reading it too early would go through an empty
    // reference.
    journey.WaitUntil(
        [&popup] {
            popup = Bg::V().BgPopupsLayer->GetComponentInChildren<PromotionPopup>();
            return popup && popup->TemplateInstance();
        },
        "the promotion", engine::Seconds(20));
    journey.Wait(engine::Seconds(1));
    journey.Picture("login_promotion");
    EXPECT_EQ(popup->TemplateInstance()->GetComponentsInChildren<IMSOfferView>(true).size(), 3U);
    EXPECT_FALSE(popup->GetNode()->Find("CloseX")->ActiveSelf());

    journey.Tap("NoThanks");
    // The reference is not looked up again here: it turns empty by itself when the popup is
    // destroyed. The later waits on a popup's closing work in the same way.
    journey.WaitUntil([&popup] { return !popup; }, "the promotion to close");

    // Another way into the lobby within the same login does not offer it again.
    std::ignore = Bg::V().ShowLobby(false);
    // A second promotion would need time to load and open, so its absence is checked only after a
    // pause.
    journey.Wait(engine::Seconds(3));
    EXPECT_FALSE(Bg::V().BgPopupsLayer->GetComponentInChildren<PromotionPopup>());
}

TEST_F(IMSJourneyTest, APromotionWaitsForItsPictureAndOneWhosePictureCannotBeHadGivesWayToTheNext) {
    const std::int64_t id = SetUpPlayer("pictured-promotions-device");
    // Three promotions in a row at login: one whose picture is slow, one whose picture fails, one with none.
    Json zones = Json::Object();
    // The names serve both as keys of the zones and, further down, as the order of showing. The
    // sources tie two of the promotions to the faults set for those files.
    for (const auto& [name, source] : {std::pair<const char*, const char*>{"slow", "ims/popup_coins.png"},
                                       {"broken", "ims/open_table_title.png"},
                                       {"plain", ""}}) {
        Json zone = sandbox::ims::PromotionZone(engine::Time::UtcSeconds());
        // The promotion without a picture has an empty source here, and its zone keeps what
        // PromotionZone made rather than being given an empty src.
        if (*source)
            zone.Set("src", source);
        zone.Set("tDa", Json::Object({{"zone", name}}));
        zones.Set(name, std::move(zone));
    }
    PopupsAtNextLogin(id, std::move(zones), Json::Array({"slow", "broken", "plain"}));
    // Four seconds of delay outlast the check made two seconds after the login, which must find no
    // promotion yet. The refused file is answered with status 503, the status named in the errors
    // expected below.
    server->SetFault("popup_coins.png", {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::seconds{4}});
    server->SetFault("open_table_title.png", {.kind = sandbox::Fault::Kind::Refuse});
    auto& journey = Start("pictured_promotions");
    ExpectNoMissionZone();
    // The tries of the failing picture, and the promotion given up for it.
    journey.ExpectError("Error loading remote image, from url ims/open_table_title.png from CDN http://127.0.0.1:{*}/. "
                        "Request error: HTTP status 503");
    // One expectation for every try: the failing picture is asked for three times before its
    // promotion is given up.
    for (int i = 0; i < 3; ++i)
        journey.ExpectError(
            "RemoteAssetManager: Error loading http://127.0.0.1:{*}/ims/open_table_title.png, request error: HTTP "
            "status 503");
    journey.ExpectError("error: std::runtime_error: could not load the promotion's picture ims/open_table_title.png");
    // Gives an empty reference both when no popup is active and when the active one is something
    // other than a promotion, so the waits can use it without further tests.
    const auto promotion = [] {
        const auto popup = Bg::C().popups->ActivePopup();
        return popup ? popup->GetNode()->GetComponent<PromotionPopup>() : engine::Ref<PromotionPopup>();
    };
    journey.WaitUntil([] { return Bg::HasC() && Bg::V().IsLobbyDisplayed(); }, "the lobby", engine::Seconds(60));
    // The lobby can be displayed before the account is connected. The pause that follows is meant
    // to be counted from the login, as that is what brings the promotions.
    journey.WaitUntil([this] { return server->IsConnected(AccountId()); }, "the login");

    // Nothing shows until the picture has come; then the frame shows it.
    journey.Wait(engine::Seconds(2));
    EXPECT_FALSE(promotion()) << ActivePopupTexts();
    journey.WaitUntil([&] { return static_cast<bool>(promotion()); }, "the slow promotion", engine::Seconds(20));
    // Kept for comparison: after its button is tapped, this popup can still be the active one for
    // a moment, and the wait for the next promotion must not accept it.
    const auto slow = promotion();
    // The background's alpha tells whether a picture is shown. It is 1 here, and 0 for the
    // promotion that has none.
    EXPECT_EQ(slow->BackgroundImage()->GetColor().a, 1.0f);
    journey.Wait(engine::Seconds(1));
    journey.Picture("pictured_promotion");
    journey.Tap("NoThanks");

    // The one whose picture fails leaves nothing behind, and the next one follows.
    journey.WaitUntil([&] { return promotion() && promotion() != slow; }, "the next promotion", engine::Seconds(20));
    EXPECT_EQ(promotion()->BackgroundImage()->GetColor().a, 0.0f) << "the promotion without a picture";
    EXPECT_EQ(LinesWith("could not load the promotion's picture ims/open_table_title.png"), 1U);
    journey.Tap("NoThanks");
    // Both conditions are needed. No promotion is active for a moment between two popups as well,
    // and the lobby takes no taps while its InputLock is visible.
    journey.WaitUntil([&] { return !promotion() && !journey.FindVisible("InputLock"); }, "the lobby to take taps");
    EXPECT_FALSE(Bg::V().BgPopupsLayer->GetComponentInChildren<PromotionPopup>());
}

TEST_F(IMSJourneyTest, ThePaidSpinWaitsForItsSheetComesInDressedSpinsToTheBoughtPrizeAndShowsUndressedWithoutIt) {
    const std::int64_t id = SetUpPlayer("pictured-spin-device");
    // The next login offers the paid spin dressed in its sheet, or in another picture.
    const auto offerAtLogin = [this, id](const char* source) {
        Json zone = sandbox::ims::SpinOfferZone();
        if (source)
            zone.Set("src", source);
        PopupsAtNextLogin(id, Json::Object({{"spin", std::move(zone)}}), Json::Array({"spin"}));
    };
    // The argument true includes inactive nodes. The offer exists but is hidden while its sheet
    // loads, and the test has to find it in that state.
    const auto spin = [] { return Bg::V().PopupsLayer->GetComponentInChildren<SpinPOView>(true); };
    // The preloader is tested before use because these checks are also polled while the app is
    // starting and restarting.
    const auto overlayShown = [] { return Bg::V().preloader() && Bg::V().preloader()->IsShown(); };
    // Goes through spin() without a test, so it may be called only while the offer exists. The
    // same holds for pictured, clips and spinButton, which are built on the same lookup.
    const auto image = [&spin](std::string_view path) {
        return spin()->GetNode()->Find(path)->GetComponent<engine::ui::Image>();
    };
    // The sheet's scenery behind the wheel.
    const auto pictured = [&image] {
        // The sprite's name shows that the picture is the sheet's own, and the alpha that it can
        // be seen. An offer without its sheet must fail this check as a whole.
        return image("Box/Background")->SpriteName() == "bg" && image("Box/Background")->GetColor().a == 1;
    };
    // The offer and the faults must be in place before Start, because the login asks for the
    // messages while the app comes up. The refused picture matters only at the second login, but
    // its fault is set here once for both.
    offerAtLogin(nullptr);
    server->SetFault("spin_po.png", {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::seconds{4}});
    server->SetFault("open_table_title.png", {.kind = sandbox::Fault::Kind::Refuse});
    auto& journey = Start("pictured_spin");
    ExpectNoMissionZone();
    journey.ExpectError(
        "LoaderTools: Error loading http://127.0.0.1:{*}/ims/open_table_title.png, request error: HTTP status 503");
    journey.ExpectError("SpinPOView: the offer's sheet ims/open_table_title.png could not be had; it shows without "
                        "it: LoadTexture2D from:http://127.0.0.1:{*}/ims/open_table_title.png HTTP status 503");
    // The overlay and the still hidden offer must be seen in the same poll. That is the loading
    // state, and the four seconds of delay keep it open long enough to be caught.
    journey.WaitUntil([&] { return Bg::HasC() && spin() && overlayShown(); }, "the spin offer to load",
                      engine::Seconds(60));
    EXPECT_FALSE(spin()->GetNode()->ActiveInHierarchy()) << "hidden until its sheet comes";
    journey.WaitUntil([&] { return spin()->GetNode()->ActiveInHierarchy(); }, "the spin offer", engine::Seconds(20));
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(pictured());
    // The wheel comes in with its button held, then idles on its loop with the button live.
    const auto clips = [&spin] { return spin()->GetNode()->GetComponent<engine::ClipPlayer>(); };
    const auto spinButton = [&spin] {
        return spin()->GetNode()->Find("Box/Side/Spin")->GetComponent<engine::ui::Selectable>();
    };
    // Read right after the offer turns active, with no frames run in between, since WheelIn gives
    // way to WheelLoop by itself when it ends.
    EXPECT_EQ(clips()->Current(), "economy/bonus/SpinPO_WheelIn");
    EXPECT_FALSE(spinButton()->Interactable());
    journey.WaitUntil([&] { return clips()->Current() == "economy/bonus/SpinPO_WheelLoop"; }, "the wheel's loop");
    EXPECT_TRUE(spinButton()->Interactable());
    // The button has just turned live; one more frame lets its face follow that state before the
    // sprite's name is read.
    journey.RunFrames(1);
    EXPECT_EQ(image("Box/Side/Spin")->SpriteName(), "spin_btn") << "the sheet's own face on the live button";
    journey.Picture("pictured_spin");

    // A bought spin turns to the prize the service granted, and its collect closes the offer.
    const auto before = server->FindAccount(AccountId())->balance;
    journey.Tap("$5.00");
    const auto panel = [&spin] { return spin()->GetNode()->Find("Collect"); };
    // The offer is tested first, because panel() goes through spin() and the wait polls it for up
    // to thirty seconds.
    journey.WaitUntil([&] { return spin() && panel()->ActiveSelf(); }, "the prize", engine::Seconds(30));
    const auto won = server->FindAccount(AccountId())->balance - before;
    EXPECT_GT(won, 0);
    EXPECT_EQ(panel()->Find("Box/Coins/Amount")->GetComponent<engine::ui::Text>()->Value(),
              FormatUtils::FormatBalance(won));
    journey.Wait(engine::Seconds(0.6));
    journey.Picture("spin_prize");
    journey.Tap("COLLECT");
    journey.WaitUntil([&] { return !spin(); }, "the spin offer to close", engine::Seconds(10));
    // The popup's closing and the coins' landing are awaited apart, so nothing depends on which of
    // them comes first.
    journey.WaitUntil([] { return Bg::M().player->DisplayedCoinsBalance == Bg::M().player->balance(); },
                      "the coins to land", engine::Seconds(10));

    // The next login's sheet fails: the offer shows in its own pictures, and the overlay goes.
    offerAtLogin("ims/open_table_title.png");
    // A restart builds a new controller, so a changed address shows that Bg::C() no longer gives
    // the one of before. The old pointer is only compared and not followed, as its object does not
    // outlive the restart.
    const auto* old = &Bg::C();
    Bg::C().RestartApp();
    journey.WaitUntil([&] { return Bg::HasC() && &Bg::C() != old && spin() && spin()->GetNode()->ActiveInHierarchy(); },
                      "the spin offer without its sheet", engine::Seconds(60));
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(pictured());
}

TEST_F(LoginPromotionJourneyTest,
       ThePromotionPostsItsImpressionTheOfferBannerShowsItsFiguresAndATableTooDearOffersCoins) {
    // A player with too few coins for any table, whose login brings the message for that case.
    engine::Service<engine::StoredSettings>().SetString("orvantabg_DeviceId", "short-of-coins-device");
    // Built by hand instead of with SetUpPlayer, as it also needs a balance, a nickname and an
    // age. The age is 30 days, or 2,592,000,000 milliseconds. That is more than a 32-bit int can
    // hold, so the LL on the first factor makes the whole product 64 bits wide.
    sandbox::Account player;
    player.deviceId = "short-of-coins-device";
    player.nickname = "Short Of Coins";
    player.balance = 50;
    player.gamesPlayed = 1;
    // Registered a month ago.
    player.registeredAt = engine::Time::UtcMilliseconds() - 30LL * 24 * 3600 * 1000;
    const std::int64_t id = server->SetUpAccount(player).id;
    // Sent with the login but under event "4" rather than "1", so it is kept until a table turns
    // out too dear and does not open with the promotion. A queued event serves one login: after
    // the restart below the same tap finds no message.
    server->QueueImsEvent(id, "4", Json::Parse(R"({"des": [{"id": 1, "iZs": ["short"]}], "iZMp": {
        "short": {"mTe": "P", "tId": "B3", "src": "ims/popup_coins.png", "cBn": "X", "acn": {"id": 1}}}})"));
    auto& journey = StartInLobby("ims_lobby_offers");

    // The promotion reports that it was seen: its tracking data, its metadata, the login's event, the time and how
    // long it took to load.
    engine::Ref<PromotionPopup> promotion;
    journey.WaitUntil(
        [&promotion] {
            promotion = Bg::V().BgPopupsLayer->GetComponentInChildren<PromotionPopup>();
            return promotion && promotion->TemplateInstance();
        },
        "the promotion", engine::Seconds(20));
    journey.WaitUntil([this] { return !server->TrackingPosts().empty(); }, "the impression");
    const auto posts = server->TrackingPosts();
    // Stops the test unless there is exactly one post, as posts[0] is read next. A second
    // impression for the same promotion would fail here too.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].kind, "impression");
    const Json& seen = posts[0].data;
    EXPECT_EQ(seen["zone"].AsString(), "promotion") << "the zone's own tracking data";
    EXPECT_EQ(seen["mDa"].AsString(), "sandbox-promotion");
    EXPECT_EQ(seen["eId"].AsString(), "1");
    // The time is in whole seconds of UTC. The tolerance of five covers what passes between the
    // post and this check.
    EXPECT_NEAR(seen["ts"].AsDouble(), static_cast<double>(engine::Time::UtcSeconds()), 5);
    EXPECT_GE(seen["lt"].AsDouble(), 0);
    EXPECT_LT(seen["lt"].AsDouble(), 10) << "seconds since its load began";
    // Its ways out and its offers' buttons answer the pointer.
    for (const char* name : {"CloseX", "NoThanks"})
        EXPECT_TRUE(promotion->GetNode()->Find(name)->GetComponentInChildren<ButtonsOverView>(true)) << name;
    for (const auto& offer : promotion->TemplateInstance()->GetComponentsInChildren<IMSOfferView>(true))
        EXPECT_TRUE(offer->GetNode()->GetComponentInChildren<ButtonsOverView>(true));
    journey.Tap("NoThanks");
    journey.WaitUntil([&promotion] { return !promotion; }, "the promotion to close");

    // The coins offer leads the rotating banners with its figures and its countdown.
    journey.WaitUntil([] { return Carousel() && Carousel()->Banners().size() == 5; }, "the lobby's banners");
    engine::Ref<IMSBannerView> offer;
    // Found by its zone's id and not by its place, so the test does not depend on which page is in
    // front. Banners without a model are passed over.
    for (const auto& banner : Carousel()->Banners())
        if (banner->Model() && banner->Model()->id == "lobby-offer")
            offer = banner;
    ASSERT_TRUE(offer);
    journey.WaitUntil([&offer] { return offer->IsLoadedAndVisible(); }, "the offer's bundle", engine::Seconds(10));
    // Gives "(none)" when the node or its label is missing. A wait can then go on polling while
    // the banner is built, and a failed comparison prints what was found.
    const auto text = [&offer](std::string_view name) {
        const auto node = offer->GetNode()->FindDescendant(name);
        const auto label = node ? node->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        return label ? label->Value() : std::string("(none)");
    };
    EXPECT_EQ(text("CoinsText"), "12,500");
    EXPECT_EQ(text("PriceText"), "$4.99");
    EXPECT_EQ(text("CoinsMoreText"), "20%");
    // The prefix leaves the seconds open, since how many have passed by now varies from run to
    // run. It holds for one minute of the countdown, so the test has to arrive here within that
    // minute.
    journey.WaitUntil([&] { return text("TimerText").starts_with("04:59:"); }, "the offer's countdown");
    const std::string countdown = text("TimerText");
    journey.Wait(engine::Seconds(2));
    EXPECT_NE(text("TimerText"), countdown) << "it counts down";
    // Pictured as it slides in.
    journey.WaitUntil([&offer] { return Carousel()->CurrentBanner() != offer; }, "the next page", engine::Seconds(20));
    journey.WaitUntil([&offer] { return Carousel()->CurrentBanner() == offer; }, "the offer in front",
                      engine::Seconds(20));
    journey.Wait(engine::Seconds(0.5));
    journey.Picture("offer_banner");

    // A table the player cannot pay for brings the login's message for it, not the store's shortage popup.
    journey.WaitUntil([&journey] { return !journey.FindVisible("InputLock"); }, "the lobby to take taps");
    // Taps the first table's Play button by its position on the screen. A failed ASSERT leaves
    // only this lambda and not the test, so the wait after the call is what then runs out.
    const auto tapATable = [&journey] {
        const auto cards = Bg::V().lobby()->GetComponentsInChildren<LobbyTableView>();
        ASSERT_FALSE(cards.empty());
        journey.TapAt(journey.ScreenCentre(*cards.front()->GetNode()->Find("Play")));
    };
    tapATable();
    engine::Ref<IMSActionPopup> message;
    journey.WaitUntil(
        [&message] {
            message = Bg::V().BgPopupsLayer->GetComponentInChildren<IMSActionPopup>();
            return static_cast<bool>(message);
        },
        "the message for a player short of coins", engine::Seconds(20));
    // The zone's id proves that this is the message queued under event "4". The shortage popup
    // must be absent at the same time, because the message takes its place rather than being added
    // to it.
    EXPECT_EQ(message->Zone()->id, "short");
    EXPECT_FALSE(Bg::C().popups->TryGetActivePopup(PopupType::Insufficient_Funds));
    journey.Wait(engine::Seconds(1));
    journey.Picture("short_of_coins_message");
    // A zone of a template of its own and no offers shows its picture in the promotion frame, with its close button.
    EXPECT_TRUE(message->GetNode()->GetComponent<PromotionPopup>());
    const auto close = message->GetNode()->FindDescendant("CloseX");
    EXPECT_TRUE(close->GetComponentInChildren<ButtonsOverView>(true));
    journey.TapAt(journey.ScreenCentre(*close));
    journey.WaitUntil([&message] { return !message; }, "the message to close");

    // The next login brings no such message: the same tap opens the store's shortage popup.
    const auto* old = &Bg::C();
    // The old lobby is still displayed when the restart is asked for, so without the comparison of
    // addresses the next wait could end at once on the app that is going away.
    Bg::C().RestartApp();
    journey.WaitUntil([old] { return Bg::HasC() && &Bg::C() != old && Bg::V().IsLobbyDisplayed(); }, "the lobby again",
                      engine::Seconds(60));
    journey.WaitUntil([] { return Bg::V().BgPopupsLayer->GetComponentInChildren<PromotionPopup>().Lock() != nullptr; },
                      "the promotion again", engine::Seconds(20));
    journey.Wait(engine::Seconds(2));
    journey.Tap("NoThanks");
    // NoThanks is watched as well as the lock, since a promotion that is still closing would lie
    // over the table that is tapped next.
    journey.WaitUntil([&journey] { return !journey.FindVisible("InputLock") && !journey.FindVisible("NoThanks"); },
                      "the lobby to take taps");
    tapATable();
    journey.WaitUntil(
        [] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup(PopupType::Insufficient_Funds)); },
        "the shortage popup", engine::Seconds(20));
    journey.Wait(engine::Seconds(1));
    journey.Picture("short_of_coins_store");

    // The app believes in a balance the server does not know: the server turns the seat down with its "Uh-oh", and
    // with no message or sale banner for it the cashier waits behind that and opens once it is closed.
    Bg::C().popups->ClearAllPopups();
    // Clearing the popups removes the shortage popup of the step before. The last check of this
    // test looks for that type again and must see only what the refused seat brings.
    journey.WaitUntil([&journey] { return !journey.FindVisible("InputLock"); }, "the lobby to take taps");
    // Raises the balance in the client's model alone. The tap now gets past the app's own check of
    // the price, so the refusal has to come from the server.
    Bg::M().player->SetBalance(1'000'000);
    tapATable();
    journey.WaitUntil([&journey] { return static_cast<bool>(journey.FindVisible("Uh-oh")); }, "the refusal",
                      engine::Seconds(20));
    journey.Tap("OK");
    journey.WaitUntil(
        [] { return Bg::V().BgPopupsLayer->GetComponentInChildren<BgImsCashierPopup>().Lock() != nullptr; },
        "the cashier after the refused seat", engine::Seconds(20));
    EXPECT_FALSE(Bg::C().popups->TryGetActivePopup(PopupType::Insufficient_Funds));
}

TEST_F(IMSJourneyTest, ADecisionToOpenTheCashierWaitsBehindThePopupOnScreenAndOpensOnceThatCloses) {
    auto& journey = StartInLobby("ims_cashier_decision");
    const auto cashier = [] { return Bg::V().BgPopupsLayer->GetComponentInChildren<BgImsCashierPopup>(); };
    // The button's own handler is empty, because the popup closes itself on the tap. It is here
    // only to hold the place on the screen that the cashier has to wait for.
    auto message = app_popups::ShowMessage(
        {.title = "WELCOME BACK", .description = "A message of the lobby.", .buttons = {{"CLOSE", [] {}}}});
    journey.Wait(engine::Seconds(1));
    ASSERT_TRUE(message);

    // Hands the decision straight to the handler, as if the service had sent it, and the next line
    // sets off the event it belongs to. The order matters: the trigger acts on the events the
    // handler holds at that moment.
    Bg::C().ims->imsHandler()->ParseEvents(Json::Parse(R"({"11": {"des": [{"id": 7}]}})"), true);
    Bg::C().ims->TriggerBackToLobbyEvent();
    // Three seconds are enough for a cashier that did not wait its turn to open, so the two checks
    // below would see it.
    journey.Wait(engine::Seconds(3));
    EXPECT_TRUE(message) << "the cashier waits its turn rather than taking the message's place";
    // Together with the check before, this shows that the decision is held back: the message is
    // still there and nothing has been put over it.
    EXPECT_FALSE(cashier());

    journey.Tap("CLOSE");
    journey.WaitUntil([&] { return static_cast<bool>(cashier()); }, "the cashier after the message",
                      engine::Seconds(10));
}

TEST_F(IMSJourneyTest, TheFooterBonusClaimsItsValueALateGrantStillCountsOnceAndTheTableBannerOpensItsTable) {
    auto& journey = StartInLobby("ims_banner_actions");
    journey.WaitUntil([&journey] { return !journey.FindVisible("InputLock"); }, "the lobby to take taps");
    journey.Wait(engine::Seconds(2));
    // Read only after the lobby has settled, since the sums further down compare with this value
    // exactly and not merely for growth.
    const std::int64_t before = Bg::M().player->balance();

    // The footer's bonus claims its own value, with its extra data and metadata. The service is slow: the spinner
    // gives up after ten seconds with nothing shown, and the late grant is still shown and counted in, once.
    server->SetFault("claimDynamicBonus",
                     {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::milliseconds{12000}, .times = 1});
    const auto footer = Bg::V().lobby()->FindDescendant("SpecialSlot");
    ASSERT_TRUE(footer);
    journey.TapAt(journey.ScreenCentre(*footer->FindDescendant("ActionButton")));
    // Waits until the server has received the claim, so the spinner's times below are counted from
    // there. The size is also what allows the first body to be read next.
    journey.WaitUntil([this] { return ImsBodies("claimDynamicBonus").size() == 1; }, "the bonus claim",
                      engine::Seconds(10));
    const Json claim = ImsBodies("claimDynamicBonus")[0];
    EXPECT_EQ(claim["aVe"]["vae"].AsString(), "coins:1000");
    EXPECT_EQ(claim["aVe"]["eDa"].AsString(), "footer-bonus");
    EXPECT_EQ(claim["mDa"].AsString(), "sandbox-footer-bonus");
    const auto spinning = [] { return Bg::V().preloader() && Bg::V().preloader()->IsShown(); };
    // Counted from the claim, the spinner is still on at 5 seconds and gone at 10.5, while the
    // grant comes at about 12. The checks in between therefore see neither the spinner nor the
    // popup nor any new coins.
    journey.Wait(engine::Seconds(5));
    EXPECT_TRUE(spinning()) << "the spinner waits for the grant";
    journey.Wait(engine::Seconds(5.5));
    EXPECT_FALSE(spinning()) << "and gives up after ten seconds";
    EXPECT_FALSE(journey.FindVisible("Collect"));
    EXPECT_EQ(Bg::M().player->balance(), before);
    journey.WaitFor("Collect", engine::Seconds(10));
    journey.Wait(engine::Seconds(1));
    journey.Picture("footer_bonus");
    // The grant is in the model's balance as soon as the popup shows, before Collect is tapped.
    // The header's counter lags behind on purpose and is compared with the old value below. The
    // 1000 are those of the claim's "coins:1000".
    EXPECT_EQ(Bg::M().player->balance(), before + 1000);
    const auto header = Bg::V().lobby()->FindDescendant("Header")->Find("Coins/Balance");
    EXPECT_EQ(header->GetComponentInChildren<engine::ui::Text>(true)->Value(), FormatUtils::FormatBalance(before))
        << "the counters wait for the coins to fly";
    journey.Tap("Collect");
    journey.WaitUntil([before] { return Bg::M().player->balance() == before + 1000; }, "the bonus in the balance",
                      engine::Seconds(10));
    // Collecting must not add the bonus again. The wait before is already met by the grant itself,
    // so these two seconds give a second count the time to show.
    journey.Wait(engine::Seconds(2));
    EXPECT_EQ(Bg::M().player->balance(), before + 1000) << "counted once";
    EXPECT_FALSE(footer->FindDescendant("ActionButton")) << "the paid bonus leaves the footer";
    journey.WaitUntil([before] { return Bg::M().player->DisplayedCoinsBalance == before + 1000; },
                      "the coins to land on the counter", engine::Seconds(5));

    // The table banner opens the search for its table. The rooms of the rooms reply carry no ids, so the table's
    // room is not found and the table is asked for again, which is reported.
    journey.ExpectError("OnPlayClick RequestTableAsync 0 tableId: 1 tableType: C showClose: true");
    // A popup still on screen would take the tap meant for the banner, so the test first waits
    // until none is active.
    journey.WaitUntil([] { return !Bg::C().popups->ActivePopup(); }, "the lobby again", engine::Seconds(10));
    // The carousel turns by itself and a tap on Banners acts on the page in front, so the tap has
    // to follow at once when the wanted banner is current.
    journey.WaitUntil(
        [] {
            const auto banner = Carousel()->CurrentBanner();
            return banner && banner->Model() && banner->Model()->id == "lobby-table";
        },
        "the table banner in front", engine::Seconds(30));
    // The search drops the last opponent's photo.
    Bg::M().opponent->SetProfilePicture(std::make_shared<engine::Sprite>());
    journey.Tap("Banners");
    journey.WaitUntil([] { return Bg::C().matchShell->IsFindGamePopupActive(); }, "the search for its table",
                      engine::Seconds(10));
    // The same id stands in the error expected above, as tableId: 1, so the search is for the
    // banner's own table.
    EXPECT_EQ(Bg::M().lobby->SelectedTableId, 1);
    EXPECT_FALSE(Bg::M().opponent->profilePicture()) << "the last opponent's photo stays for the search";
}

TEST_F(IMSJourneyTest, ASilentMessageServiceStillLetsTheLobbyOpenWithTheDefaultBanner) {
    // Every request for messages is refused with status 503, which the app reports as the failed
    // login event. The test shows that the start does not depend on their answer.
    server->SetFault("ims", {.kind = sandbox::Fault::Kind::Refuse});
    Start("ims_service_down");
    ExpectNoMissionZone();
    journey->ExpectError("Ims RequestEventData Error:IMS_LOGIN_EVENT_ID std::runtime_error: HTTP status 503");
    journey->WaitUntil([] { return Bg::HasC() && Bg::V().IsLobbyDisplayed(); }, "the lobby", engine::Seconds(60));
    journey->Wait(engine::Seconds(1));
    // The carousel is part of the lobby even when no messages came, only without banners, so it is
    // used here without a test for null.
    EXPECT_TRUE(Carousel()->Banners().empty());
    EXPECT_TRUE(Bg::V().lobby()->FindDescendant("Default")->ActiveSelf());
    // The slot's own picture offers the choice of game type.
    journey->WaitUntil([] { return !Bg::V().lobby()->FindDescendant("InputLock")->ActiveInHierarchy(); },
                       "the lobby to take taps");
    journey->Tap("Banners");
    journey->WaitUntil(
        [] { return static_cast<bool>(Bg::V().BgPopupsLayer->GetComponentInChildren<ChooseYourGameTypePopup>()); },
        "the choice of game type", engine::Seconds(10));
}

TEST_F(IMSJourneyTest, ABannerOpensTheTablesOfItsPopupAndOneWhoseLayoutTheAppLacksOpensNothing) {
    // The chn of a banner names the popup zone it leads to. The banner tables leads to picks,
    // whose layout OT the app has, and broken leads to unknown, whose OT9 it has not. The orr
    // values put tables first.
    server->SetRestHandler("ims", [](const sandbox::RestCall&) {
        return Json::Object(
            {{"ims",
              Json::Object({{"bPe", sandbox::cashier::Json(sandbox::Account{})},
                            {"evs", Json::Parse(R"({"1": {"des": [{"id": 2, "iZs": ["tables", "broken"]}], "iZMp": {
            "tables": {"mTe": "B", "lon": "L1", "orr": 5, "src": "ims/banner_table.png",
                       "acn": {"id": 4, "vas": []}, "chn": ["picks"]},
            "broken": {"mTe": "B", "lon": "L1", "orr": 1, "src": "ims/banner_rooms.png",
                       "acn": {"id": 4, "vas": []}, "chn": ["unknown"]},
            "picks": {"mTe": "P", "tId": "OT", "src": "ims/open_table_title.png",
                      "dCt": {"cot": [{"gTId": 1}, {"gTId": 2}]}},
            "unknown": {"mTe": "P", "tId": "OT9", "src": "ims/open_table_title.png",
                        "dCt": {"cot": [{"gTId": 1}]}}}}})")}})}});
    });
    auto& journey = StartInLobby("ims_open_table", true);
    // Both banners are counted, also the one whose popup cannot be made: the missing layout comes
    // out only when the banner is tapped.
    journey.WaitUntil([] { return Carousel() && Carousel()->Carousel().BannerCount() == 2; }, "two banners");
    journey.WaitUntil([&journey] { return !journey.FindVisible("InputLock"); }, "the lobby to take taps");
    // Makes a predicate for WaitUntil. The id is captured by value, because the outer call has
    // returned by the time the wait polls; it points to a string literal, which stays valid.
    const auto showing = [](const char* id) {
        return [id] {
            const auto banner = Carousel()->CurrentBanner();
            return banner && banner->Model() && banner->Model()->id == id;
        };
    };
    journey.WaitUntil(showing("tables"), "the tables banner in front", engine::Seconds(30));
    journey.Tap("Banners");
    const auto openTable = [] { return Bg::V().BgPopupsLayer->GetComponentInChildren<OpenTablePopup>(); };
    journey.WaitUntil([&] { return static_cast<bool>(openTable()); }, "the open-table popup", engine::Seconds(10));
    journey.Wait(engine::Seconds(1));
    journey.Picture("open_table");
    EXPECT_TRUE(openTable()->GetNode()->FindDescendant("OT")->ActiveSelf());
    // The popup must be gone before the next banner is tapped, both to free the lobby and because
    // the check after that tap asks for no open-table popup at all.
    openTable()->Close();
    journey.WaitUntil([&] { return !openTable(); }, "the open-table popup to close", engine::Seconds(5));

    journey.ExpectError("std::runtime_error: There is no Template View with id:OT9 existingViewTemplates:OT,OT3");
    journey.WaitUntil(showing("broken"), "the other banner in front", engine::Seconds(30));
    journey.Tap("Banners");
    journey.Wait(engine::Seconds(3));
    EXPECT_FALSE(openTable()) << "no popup for a layout the app lacks";

    // A slots offer passes its check, yet no popup can be made for it.
    auto handler = std::dynamic_pointer_cast<BgIMSHandler>(IMSController::Instance());
    ASSERT_TRUE(handler);
    // Parses the zones straight into the running handler, so no new login is needed. The template
    // is RS, which the error below reports as the type SlotsPO.
    handler->ParseEvents(Json::Parse(R"({"11": {"des": [], "iZMp": {
        "slots-banner": {"mTe": "B", "lon": "H3", "acn": {"id": 4, "vas": []}, "chn": ["slots"]},
        "slots": {"mTe": "P", "tId": "RS", "dCt": {"cot": [{"cot": 1.99}]}}}}})"),
                         true);
    // Taken from the handler's own zones, since the test runs the banner's action without a view
    // or a tap.
    const auto banner = handler->InteractionZones().at("slots-banner");
    // Passing the check is not enough to open a popup. ValidateAction accepts the banner, and only
    // ExecuteAction finds that no popup exists for the type, reporting it rather than letting the
    // exception out.
    EXPECT_TRUE(handler->ValidateAction(banner, 0));
    journey.ExpectError("std::runtime_error: un supported ims popup type:SlotsPO");
    handler->ExecuteAction(banner, 0);
    journey.Wait(engine::Seconds(1));
    // Searching for the base class covers every popup derived from it, not only the kind this
    // offer would need.
    EXPECT_FALSE(Bg::V().BgPopupsLayer->GetComponentInChildren<BgPopupBase>()) << "nothing opens for it";
}

/// Asks for a rating with every login.
class RateUsJourneyTest : public IMSJourneyTest {
protected:
    void SetUp() override {
        // The base's set-up comes first, so that the server is there to take the handler. The
        // start comes later still, in the test itself.
        IMSJourneyTest::SetUp();
        // This 19 is the number of a decision. It is not the bonus type 19 that the tests pass to
        // Claims.
        SendDecisionAtEveryLogin(19);
    }

    engine::Ref<RateUsPopup> WaitForRateUs(engine::Journey& journey) {
        engine::Ref<RateUsPopup> popup;
        journey.WaitUntil(
            [&popup] {
                // Assigned inside the predicate through the captured reference, so when the wait
                // ends the variable holds the very popup that met it. It stays empty while another
                // type is active.
                popup = Bg::C().popups->TryGetActivePopup(PopupType::Rate_Us).As<RateUsPopup>();
                return static_cast<bool>(popup);
            },
            "the rate-us popup", engine::Seconds(20));
        return popup;
    }

    // Counts the lines in which the app logged sending the command with this type, 18 after the
    // store's review and 19 after the feedback. The text is matched as a part of the line, so a
    // type of 1 would also count 18 and 19.
    std::size_t Claims(engine::Journey& journey, int type) const {
        const std::string code = "code=B3, params=" + std::to_string(type);
        return std::ranges::count_if(
            journey.LogLines(), [&](const std::string& line) { return line.contains("SEND") && line.contains(code); });
    }

    // Takes the balance read before the award, so that growth proves the payment. The popup is
    // passed as a reference that turns empty on closing, which is how the end is noticed.
    void CollectAndWaitForClose(engine::Journey& journey, engine::Ref<RateUsPopup> popup, std::int64_t balance) {
        journey.WaitUntil([&popup] { return popup->CurrentState() == RateUsPopup::State::Collect; }, "the bonus step");
        // The bonus step can show before its award has arrived, and Collect stays disabled until
        // then. A tap before that moment does nothing, so the test waits for the button and not
        // only for the step.
        journey.WaitUntil(
            [&popup] {
                return popup->GetNode()
                    ->Find("Box/CollectStep/Collect")
                    ->GetComponent<engine::ui::Button>()
                    ->IsInteractable();
            },
            "the award", engine::Seconds(10));
        journey.Tap("Collect");
        journey.WaitUntil([&popup] { return !popup; }, "the popup to close", engine::Seconds(10));
        EXPECT_GT(Bg::M().player->balance(), balance);
        // The bonus's coins flew to the counters, which end on the balance the award brought.
        EXPECT_EQ(Bg::M().player->DisplayedCoinsBalance, Bg::M().player->balance());
    }
};

TEST_F(RateUsJourneyTest, ALoginMessageThatAsksForARatingOpensRateUsOverTheLobbyAndFourStarsGoStraightToTheBonus) {
    auto& journey = StartInLobby("ims_rate_us");
    const auto balance = Bg::M().player->balance();
    auto popup = WaitForRateUs(journey);
    journey.Wait(engine::Seconds(1));
    journey.Picture("rate_us");
    EXPECT_EQ(popup->CurrentState(), RateUsPopup::State::Stars);
    // While nothing is chosen the stars fill one by one, then the fifth flickers.
    journey.WaitUntil([&popup] { return popup->IsStarFull(5); }, "all five stars", engine::Seconds(3));
    // An empty fifth star with the fourth still full is the flicker. At the start of a fill the
    // fourth would be empty too, so testing the fifth alone could not tell the two apart.
    journey.WaitUntil([&popup] { return !popup->IsStarFull(5) && popup->IsStarFull(4); }, "the fifth's flicker",
                      engine::Seconds(1));
    // The award may come late: collecting waits for it rather than closing the popup without the coins.
    server->SetFault("B2", {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::milliseconds{2000}, .times = 1});
    journey.Tap("Star4");
    journey.Tap("RATE");
    journey.WaitUntil([&popup] { return popup->CurrentState() == RateUsPopup::State::Collect; }, "the bonus step");
    // The delay of two seconds on B2 keeps the award away at this point, so the step is shown with
    // its button disabled. The tap that follows must leave the popup open.
    EXPECT_FALSE(popup->IsCollectEnabled());
    journey.Tap("Collect");
    EXPECT_TRUE(popup) << "nothing to collect yet";
    CollectAndWaitForClose(journey, popup, balance);
}

TEST_F(RateUsJourneyTest, FiveStarsAskForTheStoresReviewThenPayAndTheLoginAfterOffersItNoMore) {
    auto& journey = StartInLobby("rate_us_five");
    const auto balance = Bg::M().player->balance();
    auto popup = WaitForRateUs(journey);
    journey.Wait(engine::Seconds(2));
    // Counts the stars from 1: for i = 3 the path is Box/StarsStep/StarsRow/Star3/Full.
    const auto star = [&](int i) {
        return popup->GetNode()->Find("Box/StarsStep/StarsRow/Star" + std::to_string(i) + "/Full");
    };
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(star(i)->ActiveInHierarchy()) << "the stars fill as it opens: " << i;
    journey.Picture("rate_us_stars");
    journey.Tap("Star5");
    journey.Tap("RATE");
    // The cast to a reference throws if the platform's review is of another kind, so this test
    // runs only with the desktop one, which counts its launches instead of opening a store.
    auto& review = dynamic_cast<DesktopStoreReview&>(*Platform().review);
    journey.WaitUntil([&review] { return review.Launches() == 1; }, "the store's review", engine::Seconds(10));
    journey.WaitUntil([&] { return Claims(journey, 18) == 1; }, "the review's bonus claim", engine::Seconds(10));
    // The two bonuses exclude each other: the way through the store's review claims 18 and must
    // not claim the feedback's 19 as well.
    EXPECT_EQ(Claims(journey, 19), 0u);
    CollectAndWaitForClose(journey, popup, balance);

    const auto* old = &Bg::C();
    Bg::C().RestartApp();
    journey.WaitUntil([old] { return Bg::HasC() && &Bg::C() != old && Bg::V().IsLobbyDisplayed(); }, "the lobby again",
                      engine::Seconds(60));
    // The service sends its decision at this login too, so the popup would come if the app did not
    // remember the rating. Five seconds give it the time to do so.
    journey.Wait(engine::Seconds(5));
    EXPECT_FALSE(Bg::C().popups->TryGetActivePopup(PopupType::Rate_Us)) << "a rated app is not asked again";
}

TEST_F(RateUsJourneyTest, TwoStarsAskForFeedbackAndLeavingThatStepStillPays) {
    auto& journey = StartInLobby("rate_us_two");
    const auto balance = Bg::M().player->balance();
    auto popup = WaitForRateUs(journey);
    journey.Wait(engine::Seconds(2));
    journey.Tap("Star2");
    journey.Tap("RATE");
    journey.WaitUntil([&popup] { return popup->CurrentState() == RateUsPopup::State::Feedback; }, "the feedback step");
    journey.Wait(engine::Seconds(1));
    journey.Picture("rate_us_feedback");
    const auto subtitle = popup->GetNode()->Find("Box/FeedbackStep/FeedbackSubtitle")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(subtitle->Value(), "& COLLECT");
    journey.Tap("Leave");
    // No feedback has been typed or sent, yet leaving the step claims type 19. That the claim is
    // counted once also rules out a second one up to this point.
    journey.WaitUntil([&] { return Claims(journey, 19) == 1; }, "the feedback's bonus claim", engine::Seconds(10));
    CollectAndWaitForClose(journey, popup, balance);
}

TEST_F(IMSJourneyTest, AfterAnInAppRestartTheBannersComeBackAndTheVideoButtonStillPays) {
    auto& journey = StartInLobby("ims_restart");
    const auto* old = &Bg::C();
    Bg::C().RestartApp();
    journey.WaitUntil([old] { return Bg::HasC() && &Bg::C() != old && Bg::V().IsLobbyDisplayed(); }, "the lobby again",
                      engine::Seconds(60));
    // Gives the new lobby time to receive its messages, because the banners are checked without a
    // wait of their own.
    journey.Wait(engine::Seconds(3));
    ASSERT_TRUE(IMSController::Instance()) << "the new start's handler runs the banners";
    EXPECT_FALSE(Carousel()->Banners().empty());

    const std::int64_t before = Bg::M().player->balance();
    engine::Ref<engine::Node> videoButton;
    // The video button is a banner view too, told from the carousel's pages by its location H4. If
    // no banner has that location the reference stays empty and the ASSERT below stops the test.
    for (const auto& banner : Bg::V().lobby()->GetComponentsInChildren<IMSBannerView>())
        if (banner->Location() == "H4")
            videoButton = banner->GetNode();
    ASSERT_TRUE(videoButton && videoButton->ActiveInHierarchy());
    journey.TapAt(journey.ScreenCentre(*videoButton));
    journey.WaitUntil([before] { return Bg::M().player->balance() > before; }, "the video's bonus",
                      engine::Seconds(30));
    journey.Picture("video_after_restart");
}

TEST_F(IMSJourneyTest, TheVideoButtonSaysSoWhenTheVideoFailsAndPaysNothingWhenClosedEarly) {
    auto& journey = StartInLobby("ims_video_fails");
    journey.Wait(engine::Seconds(2));
    // The desktop network is needed for its scripted outcomes and its record of shows. Another
    // kind would give a null pointer, which the ASSERT catches.
    auto ads = std::dynamic_pointer_cast<DesktopAdNetwork>(engine::Service<PlatformServices>().ads);
    ASSERT_TRUE(ads);
    engine::Ref<engine::Node> videoButton;
    for (const auto& banner : Bg::V().lobby()->GetComponentsInChildren<IMSBannerView>())
        if (banner->Location() == "H4")
            videoButton = banner->GetNode();
    ASSERT_TRUE(videoButton && videoButton->ActiveInHierarchy());
    auto& mixer = engine::Service<engine::AudioMixer>();
    const std::int64_t before = Bg::M().player->balance();

    // The failure holds for the next show alone, so the second tap further down gets a video that
    // does start. The reason given here comes back in the expected error.
    ads->FailNextShow("no fill");
    journey.ExpectError("[VideoAdController.OnRewardedVideoShowFailed] [Error: no fill]");
    journey.TapAt(journey.ScreenCentre(*videoButton));
    journey.WaitFor("Videos are not available at this moment.");
    journey.Wait(engine::Seconds(1));
    journey.Picture("video_failed");
    journey.Tap("CLOSE");
    journey.Wait(engine::Seconds(1));
    // Neither sounds nor playlists may stay muted, so a single one left silent fails the check.
    // The wait for the ad's silence below asks for the opposite, both muted at once.
    EXPECT_FALSE(mixer.AreSoundsMuted() || mixer.ArePlaylistsMuted()) << "the sound is back";

    ads->CloseNextEarly();
    journey.TapAt(journey.ScreenCentre(*videoButton));
    journey.WaitUntil([&mixer] { return mixer.AreSoundsMuted() && mixer.ArePlaylistsMuted(); }, "the ad's silence");
    // Covers the video's early end and leaves time for a bonus to arrive, so that the unchanged
    // balance below has a meaning.
    journey.Wait(engine::Seconds(6));
    EXPECT_FALSE(mixer.AreSoundsMuted() || mixer.ArePlaylistsMuted());
    EXPECT_EQ(Bg::M().player->balance(), before) << "a video closed early pays nothing";
    // The record counts the show that failed as well as the one that was closed early, so each tap
    // asked for exactly one video.
    EXPECT_EQ(ads->GetRecord().shows.size(), 2u);
}

TEST_F(IMSJourneyTest, ABannerThatAsksForTheSocialSignInSignsInAndLogsInAsTheSocialUser) {
    server->SetRestHandler("ims", [](const sandbox::RestCall&) {
        const Json events = Json::Parse(R"({"1": {"des": [{"id": 2, "iZs": ["connect"]}], "iZMp": {
            "connect": {"mTe": "B", "lon": "L1", "orr": 1, "src": "ims/banner_table.png", "acn": {"id": 15}}}}})");
        return Json::Object(
            {{"ims", Json::Object({{"bPe", sandbox::cashier::Json(sandbox::Account{})}, {"evs", events}})}});
    });
    auto& journey = StartInLobby("ims_social_connect", true);
    journey.WaitUntil([] { return Carousel() && Carousel()->Banners().size() == 1; }, "the sign-in banner");
    // CurrentBanner is used without a test, which the wait before allows, as it ends only when the
    // carousel has its one banner.
    journey.WaitUntil([] { return Carousel()->CurrentBanner()->IsLoadedAndVisible(); }, "its picture");
    EXPECT_FALSE(Bg::M().player->IsConnectedToFacebook());

    journey.WaitUntil([&journey] { return !journey.FindVisible("InputLock"); }, "the lobby to take taps");
    journey.Tap("Banners");
    journey.WaitFor("SocialSignIn", engine::Seconds(10));
    journey.Tap("Field");
    journey.Type("Banner Player");
    journey.Tap("SignIn");
    // The login goes again as the social user, and the lobby is built anew for them.
    const auto user = *SocialSignInPopup::UserNamed("Banner Player");
    // Reads the social id from the server's account for this device, and gives an empty string
    // while there is no such account. The device id is taken from Bg::M() at every poll, so the
    // lookup follows the model that is current during the new login.
    const auto socialId = [this] {
        const auto* account = server->FindAccountByDevice(Bg::M().device->deviceId.value_or(""));
        return account ? account->socialId : std::string();
    };
    // The account may be linked before the new lobby stands, so both are asked for in one poll.
    journey.WaitUntil([&] { return socialId() == user.id && Bg::V().IsLobbyDisplayed(); },
                      "the lobby of the social user", engine::Seconds(60));
    EXPECT_TRUE(Bg::M().player->IsConnectedToFacebook());
}

/// Opens the player's profile with every login.
class ProfileMessageJourneyTest : public IMSJourneyTest {
protected:
    void SetUp() override {
        IMSJourneyTest::SetUp();
        // This 12 is a decision's number, not the id 12 in the acn of LoginEvents' banners.
        SendDecisionAtEveryLogin(12);
    }
};

TEST_F(ProfileMessageJourneyTest, AMessagesProfileHidesTheLobbyAsTheHeadersDoes) {
    auto& journey = StartInLobby("ims_profile");
    // The lobby is hidden through its canvas group and not removed, so this one reference serves
    // for the whole test.
    const auto lobbyGroup = Bg::V().lobby()->GetComponent<engine::ui::CanvasGroup>();
    engine::Ref<PlayerProfilePopup> profile;
    journey.WaitUntil(
        [&] {
            // The popup may become active while the lobby is still fading, so the wait asks for
            // both. The exact 0 means fully hidden, as the exact 1 below means fully back.
            profile = Bg::C().popups->TryGetActivePopup<PlayerProfilePopup>();
            return profile && lobbyGroup->Alpha() == 0.0f;
        },
        "the profile over a hidden lobby", engine::Seconds(20));
    // An alpha of zero alone would leave an unseen lobby that still catches taps, so the group
    // must also let them through.
    EXPECT_FALSE(lobbyGroup->BlocksRaycasts());
    profile->OnClosePopupClicked();
    journey.WaitUntil([&] { return lobbyGroup->Alpha() == 1.0f; }, "the lobby again", engine::Seconds(10));
    // Visible again is not yet usable: closing the profile has to give the lobby its input back as
    // well as its alpha.
    EXPECT_TRUE(lobbyGroup->Interactable());
}

} // namespace
} // namespace zuviva
