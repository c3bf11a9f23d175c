/*
 * Runs the wheel, promotion, cashier and goods views from their templates in a headless
 * application on a simulated clock. The fixture builds a new application for each test, and the
 * tests replace callbacks in the shared OfferServices instance to supply data and record what the
 * views ask for. After an action they step frames or wait through the journey, then read the node
 * tree: which nodes are active, their texts, sprites and rectangles. An error that a view should
 * report is announced with ExpectError before the step that causes it.
 */
#include "economy/RegisterEconomyViews.h"
#include "economy/bonus/MegaBonusWheelView.h"
#include "economy/goods/views/DynamicSkin.h"
#include "economy/goods/views/GoodsGroupView.h"
#include "economy/goods/views/QuorvaleGoodView.h"
#include "economy/goods/views/ZuvivaGoodsView.h"
#include "economy/offers/BgImsCashierPopup.h"
#include "economy/offers/IMSOfferView.h"
#include "economy/offers/PromotionPopup.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/popups/IMSActionPopup.h"
#include "tests/engine/content/MemorySource.h"
#include "tests/support/Journey.h"
#include "ui/assets/images/MultiImage.h"
#include "ui/popups/RegisterPopups.h"
#include "ui/views/controls/ButtonBehaviour.h"

#include <cmath>

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace zuviva {
namespace {

/// The shipped wheel and promotion frame on a headless app, on the simulated clock.
class OfferContentTest : public ::testing::Test {
protected:
    // The application comes first because the journey is built on it; TearDown takes the two down
    // in the opposite order.
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "offers", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        // Only these views and the popups' own: tests that run later count on other names being unknown.
        RegisterPopups();
        RegisterEconomyViews();
        // The container offer's template below names this component in its markup, so it has to be
        // known by that name before the template is instantiated.
        engine::RegisterComponent<MultiImage>("MultiImage");
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's own name goes into the output folder, so two tests do not write to the same
        // place.
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/offers/" + test->name());
    }
    void TearDown() override {
        // The services are one instance shared by the whole process, and their callbacks capture
        // this fixture and locals of the tests. Clearing them keeps a later test from calling into
        // objects that are gone.
        OfferServices::Instance() = {};
        journey.reset();
        app.reset();
    }

    /// Where a segment points on screen, in degrees from the pointer, in (-180, 180].
    static float ScreenAngle(const engine::Ref<MegaBonusWheelSegmentView>& segment) {
        float degrees = std::fmod(glm::degrees(glm::eulerAngles(segment->GetNode()->WorldRotation()).z), 360.0f);
        if (degrees > 180)
            degrees -= 360;
        if (degrees <= -180)
            degrees += 360;
        return degrees;
    }

    // Builds a zone with the given number of offers and also installs the services that the popup
    // needs. Because it replaces parseCashierItem, a wrapper such as CrowdLastOffer has to be
    // applied after this call.
    IMSInteractionZonePtr Promotion(std::string templateId, int offers) {
        auto zone = std::make_shared<IMSInteractionZone>();
        zone->templateId = std::move(templateId);
        // The letter picks the way out: "L" shows the no-thanks button and "X" the cross.
        zone->closeBtnType = "L";
        zone->action.id = 4;
        for (int i = 0; i < offers; ++i) {
            // Content entries and action values are added in pairs, so one index serves for both;
            // offer 2 has the id "p2".
            zone->dynamicContent.content.push_back(engine::Json::Object());
            zone->action.values.push_back({.value = "p" + std::to_string(i), .externalPackageId = "4.99_coins_1"});
        }
        // 90061 seconds are 86400 + 3600 + 60 + 1, one of each unit, which the countdown writes as
        // "1D 01:01:01".
        zone->viewLimit =
            IMSViewLimit{.expires = engine::Time::UtcSeconds() + 90061, .position = "C", .isVisible = true};
        zone->useLimit = IMSUseLimit{.count = 1, .max = 3};
        // The item is built from the zone passed in and not from a captured one, so the callback
        // works for whichever zone is shown. An index past the action values throws from at().
        OfferServices::Instance().parseCashierItem = [](const IMSInteractionZone& zone, int index) {
            auto item = std::make_shared<CashierItem>();
            item->Id = zone.action.values.at(static_cast<std::size_t>(index)).value;
            item->Price = "4.99";
            item->CrossedPrice = "9.99";
            item->GoodsList = std::make_shared<IMSGoodsList>();
            item->GoodsList->Coins.push_back({100000L * (index + 1), 0});
            return item;
        };
        // The two counters are compared with each other after a popup is made or fails; equal
        // counts mean no preloader was left up.
        OfferServices::Instance().showPreloader = [this](float) { ++preloaderShown; };
        OfferServices::Instance().hidePreloader = [this] { ++preloaderHidden; };
        return zone;
    }

    /// Gives the last offer five packs, more than its row holds.
    static void CrowdLastOffer() {
        auto& parse = OfferServices::Instance().parseCashierItem;
        // The capture copies the present parser before the assignment replaces it. A capture by
        // reference would make the new callback call itself without end.
        parse = [plain = parse](const IMSInteractionZone& zone, int index) {
            auto item = plain(zone, index);
            // The index is part of the loop's condition, so the other offers run no round and keep
            // their plain goods.
            for (int rarity = 1; index == 2 && rarity <= 5; ++rarity) {
                auto pack = std::make_shared<CollectiblesPackModel>();
                pack->MaxRarity = rarity;
                pack->displayOrder = rarity;
                item->GoodsList->Packs.push_back(pack);
            }
            return item;
        };
    }

    /// The zone's promotion, made and then shown as the queue shows it, on `layer` when one is given.
    engine::Ref<PromotionPopup> ShowPromotion(IMSInteractionZonePtr zone, engine::Ref<engine::Node> layer = {}) {
        // Creation is a task that can take several frames, so frames are run until it is done and
        // only then is the result fetched.
        auto created = PromotionPopup::CreateAsync(std::move(zone), std::move(layer));
        journey->WaitUntil([&] { return created.IsDone(); }, "the popup to be made");
        auto popup = created.Get();
        popup->GetNode()->SetActive(true);
        journey->RunFrames(2);
        return popup;
    }

    static std::string TextAt(const engine::Ref<engine::Node>& root, std::string_view path) {
        // Nothing is checked on the way: the path must exist and its node must carry a Text.
        return root->Find(path)->GetComponent<engine::ui::Text>()->Value();
    }

    // Declared before the journey, so that even without TearDown the journey would be destroyed
    // first.
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    int preloaderShown = 0;
    int preloaderHidden = 0;
};

TEST_F(OfferContentTest, TheWonWedgeStopsUnderThePointer) {
    auto wheel = app->Library().Instantiate("economy/bonus/wheel")->GetComponent<MegaBonusWheelView>();
    journey->RunFrames(1);
    // Shortens the spin, as the test waits for three of them.
    wheel->spinDuration = 0.5f;
    wheel->Initialize(std::vector<float>{1.5f, 2, 2.5f, 3, 4, 5, 6, 8, 10, 12, 15, 25}, false);
    ASSERT_EQ(wheel->Segments().size(), 12U);
    // Wedge 3 shows 2, the second amount handed over, so the wheel lays the amounts out in an
    // order of its own. That is why the tests find a wedge by its amount and not by its place in
    // the input.
    EXPECT_FLOAT_EQ(wheel->Segments()[3]->CoinsAmount(), 2);

    // The same wheel is spun three times, so each spin also has to cope with the angle at which
    // the last one stopped.
    for (float won : {5.0f, 25.0f, 1.5f}) {
        wheel->SetAwardedCoinsAmount(won);
        auto spin = wheel->SpinWheel();
        journey->WaitUntil([&] { return spin.IsDone(); }, "the spin to end");
        ASSERT_TRUE(spin.Get()) << won;
        auto segment = wheel->GetSelectedSegment();
        EXPECT_FLOAT_EQ(segment->CoinsAmount(), won);
        EXPECT_NEAR(ScreenAngle(segment), 0, 0.5) << won;
    }

    // An award that no wedge shows leaves the wheel where a spin starts, and says so.
    journey->ExpectError("MegaBonusWheelView: no segment shows 9");
    // The amount 9 is not among the twelve. The spin then ends within a frame and gives false
    // instead of turning.
    wheel->SetAwardedCoinsAmount(9);
    auto spin = wheel->SpinWheel();
    journey->RunFrames(1);
    ASSERT_TRUE(spin.IsDone());
    EXPECT_FALSE(spin.Get());
    // The wedges hang on the disc, so the parent's angle is the angle of the wheel.
    EXPECT_NEAR(wheel->Segments()[0]->GetNode()->Parent()->LocalEulerAngles().z, 0, 0.01);
}

TEST_F(OfferContentTest, EveryWedgeStopsAfterTheWholeTurnsAndItsOwnAngleAlsoPastHalfATurn) {
    auto wheel = app->Library().Instantiate("economy/bonus/wheel")->GetComponent<MegaBonusWheelView>();
    journey->RunFrames(1);
    wheel->spinDuration = 1;
    wheel->Initialize(std::vector<float>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200}, true);
    const auto segments = wheel->Segments();
    ASSERT_EQ(segments.size(), 12U);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Twelve wedges share 360 degrees, 30 for each.
        const float angle = 30.0f * static_cast<float>(i);
        // Two whole turns plus the wedge's own angle, in the negative direction: wedge 7 stands at
        // 210 degrees and needs -(210 + 720) = -930.
        const float whole = -(angle + 2 * 360.0f);
        wheel->SetAwardedCoinsAmount(segments[i]->CoinsAmount());
        ASSERT_EQ(wheel->GetSelectedSegment(), segments[i]);
        EXPECT_NEAR(wheel->GetFinalDegreesForWheelRotation().value_or(0), whole, 0.01) << angle;
        // What the disc turns through, added up frame by frame.
        const auto disc = segments[i]->GetNode()->Parent();
        auto spin = wheel->SpinWheel();
        float turned = 0;
        // Zero is the right start for later wedges too, because a spin begins from the disc's zero
        // angle and not from where the one before it ended.
        float last = 0;
        while (!spin.IsDone()) {
            journey->RunFrames(1);
            const float now = disc->LocalEulerAngles().z;
            // The angle read from the node does not count whole turns, so each step is taken as
            // the shortest way round: from 10 to 350 is -20, not 340. This holds while the disc
            // turns less than half a turn in a frame.
            turned += std::remainder(now - last, 360.0f);
            last = now;
        }
        // The resting angle alone could not tell -210 from -930; the sum shows that the whole
        // turns really took place.
        EXPECT_NEAR(turned, whole, 0.5) << angle;
        EXPECT_NEAR(ScreenAngle(segments[i]), 0, 0.5) << angle;
    }
}

TEST_F(OfferContentTest, APromotionShowsItsOffersCountdownUsesAndOnlyTheNoThanksButton) {
    auto zone = Promotion("PO", 3);
    // An offer that names no store product is reported and shown all the same.
    zone->action.values[2].externalPackageId.clear();
    // Announced before the popup is made, since the report comes while its offers are being set
    // up.
    journey->ExpectError("Can't buy IMSOfferView:IMSActionValue.ExternalPackageId is null value:p2 ExternalPackageId:");
    auto popup = ShowPromotion(zone);
    const auto root = popup->GetNode();

    // The zone was built with "L" and position "C", which select the no-thanks button and the
    // middle timer; the other choices must be hidden.
    EXPECT_FALSE(root->Find("CloseX")->ActiveSelf());
    EXPECT_TRUE(root->Find("NoThanks")->ActiveSelf());
    EXPECT_TRUE(root->Find("Timers/C")->ActiveSelf());
    EXPECT_FALSE(root->Find("Timers/T")->ActiveSelf());
    EXPECT_EQ(TextAt(root, "Timers/C/Label"), "1D 01:01:01");
    const auto shown = popup->TemplateInstance();
    ASSERT_TRUE(shown);
    EXPECT_EQ(TextAt(shown, "Uses/Label"), "1 / 3");
    EXPECT_FALSE(shown->Find("Row/Extra")->ActiveSelf()) << "the last offer's row holds all its goods";
    auto offers = shown->GetComponentsInChildren<IMSOfferView>(true);
    ASSERT_EQ(offers.size(), 3U);
    EXPECT_EQ(offers[2]->Item()->Id, "p2");
    // Whatever was raised while the popup was made has been taken down again.
    EXPECT_EQ(preloaderShown, preloaderHidden);

    std::vector<std::string> bought;
    OfferServices::Instance().buyPackage = [&](std::string id, PurchaseTrackingData) { bought.push_back(id); };
    // An offer that leaves the screen and comes back binds its button again, in place of the earlier binding.
    offers[1]->GetNode()->SetActive(false);
    journey->RunFrames(1);
    offers[1]->GetNode()->SetActive(true);
    journey->RunFrames(1);
    // One press has to give exactly one purchase. If the binding from before the node was hidden
    // were still in place, "p1" would be listed twice.
    offers[1]->GetNode()->Find("Buy")->GetComponent<engine::ui::Button>()->Press();
    EXPECT_THAT(bought, ::testing::ElementsAre("p1"));

    // Two seconds off 01:01:01 cross a minute, so the minutes change as well as the seconds.
    journey->Wait(engine::Seconds(2));
    EXPECT_EQ(TextAt(root, "Timers/C/Label"), "1D 01:00:59");
}

TEST_F(OfferContentTest, AnOfferBannerShowsItsZonesLastOfferAndCountsDownOnlyToAViewLimit) {
    // The banner's template exists in memory for this test alone. The initiator and the offer view
    // sit on the same node, and "L4" is the place whose zone the initiator asks for.
    app->Library().AddSource(std::make_shared<engine::testing::MemorySource>(
        std::map<std::string, std::string>{{"test/offer_banner.xml", R"(<Node name="Banner" size="320 220">
  <IMSOfferInitiator iZoneKey="L4" _timerTxt="#Timer"/>
  <IMSOfferView _textPrize="#Prize" _actionBtn="#Buy"/>
  <Node name="Prize" size="200 40"><Text style="amount"/></Node>
  <Node name="Timer" size="200 40"><Text style="amount"/></Node>
  <Use name="Buy" template="ui/button_green" size="150 60" label=""/>
</Node>)"}}));
    // A negative offer count stands for no zone, and 0 for a zone without content. An empty
    // secondsLeft means no view limit, while 0 means a limit that is reached at once.
    struct Case {
        const char* name;
        int offers;
        std::optional<std::int64_t> secondsLeft;
        bool shown;
        bool timer;
    };
    for (const auto& test :
         {Case{"no zone at the place", -1, std::nullopt, false, false},
          Case{"a zone with no offer", 0, 60, false, false}, Case{"no view limit", 2, std::nullopt, true, false},
          Case{"a view limit ahead", 2, 60, true, true}, Case{"a view limit passed", 2, 0, true, false}}) {
        SCOPED_TRACE(test.name);
        auto zone = test.offers < 0 ? nullptr : Promotion("PO", test.offers);
        if (zone) {
            zone->location = "L4";
            // Promotion gives its zone a limit of more than a day, which has to go before the case
            // sets its own or none.
            zone->viewLimit.reset();
            if (test.secondsLeft)
                zone->viewLimit = IMSViewLimit{.expires = engine::Time::UtcSeconds() + *test.secondsLeft};
        }
        // The zone is captured by value, so the callback keeps it alive for as long as it is
        // installed. It answers null for another place, as it does when there is no zone.
        OfferServices::Instance().zoneAt = [zone](const std::string& location) {
            return zone && zone->location == location ? zone : nullptr;
        };
        auto root = app->Library().Instantiate("test/offer_banner");
        journey->RunFrames(1);
        EXPECT_EQ(root->ActiveSelf(), test.shown);
        if (test.shown) {
            // A limit that has already passed still shows the offer, only without a timer.
            EXPECT_EQ(root->Find("Timer")->ActiveSelf(), test.timer);
            EXPECT_EQ(root->GetComponent<IMSOfferView>()->Item()->Id, "p1") << "the zone's last offer";
        }
        if (test.timer) {
            // One second more than the limit of 60. The offer that ran out while on screen hides
            // the whole banner, not just its timer.
            journey->Wait(engine::Seconds(61));
            EXPECT_FALSE(root->ActiveSelf()) << "an offer whose time is over goes";
        }
        // The old banner is removed and a frame run before the next case replaces the zone.
        root->Destroy();
        journey->RunFrames(1);
    }
}

TEST_F(OfferContentTest, AnActionWithATemplateIsThePromotionFrameWhosePictureIsTheButton) {
    std::vector<int> rooms;
    // The stubs answer yes to both questions the handler may ask, and loadRoom records the number,
    // so an action carried out shows up as an entry in rooms.
    auto handler =
        engine::Object::Create<BgIMSHandler>(BgIMSHandler::Setup{.lobbyDisplayed = [] { return true; },
                                                                 .isRoomAvailable = [](int) { return true; },
                                                                 .loadRoom = [&](int room) { rooms.push_back(room); }});
    // The value "4" under the action is the room number expected later, and "cBn" set to "X" asks
    // for the cross as the way out.
    handler->ParseEvents(engine::Json::Parse(R"({"1": {"des": [], "iZMp": {
        "p": {"mTe": "P", "tId": "PO", "cBn": "X", "acn": {"id": 5, "vas": [{"vae": "4"}]}}}}})"),
                         true);
    auto zone = handler->InteractionZones().at("p");
    // Used twice on the same zone, so the second popup also shows that the first left the zone fit
    // to be shown again.
    const auto make = [&] {
        auto created = IMSActionPopup::CreateWithTemplateAsync(zone);
        journey->WaitUntil([&] { return created.IsDone(); }, "the popup to be made");
        auto popup = created.Get();
        popup->GetNode()->SetActive(true);
        journey->RunFrames(1);
        return popup;
    };

    auto popup = make();
    const auto root = popup->GetNode();
    // The promotion frame and the action popup are components of one node, which lets each be
    // reached from the other.
    ASSERT_TRUE(root->GetComponent<PromotionPopup>());
    EXPECT_TRUE(root->Find("CloseX")->ActiveSelf());
    EXPECT_FALSE(root->Find("NoThanks")->ActiveSelf());
    auto picture = root->Find("Background");
    // The picture has to take pointer events itself, or a press on it would never reach the button
    // on the same node.
    EXPECT_TRUE(picture->GetComponent<engine::ui::Image>()->RaycastTarget());
    auto button = picture->GetComponent<CallbackButton>();
    ASSERT_TRUE(button);
    engine::ui::PointerData press;
    button->OnPointerDown(press);
    EXPECT_TRUE(rooms.empty()) << "a press while the popup comes in does nothing";
    popup->AnimatePopupEnter();
    journey->Wait(engine::Seconds(1));
    // Two presses in a row must load the room once; the list below holds a single 4.
    button->OnPointerDown(press);
    button->OnPointerDown(press);
    journey->Wait(engine::Seconds(0.5));
    EXPECT_THAT(rooms, ::testing::ElementsAre(4));
    // The reference tests false once its node has been destroyed.
    EXPECT_FALSE(root) << "closed after its action";

    // The frame's close button closes the action popup, once, with its exit transition.
    auto other = make();
    other->AnimatePopupEnter();
    journey->Wait(engine::Seconds(1));
    // Closing goes in through the frame, and the action popup reports it at once but is gone only
    // after the transition. The list of rooms stays as it was, so closing does not run the action.
    other->GetNode()->GetComponent<PromotionPopup>()->Close();
    EXPECT_TRUE(other->IsClosing());
    journey->Wait(engine::Seconds(1));
    EXPECT_FALSE(other);
    EXPECT_THAT(rooms, ::testing::ElementsAre(4));
    handler->Destroy();
}

TEST_F(OfferContentTest, ALastOfferWithMoreGoodsThanItsRowHoldsShowsTheRestInAColumnBesideIt) {
    auto zone = Promotion("PO", 3);
    // Placed between the two calls on purpose: it wraps the parser that Promotion installed, and
    // the popup reads its offers while ShowPromotion makes it.
    CrowdLastOffer();
    auto popup = ShowPromotion(zone);

    const auto shown = popup->TemplateInstance();
    ASSERT_TRUE(shown->Find("Row/Extra")->ActiveSelf());
    std::vector<int> column;
    // The five packs have display orders 1 to 5, equal to their rarities. The row keeps three, and
    // the column gets 5 and then 4.
    for (const auto& view : shown->Find("Row/Extra/Column")->GetComponent<VoucherGroupView>()->ItemViews())
        column.push_back(view.As<GoodsItemView_Pack>()->Model()->MaxRarity);
    EXPECT_THAT(column, ::testing::ElementsAre(5, 4)) << "the last two packs, highest order first";
    const auto offers = shown->GetComponentsInChildren<IMSOfferView>(true);
    ASSERT_EQ(offers.size(), 3U);
    // The item held by the view is cut down to what the row draws, three packs of five; the other
    // two are found in the column alone.
    EXPECT_EQ(offers[2]->Item()->GoodsList->Packs.size(), 3U);
    EXPECT_EQ(offers[2]->Item()->Id, "p2") << "the reduced offer still buys its package";
}

// On every screen from 4:3 to 21:9, on the popups' layer: a 4:3 screen narrows the frame, and the offers, their
// badges and the column of a crowded last offer shrink together to fit it.
TEST_F(OfferContentTest, EveryTimerAndButtonOfAPromotionSitsInsideTheFrameClearOfTheOffersAndOfEachOther) {
    // The screen and the crowding have defaults, so a short row of the table means a 1280 by 720
    // screen and plain offers.
    struct Case {
        int offers;
        const char* timer;
        const char* close;
        glm::ivec2 screen = {1280, 720};
        bool crowded = false;
    };
    const Case cases[] = {{1, "T", "X"},
                          {1, "B", "L"},
                          {2, "C", "L"},
                          {2, "T", "L"},
                          {3, "C", "L"},
                          {3, "B", "X"},
                          {3, "T", "X"},
                          {3, "C", "L", {960, 720}},
                          {3, "C", "X", {1280, 720}, true},
                          {3, "C", "L", {1680, 720}, true},
                          {3, "C", "X", {960, 720}, true},
                          {3, "B", "L", {1024, 768}, true},
                          {2, "T", "L", {960, 720}}};
    // World rectangles share one space, so nodes with different parents can be compared directly.
    const auto rectOf = [](const engine::Ref<engine::Node>& node) {
        return node->GetComponent<engine::RectTransform>()->WorldRect();
    };
    auto layer = engine::Node::Create("Layer");
    layer->AddComponent<engine::RectTransform>();
    // 960 is the width of a 4:3 screen that is 720 high, the narrowest shape in the table.
    layer->AddComponent<engine::ui::Canvas>()->SetNarrowestWidth(960);
    for (const auto& [offers, timer, close, screen, crowded] : cases) {
        const std::string where = fmt::format("{} offers{}, timer {}, close {}, {}x{}", offers,
                                              crowded ? " (the last crowded)" : "", timer, close, screen.x, screen.y);
        // The size is set before the popup is made, so the layout is worked out for this case's
        // screen.
        engine::Service<engine::ui::Ui>().SetScreenSize(screen);
        auto zone = Promotion("PO", offers);
        zone->viewLimit->position = timer;
        zone->closeBtnType = close;
        if (crowded)
            CrowdLastOffer();
        auto popup = ShowPromotion(zone, layer);
        const auto root = popup->GetNode();
        const auto shown = popup->TemplateInstance();
        ASSERT_TRUE(shown) << where;

        // Each entry is one thing on screen; an offer's badges belong to it and may lie over it.
        std::vector<std::pair<std::string, std::vector<engine::Rect>>> parts;
        // Collects those that are really visible. A second timer or close button left on would
        // raise the count checked below.
        for (const char* path : {"Timers/T", "Timers/B", "Timers/C", "CloseX", "NoThanks"})
            if (root->Find(path)->ActiveInHierarchy())
                parts.push_back({path, {rectOf(root->Find(path))}});
        for (const char* path : {"Expiry", "Uses"}) {
            ASSERT_TRUE(shown->Find(path)->ActiveInHierarchy()) << where << ": " << path;
            parts.push_back({path, {rectOf(shown->Find(path))}});
        }
        for (int i = 0; i < offers; ++i) {
            const auto offer = shown->FindDescendant("Offers")->Find("O" + std::to_string(i));
            // An offer and its two badges form one entry, and rectangles of the same entry are not
            // tested against each other, so a badge may lie on its offer but not on a neighbour.
            parts.push_back(
                {offer->Name(), {rectOf(offer), rectOf(offer->Find("Marks")), rectOf(offer->Find("More"))}});
        }
        // The 4 is made up of one timer, one close button, "Expiry" and "Uses"; the offers come on
        // top.
        ASSERT_EQ(parts.size(), 4U + static_cast<std::size_t>(offers)) << where << ": one timer and one close button";
        // The node may be missing from a template or be there but inactive, and either way no
        // column is recorded.
        if (const auto extra = shown->FindDescendant("Extra"); extra && extra->ActiveInHierarchy()) {
            std::vector<engine::Rect> column;
            for (const auto& view : extra->GetComponentInChildren<VoucherGroupView>()->ItemViews())
                column.push_back(rectOf(view->GetNode()));
            parts.push_back({"the last offer's column", column});
        }
        ASSERT_EQ(parts.size(), 4U + static_cast<std::size_t>(offers) + (crowded ? 1 : 0))
            << where << ": a column only for a crowded last offer";

        const engine::Rect frame = rectOf(root);
        const engine::Rect ribbon = rectOf(root->Find("Ribbon"));
        EXPECT_LE(frame.width, static_cast<float>(screen.x)) << where << ": the frame is wider than the screen";
        // Comparing an entry only with those after it covers each pair once and never sets an
        // entry against itself.
        for (std::size_t a = 0; a < parts.size(); ++a)
            for (const auto& rect : parts[a].second) {
                EXPECT_TRUE(rect.XMin() >= frame.XMin() && rect.XMax() <= frame.XMax() && rect.YMin() >= frame.YMin() &&
                            rect.YMax() <= frame.YMax())
                    << where << ": " << parts[a].first << " leaves the frame";
                EXPECT_FALSE(rect.Overlaps(ribbon)) << where << ": " << parts[a].first << " under the title";
                for (std::size_t b = a + 1; b < parts.size(); ++b)
                    for (const auto& other : parts[b].second)
                        EXPECT_FALSE(rect.Overlaps(other))
                            << where << ": " << parts[a].first << " on " << parts[b].first;
            }
        // Three offers keep their size wherever they have room, and shrink no further than they must.
        if (const auto row = shown->FindChild("Row")) {
            const float scale = row->LocalScale().x;
            // Multiplying crosswise compares the shape with 16:9 without dividing integers. For
            // 1680 by 720 it is 1209600 against 921600, so the row keeps full size; for 1024 by
            // 768 it is 737280 against 983040, so it may shrink.
            if (screen.x * 720 >= 1280 * screen.y)
                EXPECT_FLOAT_EQ(scale, 1) << where;
            else
                EXPECT_GT(scale, crowded ? 0.8F : 0.9F) << where;
        }
        // The layer is shared by the cases, so the old popup has to leave it before the next one
        // is laid out.
        popup->GetNode()->Destroy();
        journey->RunFrames(1);
    }
    layer->Destroy();
}

TEST_F(OfferContentTest, AnUnknownOrUnsafeTemplateOrAPictureThatFailsMakesNoPopupAndLeavesNoOverlay) {
    journey->ExpectError("Could not get template by key: economy/offers/templates/offers_2/NOPE");
    journey->ExpectError("Invalid promotion template id: ../../core/popups/maintenance_popup");
    // One expectation for each of the two failed tasks, as both end with the same message.
    for (int i = 0; i < 2; ++i)
        journey->ExpectError("A task failed and nobody awaited it: could not validate template");
    // The first id is well formed and is looked up, in the folder for two offers, but names
    // nothing. The second holds path steps and is turned down for its id, with a different report.
    for (const char* templateId : {"NOPE", "../../core/popups/maintenance_popup"}) {
        auto created = PromotionPopup::CreateAsync(Promotion(templateId, 2));
        journey->RunFrames(1);
        ASSERT_TRUE(created.IsDone()) << templateId;
        EXPECT_TRUE(created.IsFailed()) << templateId;
        // A failure has to take down the preloader just as a success does, or the screen would
        // stay covered.
        EXPECT_EQ(preloaderShown, preloaderHidden) << templateId;
    }

    // A valid template whose picture cannot be had: the popup made for it goes, and the wait ends.
    journey->ExpectError(
        "A task failed and nobody awaited it: could not load the promotion's picture promotions/missing.png");
    auto zone = Promotion("PO", 3);
    zone->source = "promotions/missing.png";
    // Remembers the image the popup asked to have filled. The reference lets the test see
    // afterwards whether that image still exists.
    engine::Ref<engine::ui::Image> dressed;
    OfferServices::Instance().loadZoneImage = [&dressed](const IMSInteractionZone&,
                                                         engine::Ref<engine::ui::Image> image) {
        dressed = image;
        // The picture's task ends normally with false, so this covers a load that reports failure
        // without throwing. The lambda is static and captures nothing, so the coroutine does not
        // refer to a closure that is already gone.
        return []() static -> engine::Task<bool> { co_return false; }();
    };
    auto created = PromotionPopup::CreateAsync(zone);
    journey->RunFrames(2);
    ASSERT_TRUE(created.IsDone());
    EXPECT_TRUE(created.IsFailed());
    EXPECT_FALSE(dressed) << "the hidden popup was destroyed";
    EXPECT_EQ(preloaderShown, preloaderHidden);
}

TEST_F(OfferContentTest, AMiniGameGoodShowsOnlyItsKindAndFillsPacks) {
    auto view = app->Library().Instantiate("economy/goods/minigame_good")->GetComponent<QuorvaleGoodView>();
    journey->RunFrames(1);
    QuorvaleGoodsList goods(GoodsGeneration::Older);
    // The two packs are opposites: the joker has a quantity of 3 and no card count, the plain one
    // a quantity of 1 and five cards. Each label is thus seen both shown and hidden.
    for (bool joker : {true, false}) {
        auto pack = QuorvaleGood::MakePack(1, 0);
        pack->Pack->MaxRarity = 4;
        pack->Pack->IsJoker = joker;
        pack->Pack->SetQuantity(joker ? 3 : 1);
        pack->Pack->NumCardInPack = joker ? 0 : 5;
        goods.Goods.push_back(pack);
    }
    auto voucher = std::make_shared<QuorvaleGood>(GoodKind::Voucher, 2, 0);
    voucher->EntryCost = 500;
    voucher->VoucherType = "C";
    goods.Goods.push_back(voucher);
    const auto root = view->GetNode();
    const auto image = [&] { return root->Find("Pack/Image")->GetComponent<engine::ui::Image>()->SpriteName(); };

    // With no index the first pack is taken, here the joker.
    view->Init("K", goods);
    EXPECT_TRUE(root->Find("Pack")->ActiveSelf());
    EXPECT_FALSE(root->Find("Coins")->ActiveSelf());
    // Both packs have rarity 4, but the joker uses picture 14 and the plain pack picture 4.
    EXPECT_EQ(image(), "economy/goods/pack/14");
    EXPECT_EQ(TextAt(root, "Pack/Quantity"), "X3");
    EXPECT_FALSE(root->Find("Pack/Cards")->ActiveSelf());
    // Flights and greying find the pack among the goods views.
    const auto packs = root->GetComponentsInChildren<IPackView>(true);
    ASSERT_EQ(packs.size(), 1U);
    EXPECT_EQ(packs.front()->GoodType(), GoodType::Packs);
    // Compares pointers, so the view must hold the very model from the list and not an equal copy.
    EXPECT_EQ(packs.front()->Model(), goods.Goods.front()->Pack);

    view->Init("K", goods, 1);
    EXPECT_EQ(image(), "economy/goods/pack/4");
    // A quantity of one is not written out.
    EXPECT_FALSE(root->Find("Pack/Quantity")->ActiveSelf());
    EXPECT_EQ(TextAt(root, "Pack/Cards/Label"), "5");

    // The other kinds fill their own child: a voucher its cost and count, tickets their amount.
    view->Init("V", goods);
    EXPECT_TRUE(root->Find("Voucher")->ActiveSelf());
    EXPECT_FALSE(root->Find("Pack")->ActiveSelf());
    // Showing a voucher does not change this value: it still names the pack shown before.
    EXPECT_EQ(view->ActiveView(), "K");
    EXPECT_EQ(TextAt(root, "Voucher/Default/Value"), "500");
    EXPECT_EQ(TextAt(root, "Voucher/Quantity"), "X2");
    // The list grows and is passed again, and the ticket is found by its code although packs and a
    // voucher stand before it.
    goods.Goods.push_back(std::make_shared<QuorvaleGood>(GoodKind::Ticket, 1200, 0));
    view->Init("T", goods);
    EXPECT_TRUE(root->Find("Ticket")->ActiveSelf());
    EXPECT_FALSE(root->Find("Voucher")->ActiveSelf());
    EXPECT_EQ(TextAt(root, "Ticket/Quantity"), "X1,200");
    // A code of no kind shows nothing and is reported.
    journey->ExpectError("No good view for code Z");
    view->Init("Z", goods);
    // The kind shown before is hidden even though there is nothing to put in its place.
    EXPECT_FALSE(root->Find("Ticket")->ActiveSelf());

    // The goods views of the kinds that fly: coins, gems and packs, and nothing else.
    EXPECT_EQ(view->GetActiveView("K").GoodType(), GoodType::Packs);
    EXPECT_EQ(view->GetActiveView("C").GoodType(), GoodType::Coins);
    EXPECT_EQ(view->GetActiveView("G").GoodType(), GoodType::Gems);
    // Asking for a kind outside those three throws rather than giving some default view.
    EXPECT_THROW(view->GetActiveView("V"), std::invalid_argument);
}

TEST_F(OfferContentTest, TheMiniGameKindViewsWriteCoinsShortGemsInFullAndAvatarsByTheirId) {
    auto root = app->Library().Instantiate("economy/goods/minigame_good");
    journey->RunFrames(1);
    QuorvaleGoodsList goods(GoodsGeneration::Older);
    goods.Goods = {std::make_shared<QuorvaleGood>(GoodKind::Coins, 25000, 0),
                   std::make_shared<QuorvaleGood>(GoodKind::Coins, 9, 1),
                   std::make_shared<QuorvaleGood>(GoodKind::Gem, 1500, 0),
                   std::make_shared<QuorvaleGood>(GoodKind::AvatarItem, 1, 3),
                   std::make_shared<QuorvaleGood>(GoodKind::AvatarItem, 1, 140)};
    // The views of the kinds are filled directly on their own nodes here, without going through
    // QuorvaleGoodView.
    root->Find("Coins")->GetComponent<QuorvaleGoodCoinsView>()->Init(goods, 1);
    EXPECT_EQ(TextAt(root, "Coins/Amount"), "25K") << "the first coins good, whatever the index";
    root->Find("Gems")->GetComponent<QuorvaleGoodGemsView>()->Init(goods, {});
    EXPECT_EQ(TextAt(root, "Gems/Amount"), "1,500");

    auto avatar = root->Find("Avatar")->GetComponent<QuorvaleGoodAvatarItemView>();
    const auto image = [&] { return root->Find("Avatar/Image")->GetComponent<engine::ui::Image>()->SpriteName(); };
    // The index counts among the avatar items and not in the whole list: 0 is the fourth good,
    // with id 3. The id is padded to two digits for the picture's name.
    avatar->Init(goods, 0);
    EXPECT_EQ(image(), "progression/avatars/03");
    journey->ExpectError("No avatar picture for the avatar item 140");
    // Item 140 has no picture, so the error is reported and the picture from the call before
    // stays.
    avatar->Init(goods, 1);
    EXPECT_EQ(image(), "progression/avatars/03");
}

TEST_F(OfferContentTest, AnOfferWithAGoodsContainerDrawsItsBundleThereAndItsWheelIconById) {
    // An offer laid out by one goods container, as some promotion templates are.
    app->Library().AddSource(std::make_shared<engine::testing::MemorySource>(
        std::map<std::string, std::string>{{"test/container_offer.xml", R"(<Node name="Offer" size="320 220">
  <IMSOfferView _textPrize="#Prize" _actionBtn="#Buy" _goodsContainer="#Goods" _goodsParent="#Parent"
                _spinIcon="#Spin" _interchangeCoinsWithGoods="true"/>
  <Node name="Prize" size="200 40"><Text style="amount"/></Node>
  <Use name="Buy" template="ui/button_green" size="150 60" label=""/>
  <Node name="Goods" size="300 100">
    <GoodsContainer _minNumOfGoodsForSmallTemplate="1"/>
    <GoodsViewDataByGoodType GoodType="Coins" SmallGoodsTemplate="economy/goods/coins_small"
                             BigGoodsTemplate="economy/goods/coins_big"/>
    <GoodsViewDataByGoodType GoodType="Gems" SmallGoodsTemplate="economy/goods/gems_small"
                             BigGoodsTemplate="economy/goods/gems_big"/>
  </Node>
  <Node name="Parent" size="10 10"/>
  <Node name="Spin" size="52 52">
    <Image sprite="economy/offers/spin_icon/1"/>
    <MultiImage sprites="1=economy/offers/spin_icon/1;2=economy/offers/spin_icon/2"/>
  </Node>
</Node>)"}}));
    // In the template the wheel icon's pictures are listed under the names "1" and "2", and these
    // are what the id of the goods list is matched with.
    auto root = app->Library().Instantiate("test/container_offer");
    auto offer = root->GetComponent<IMSOfferView>();
    journey->RunFrames(1);
    auto item = std::make_shared<CashierItem>();
    item->GoodsList = std::make_shared<IMSGoodsList>();
    item->GoodsList->Coins.push_back({25000, 0});
    item->GoodsList->Gems = Gems(40, 0);
    // MGAP decides whether the wheel icon is shown at all, and the id on the next line which
    // picture it has.
    item->GoodsList->MGAP = true;
    item->GoodsList->Id = 2;
    // The offer is filled from the item alone; the cashier may be null.
    offer->Init(CashierPtr{}, item);
    journey->RunFrames(1);

    EXPECT_EQ(root->Find("Goods")->Children().size(), 2U) << "coins and gems, in the container";
    EXPECT_TRUE(root->Find("Parent")->ActiveSelf()) << "the parent of the other goods views is left alone";
    ASSERT_TRUE(root->Find("Spin")->ActiveSelf());
    const auto spin = [&] { return root->Find("Spin")->GetComponent<engine::ui::Image>()->SpriteName(); };
    EXPECT_EQ(spin(), "economy/offers/spin_icon/2");

    journey->ExpectError("MultiImage --> SetSprite --> There is no image by the name: 7");
    item->GoodsList->Id = 7;
    offer->Init(CashierPtr{}, item);
    // An id without a picture reports an error and keeps the last picture, so the icon does not go
    // blank.
    EXPECT_EQ(spin(), "economy/offers/spin_icon/2");
    // Clearing the flag hides the icon although the id is still set.
    item->GoodsList->MGAP = false;
    offer->Init(CashierPtr{}, item);
    EXPECT_FALSE(root->Find("Spin")->ActiveSelf());
}

TEST_F(OfferContentTest, AnOffersGemsTakeTheBigViewBesideOnePackAndTheSmallBesideTwo) {
    auto offer = app->Library().Instantiate("economy/offers/offer_view");
    auto gems = offer->Find("Goods/Gems")->GetComponent<ZuvivaGoodsView>();
    ASSERT_TRUE(gems);
    using Type = ZuvivaGoodsView::GoodsType;
    IMSGoodsList goods;
    goods.Gems = Gems(1500, 0);
    goods.Packs.push_back(std::make_shared<CollectiblesPackModel>());
    gems->Initialize(goods);
    ASSERT_TRUE(gems->ViewOf(Type::Gems));
    EXPECT_EQ(gems->ViewOf(Type::Gems)->Name(), "GemsBig");
    EXPECT_EQ(TextAt(gems->ViewOf(Type::Gems), "Amount"), "1,500");
    // The position given out is that of the view now shown, so it follows the view when that is
    // replaced.
    EXPECT_EQ(gems->GetGoodsPositionByType(Type::Gems), gems->ViewOf(Type::Gems)->WorldPosition());

    // Filled again, the new view replaces the old one.
    goods.Packs.push_back(std::make_shared<CollectiblesPackModel>());
    gems->Initialize(goods);
    journey->RunFrames(1);
    ASSERT_TRUE(gems->ViewOf(Type::Gems));
    EXPECT_EQ(gems->ViewOf(Type::Gems)->Name(), "GemsSmall");
    // Counted after a frame, by which time the earlier big view must have left the tree.
    EXPECT_EQ(gems->GetNode()->Children().size(), 1U);

    // Zero gems count as none: the old view goes, and the position falls back to the origin.
    goods.Gems = Gems(0, 0);
    gems->Initialize(goods);
    journey->RunFrames(1);
    EXPECT_FALSE(gems->ViewOf(Type::Gems));
    EXPECT_EQ(gems->GetGoodsPositionByType(Type::Gems), glm::vec3(0, 0, 0));
}

TEST_F(OfferContentTest, ASkinThatFailsToDownloadLeavesTheViewAsItWas) {
    auto node = app->Library().Instantiate("economy/goods/gems_big");
    auto skin = node->AddComponent<DynamicSkin>();
    std::vector<std::string> asked;
    // The loader is a function shared by all skins, replaced here to record addresses and fail. It
    // captures a local by reference, which is why the last line of the test clears it.
    DynamicSkin::SkinLoader() = [&asked](std::string url) {
        asked.push_back(url);
        return engine::Promise<std::shared_ptr<const TexturePackerSkin>>::Rejected(
            std::make_exception_ptr(std::runtime_error("404")));
    };
    // An empty address counts as done at once, and the loader is not asked.
    auto none = skin->Init("");
    EXPECT_EQ(none.Status(), engine::TaskStatus::Succeeded);
    EXPECT_TRUE(asked.empty());

    // The failure has to reach the caller through the task, not merely be swallowed by the view.
    bool failed = false;
    (void)skin->Init("skins/offer").Catch([&failed](std::exception_ptr) { failed = true; });
    journey->RunFrames(1);
    EXPECT_TRUE(failed);
    EXPECT_THAT(asked, ::testing::ElementsAre("skins/offer"));
    EXPECT_FALSE(skin->HasSkin());
    EXPECT_EQ(node->Find("Gem")->GetComponent<engine::ui::Image>()->SpriteName(), "kit/gem");
    DynamicSkin::SkinLoader() = {};
}

TEST_F(OfferContentTest, TheCashierShowsOnlyTheLayoutItNamesWithARowPerPackageAndRefusesOneItCannotShow) {
    // Builds a cashier whose packages differ by id and coins, with the first marked as best value.
    // Layout, position and package count are the three things the refusals below depend on.
    const auto cashier = [](std::string layout, PositionLayout position, int packages) {
        auto made = std::make_shared<Cashier>();
        made->Layout = std::move(layout);
        made->positionLayout = position;
        for (int i = 0; i < packages; ++i) {
            auto item = std::make_shared<CashierItem>();
            item->Id = "package" + std::to_string(i);
            item->Price = "4.99";
            item->CrossedPrice = "0";
            item->Best_value = i == 0;
            item->GoodsList = std::make_shared<IMSGoodsList>();
            item->GoodsList->Coins.push_back({100000L * (i + 1), 0});
            made->AddPackage(item);
        }
        return made;
    };
    // Makes a new popup per call, so a refused cashier is tried on one that was never filled.
    const auto make = [&] {
        return app->Library().Instantiate("economy/offers/cashier_popup")->GetComponent<BgImsCashierPopup>();
    };

    auto popup = make();
    // Level 20 is the lowest of its band, so the text read below also shows that the level reaches
    // the label unchanged.
    popup->Populate(cashier("Z2", PositionLayout::Right, 4), 20);
    const auto root = popup->GetNode();
    EXPECT_TRUE(root->Find("Box/Z2")->ActiveSelf());
    EXPECT_FALSE(root->Find("Box/Z1")->ActiveSelf());
    EXPECT_FALSE(root->Find("Box/Z3")->ActiveSelf());
    EXPECT_EQ(TextAt(root, "Box/Z2/LevelsBG/Levels"), "LEVELS 20-44");
    const auto rows = popup->CurrentTemplate()->Offers();
    // The layout has six rows for four packages; the two spare ones must be switched off.
    ASSERT_EQ(rows.size(), 6U);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->GetNode()->ActiveSelf(), i < 4) << i;
        // The items were built without an action id, so it is filling the popup that sets it.
        if (i < 4)
            EXPECT_EQ(rows[i]->Item()->ActionId, BgImsCashierPopup::ACTION_BUY_ITEM) << i;
    }

    // A sheet without the rows' pictures still dresses the layout's background, and leaves the rows as they were.
    const auto* rowPicture = rows[0]->GetNode()->GetComponentInChildren<engine::ui::Image>()->CurrentSprite();
    engine::Sprite background;
    background.key = "sheet/bg";
    // The sheet holds the background alone. Rows need several pictures, so they are left whole
    // instead of being dressed in part.
    popup->PopulateSpritesToElements({{"bg", background}});
    EXPECT_EQ(root->Find("Box/Z2/Hero")->GetComponent<engine::ui::Image>()->CurrentSprite()->key, "sheet/bg");
    // Compares pointers, so the row must still use the same sprite object and not one that looks
    // alike.
    EXPECT_EQ(rows[0]->GetNode()->GetComponentInChildren<engine::ui::Image>()->CurrentSprite(), rowPicture);

    // Layout and position together form the template's code, so "Z2" is known on the right but not
    // in the centre. Seven packages for six rows are refused as a whole; the seventh is not
    // dropped silently.
    const std::pair<CashierPtr, std::string> refused[] = {
        {cashier("Z2", PositionLayout::Center, 1), "There is no buy page template with code: Z2Center"},
        {cashier("", PositionLayout::Center, 1), "there is no data for the cashier"},
        {cashier("Z1", PositionLayout::Center, 7), "has 6 offer views for 7 packages"},
    };
    for (const auto& [shown, error] : refused) {
        // Written out by hand because the message matters as well as the type. ADD_FAILURE records
        // a missing exception and lets the remaining cases run.
        try {
            make()->Populate(shown, 1);
            ADD_FAILURE() << error;
        } catch (const std::runtime_error& thrown) {
            EXPECT_THAT(thrown.what(), ::testing::HasSubstr(error));
        }
    }
}

TEST_F(OfferContentTest, AReversedVoucherColumnStandsHighestOrderFirstInSmallPicturesAndPadsItsFoot) {
    auto column = app->Library().Instantiate("economy/goods/voucher_group")->GetComponent<VoucherGroupView>();
    journey->RunFrames(1);
    auto goods = std::make_shared<IMSGoodsList>();
    // The packs get orders 1 and 2 and the voucher group 3, so the highest order belongs to the
    // good that is added last.
    for (int order : {1, 2}) {
        auto pack = std::make_shared<CollectiblesPackModel>();
        pack->MaxRarity = order + 2;
        pack->displayOrder = order;
        goods->Packs.push_back(pack);
    }
    auto vouchers = std::make_shared<VouchersGroup>();
    vouchers->AddVoucher(Voucher(5000));
    vouchers->displayOrder = 3;
    goods->Vouchers.push_back(vouchers);
    column->Init(goods, CurrencyFormat::LONG);
    EXPECT_FLOAT_EQ(column->GetNode()->GetComponent<engine::ui::VerticalLayoutGroup>()->Padding().w, 24);
    std::vector<std::string> names;
    for (const auto& view : column->ItemViews())
        names.push_back(view->GetNode()->Name());
    // The names tell both the order and the size: three goods together take the small views.
    EXPECT_THAT(names, ::testing::ElementsAre("VoucherSmall", "PackSmall", "PackSmall"));
    EXPECT_EQ(TextAt(column->ItemViews()[0]->GetNode(), "Games"), "FREE GAME");

    // One good alone is drawn big, and the column holds nothing of the fill before.
    goods = std::make_shared<IMSGoodsList>();
    // The same voucher group goes into a new list, so the change from small to big comes from the
    // number of goods and not from the voucher.
    goods->Vouchers.push_back(vouchers);
    column->Init(goods, CurrencyFormat::LONG);
    ASSERT_EQ(column->ItemViews().size(), 1U);
    EXPECT_EQ(column->ItemViews()[0]->GetNode()->Name(), "VoucherBig");
    // No frame is run after the second fill, so the earlier views must have left the column by the
    // time Init returns.
    EXPECT_EQ(column->GetNode()->GetComponentsInChildren<GoodsItemView>().size(), 1U);
}

TEST_F(OfferContentTest, AGoodsRowFilledAgainShowsOnlyTheNewGoods) {
    auto row = app->Library().Instantiate("economy/goods/goods_row")->GetComponent<GoodsGroupView>();
    journey->RunFrames(1);
    // Counts active children alone, so it tells what can be seen, while ItemViews tells what the
    // row keeps track of.
    const auto shown = [&] {
        int count = 0;
        for (const auto& child : row->Container()->Children())
            count += child->ActiveSelf() ? 1 : 0;
        return count;
    };
    auto goods = std::make_shared<IMSGoodsList>();
    // The row does not draw coins: of the three goods in the list it makes two item views, for the
    // packs.
    goods->Coins.push_back({1000, 0});
    for (int order : {1, 2}) {
        auto pack = std::make_shared<CollectiblesPackModel>();
        pack->MaxRarity = order + 2;
        pack->displayOrder = order;
        goods->Packs.push_back(pack);
    }
    row->Init(goods, CurrencyFormat::LONG);
    journey->RunFrames(1);
    EXPECT_EQ(shown(), 3) << "two packs and a plus";
    EXPECT_EQ(row->ItemViews().size(), 2U);

    // A single pack has no neighbour, so the plus between goods must go along with the old packs.
    goods = std::make_shared<IMSGoodsList>();
    goods->Packs.push_back(std::make_shared<CollectiblesPackModel>());
    row->Init(goods, CurrencyFormat::LONG);
    journey->RunFrames(1);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(row->ItemViews().size(), 1U);

    // Null goods are accepted: the container is hidden and the views of the last fill are dropped.
    row->Init(nullptr, CurrencyFormat::LONG);
    EXPECT_FALSE(row->Container()->ActiveSelf());
    EXPECT_TRUE(row->ItemViews().empty());
}

} // namespace
} // namespace zuviva
