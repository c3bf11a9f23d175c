#include "tests/dormant/popups/LegacyFixture.h"

#include "common/time/DateUtils.h"
#include "dormant/popups/ims/IMSTemplatePopup.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "tests/ims/RecordingHandler.h"
#include "ui/text/TextField.h"

#include <fmt/format.h>

namespace zuviva::legacy::testing {
namespace {

// Answers without ever suspending, so a result can be ready by the time InitPopup returns. The
// name missing.png gives the empty result that stands for a failed download, and every other
// source gives a 400 x 300 sprite, the size the close control's expected position rests on.
engine::Task<std::optional<engine::Sprite>> Picture(std::string source) {
    if (source == "missing.png")
        co_return std::nullopt;
    engine::Sprite sprite;
    sprite.key = source;
    sprite.size = {400, 300};
    co_return sprite;
}

class TemplatePopup : public LegacyTest {
protected:
    void SetUp() override {
        LegacyTest::SetUp();
        // The hook is static and its lambda captures this fixture, so TearDown has to clear it
        // before the fixture goes away. The count rises on each request, also when the picture
        // turns out to be missing.
        BgIMSViewExtensions::localSource = [this](std::string source) {
            ++downloads;
            return Picture(std::move(source));
        };
        // No test passes the handler to a popup; it only has to exist before a button raises an
        // action.
        handler = engine::Object::Create<RecordingHandler>();
    }
    void TearDown() override {
        BgIMSViewExtensions::localSource = {};
        handler.reset();
        LegacyTest::TearDown();
    }

    // With the defaults this is a one-offer zone with no template id and no content. The number of
    // values sets the offer count: 3 gives pkg0, pkg1 and pkg2, while 0 leaves the list empty.
    static IMSInteractionZonePtr Zone(std::string templateId = "", int values = 1, std::string closeType = "X") {
        auto zone = std::make_shared<IMSInteractionZone>();
        zone->id = "offer";
        zone->source = "ims/legacy_offer.png";
        zone->templateId = std::move(templateId);
        zone->closeBtnType = std::move(closeType);
        zone->action.id = IMSTemplatePopup::kOfferAction;
        for (int i = 0; i < values; ++i)
            zone->action.values.push_back({.value = "pkg" + std::to_string(i)});
        return zone;
    }
    // Doubled braces are fmt's escape for literal ones. Offer(1000, "4.99", "20") gives {"gds":
    // "1000", "cot": "4.99", "pMe": "20"}, so the coins travel as a JSON string here, while other
    // tests send gds as a number.
    static engine::Json Offer(int coins, const char* cost, const char* more) {
        return engine::Json::Parse(fmt::format(R"({{"gds": "{}", "cot": "{}", "pMe": "{}"}})", coins, cost, more));
    }
    // InitPopup has to come before AddPopup, so the popup is already filled when it shows. The
    // node hangs under root either way, which lets TearDown remove popups that were never shown.
    engine::Ref<IMSTemplatePopup> Open(const IMSInteractionZonePtr& zone, bool show = true) {
        auto node = Make("template_popup");
        auto popup = node->GetComponent<IMSTemplatePopup>();
        popup->InitPopup(zone);
        if (show)
            stack->AddPopup(node, AddMode::ShowAndRemove);
        return popup;
    }
    // Fits only zones whose action leads to a promotion template; the bonus and buy-item checks
    // fetch their own components instead.
    static engine::Ref<PromotionTemplate> Promotion(const engine::Ref<IMSTemplatePopup>& popup) {
        return popup->CurrentTemplate()->GetComponent<PromotionTemplate>();
    }

    std::shared_ptr<RecordingHandler> handler;
    int downloads = 0;
};

TEST_F(TemplatePopup, TemplateIdPicksTheScale) {
    // An empty id falls back to S1, which shares its scale with S2.
    const struct {
        const char* id;
        const char* expected;
        float scale;
    } cases[] = {{"", "S1", 1.42857f}, {"B2", "B2", 1.5f}, {"S2", "S2", 1.42857f}};
    for (const auto& c : cases) {
        auto popup = Open(Zone(c.id), false);
        EXPECT_EQ(popup->TemplateId(), c.expected);
        EXPECT_FLOAT_EQ(popup->ScaleFactor(), c.scale);
    }
}

TEST_F(TemplatePopup, CloseControlSitsInFromThePicturesCorner) {
    auto popup = Open(Zone());
    const auto at = popup->CloseImage()->LocalPosition();
    // The 400 x 300 picture at S1's scale of 1.42857 measures about 571.4 x 428.6, so its half
    // size is 285.7 x 214.3. Both expected values lie 46 units inside that corner.
    EXPECT_NEAR(at.x, 239.7, 0.1);
    EXPECT_NEAR(at.y, 168.3, 0.1);
}

TEST_F(TemplatePopup, CloseTypesShowTheirControlsAndOnlyAShownOneCloses) {
    // An empty type behaves like X. W and N show neither control, and then the back button must
    // leave the popup open.
    const struct {
        const char* type;
        bool close;
        bool noThanks;
    } cases[] = {{"X", true, false}, {"L", false, true}, {"W", false, false}, {"N", false, false}, {"", true, false}};
    for (const auto& c : cases) {
        auto popup = Open(Zone("", 1, c.type));
        Settle();
        EXPECT_EQ(popup->CloseImage()->ActiveSelf(), c.close) << c.type;
        EXPECT_EQ(popup->NoThanksButton()->ActiveSelf(), c.noThanks) << c.type;
        popup->OnBackButtonClicked();
        Settle();
        // The Ref turns false once the popup is destroyed, so it tells whether the back button
        // closed it.
        EXPECT_EQ(static_cast<bool>(popup), !c.close && !c.noThanks) << c.type;
        // W and N popups are still open here and would otherwise stay on the stack during the next
        // case.
        stack->RemoveAllPopups();
    }
}

TEST_F(TemplatePopup, OfferCountPicksTheTemplateSet) {
    auto three = Open(Zone("", 3), false);
    EXPECT_EQ(three->CurrentTemplate()->Parent()->Name(), "Templates3");
    EXPECT_EQ(Promotion(three)->OfferCount(), 3u);
    // No values at all still picks the single-offer set, so there is a template to show.
    auto none = Open(Zone("", 0), false);
    EXPECT_EQ(none->CurrentTemplate()->Parent()->Name(), "Templates1");
}

TEST_F(TemplatePopup, CountdownDropsWholeDays) {
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. 90000 seconds are 25 hours, of which the
    // full day is dropped and 1 hour stays.
    EXPECT_EQ(IMSTemplatePopup::FormatRemaining(3725), "01:02:05");
    EXPECT_EQ(IMSTemplatePopup::FormatRemaining(90000), "01:00:00");
}

TEST_F(TemplatePopup, UnseenCountdownStillClosesThePopupAtExpiry) {
    auto zone = Zone();
    zone->viewLimit = IMSViewLimit{.expires = DateUtils::UnixTimestamp() + 3, .isVisible = false};
    auto popup = Open(zone);
    Settle();
    EXPECT_FALSE(popup->TimerText()->GetNode()->ActiveSelf());
    // Settle has already used 0.8 s, so this wait brings the total to 4.3 s, past the 3 s expiry.
    journey->Wait(engine::Seconds(3.5));
    EXPECT_FALSE(popup);
}

TEST_F(TemplatePopup, PictureThatArrivedEarlyFillsOnceAndAClickBuysOnce) {
    auto zone = Zone("", 2);
    zone->dynamicContent.content = {Offer(1000, "4.99", "20"), Offer(5000, "19.99", "50")};
    auto popup = Open(zone);
    Settle();
    // One request comes from InitPopup and one from showing. The second answer must not fill the
    // template again with a second set of listeners, or the single click below would record two
    // actions.
    EXPECT_EQ(downloads, 2) << "the picture is asked for again when the popup shows";
    Promotion(popup)->Buttons()[1]->clicked.Raise();
    // The recorded text joins the zone's id and the index of the pressed button, not the value
    // pkg1.
    EXPECT_EQ(handler->actions, std::vector<std::string>{"offer:1"});
}

TEST_F(TemplatePopup, PictureThatCannotLoadClosesThePopupOnceShown) {
    auto zone = Zone();
    zone->source = "missing.png";
    auto popup = Open(zone, false);
    // The failure is known before the popup is on the stack, but it stays open until it is shown.
    EXPECT_TRUE(popup->CantLoad());
    stack->AddPopup(popup->GetNode(), AddMode::ShowAndRemove);
    Settle();
    EXPECT_FALSE(popup);
}

TEST_F(TemplatePopup, UnsafeSourceCountsAsAFailedDownload) {
    // Has to be announced before Open, because the refusal is already raised while InitPopup runs.
    journey->ExpectError("Refused the in-app message picture path ../secret.png");
    auto zone = Zone();
    zone->source = "../secret.png";
    auto popup = Open(zone, false);
    EXPECT_TRUE(popup->CantLoad());
    // The path is turned down before the picture source is asked, so the count stays at zero.
    EXPECT_EQ(downloads, 0);
}

TEST_F(TemplatePopup, OffersTemplateWritesGetForASingleCoinsText) {
    auto zone = Zone();
    zone->dynamicContent.content = {Offer(1000, "4.99", "20")};
    auto popup = Open(zone, false);
    auto promotion = Promotion(popup);
    EXPECT_EQ(promotion->Coins()[0]->Value(), TextField::ExpandInlineSprites("Get <sprite=1> <b>1,000</b>"));
    EXPECT_EQ(promotion->Prices()[0]->Value(), "$ 4.99");
    EXPECT_EQ(promotion->Percents()[0]->Value(), "20%");
}

TEST_F(TemplatePopup, CoinsThenVoucherShowTheVoucherBlockAndItsLayout) {
    auto zone = Zone();
    // The voucher entry comes second in gLt, so the search must go past the coin entry. The
    // quantity text takes quy, 3, and not vae, 5000.
    zone->dynamicContent.content = {engine::Json::Parse(
        R"({"gds": "1000", "cot": "4.99", "pMe": "20",
            "gLt": [{"gTe": "C", "vae": "1000", "quy": "1"}, {"gTe": "V", "vae": "5000", "quy": "3"}]})")};
    auto popup = Open(zone, false);
    const auto& offer = *popup->CurrentTemplate();
    EXPECT_TRUE(offer.FindDescendant("VoucherContainer_1")->ActiveSelf());
    EXPECT_TRUE(offer.FindDescendant("WithVouchers_1")->ActiveSelf());
    EXPECT_FALSE(offer.FindDescendant("WithoutVouchers_1")->ActiveSelf());
    EXPECT_EQ(TextOf(offer.FindDescendant("VoucherQuantity_1")), "3");
}

TEST_F(TemplatePopup, WithoutContentTextsHideAndButtonsRunTheDefaultAction) {
    auto popup = Open(Zone("", 0), false);
    auto promotion = Promotion(popup);
    EXPECT_FALSE(promotion->Coins()[0]->GetNode()->ActiveSelf());
    EXPECT_FALSE(promotion->Prices()[0]->GetNode()->ActiveSelf());
    promotion->Buttons()[0]->clicked.Raise();
    // Even with no values and no content, the first button still reports index 0.
    EXPECT_EQ(handler->actions, std::vector<std::string>{"offer:0"});
}

TEST_F(TemplatePopup, ContentShorterThanTheOffersHidesTheRest) {
    auto zone = Zone("", 3);
    // Three offers but one content entry: index 0 is filled, and index 2 has nothing to show and
    // is hidden.
    zone->dynamicContent.content = {Offer(1000, "4.99", "20")};
    auto promotion = Promotion(Open(zone, false));
    EXPECT_TRUE(promotion->Coins()[0]->GetNode()->ActiveSelf());
    EXPECT_FALSE(promotion->Coins()[2]->GetNode()->ActiveSelf());
    EXPECT_FALSE(promotion->Prices()[2]->GetNode()->ActiveSelf());
}

TEST_F(TemplatePopup, ARefillReplacesTheButtonsListeners) {
    auto zone = Zone("", 0);
    auto promotion = Promotion(Open(zone, false));
    // InitPopup has already attached the zone's own action. Had the refill added to it, the click
    // would also record offer:0 and the comparison would fail.
    promotion->PopulateTemplate(zone, {}, [this] { handler->actions.push_back("again"); });
    promotion->Buttons()[0]->clicked.Raise();
    EXPECT_EQ(handler->actions, std::vector<std::string>{"again"});
}

TEST_F(TemplatePopup, VariantsWriteTheirOwnTexts) {
    const struct {
        const char* id;
        const char* coins;
        const char* price;
    } cases[] = {{"S2", "1,000", "$4.99"},
                 {"S3", "<sprite=1 >1,000", "Only $4.99"},
                 {"S5", nullptr, "Get <size=85><sprite=1><b>1,000</b></size> for <size=60>$4.99"},
                 {"S6", "Get <size=80><sprite=1><b>1,000</b></size>", "Only $4.99"}};
    const auto shown = [](const char* text) { return TextField::ExpandInlineSprites(text); };
    for (const auto& c : cases) {
        auto zone = Zone(c.id);
        zone->dynamicContent.content = {engine::Json::Parse(R"({"gds": 1000, "cot": "4.99", "pMe": "20"})")};
        auto promotion = Promotion(Open(zone, false));
        // S5 has no coins text to compare, since its price text carries the amount as well.
        if (c.coins)
            EXPECT_EQ(promotion->Coins()[0]->Value(), shown(c.coins)) << c.id;
        EXPECT_EQ(promotion->Prices()[0]->Value(), shown(c.price)) << c.id;
    }
}

TEST_F(TemplatePopup, AMaterialFillsFromItsOwnKeysAndActsOnThePress) {
    MESMaterial material;
    // fQy and gds differ on purpose: the coins text must read 1,000 from fQy, where a zone's
    // content would take gds and show 7.
    material.mDynamicContent.Add(engine::Json::Parse(
        R"({"fQy": 1000, "gds": 7, "cot": "4.99", "pMe": "20", "gLt": [{"gTe": "V", "vae": "5000", "quy": "3"}]})"));
    auto popup = Open(Zone(), false);
    auto promotion = Promotion(popup);
    // Read before the refill, so the later check proves that the voucher entry in the material
    // changed nothing.
    const bool voucherShown = popup->CurrentTemplate()->FindDescendant("VoucherContainer_1")->ActiveSelf();
    std::vector<int> pressed;
    promotion->PopulateTemplate(material, [&](int offer) { pressed.push_back(offer); }, {});
    EXPECT_EQ(promotion->Coins()[0]->Value(), TextField::ExpandInlineSprites("<sprite=1> <b>1,000</b>"));
    EXPECT_EQ(promotion->Prices()[0]->Value(), "Get $ 4.99") << "a single price says Get";
    EXPECT_EQ(promotion->Percents()[0]->Value(), "20%");
    EXPECT_EQ(popup->CurrentTemplate()->FindDescendant("VoucherContainer_1")->ActiveSelf(), voucherShown)
        << "a material shows no vouchers";

    engine::ui::PointerData press;
    auto& button = *promotion->Buttons()[0].Lock();
    button.clicked.Raise();
    EXPECT_TRUE(pressed.empty()) << "a material's offer acts on the press, not the click";
    button.OnPointerDown(press);
    button.OnPointerUp(press);
    EXPECT_EQ(pressed, std::vector<int>{0});

    // Whether the button can be pressed is looked at during the fill. It is switched back on
    // before the press, so the press does reach it, and the list staying at one entry also shows
    // that the earlier action is gone.
    button.SetInteractable(false);
    promotion->PopulateTemplate(material, [&](int offer) { pressed.push_back(offer); }, {});
    button.SetInteractable(true);
    button.OnPointerDown(press);
    EXPECT_EQ(pressed, std::vector<int>{0}) << "a button that was not interactable at the fill takes no action";

    // The simple variants keep their own coins text, one without the blank after the coin.
    const auto shown = [](const char* text) { return TextField::ExpandInlineSprites(text); };
    for (const auto& [id, coins] : {std::pair{"S2", "1,000"}, std::pair{"S3", "<sprite=1>1,000"}}) {
        auto simple = Promotion(Open(Zone(id), false));
        simple->PopulateTemplate(material, {}, {});
        EXPECT_EQ(simple->Coins()[0]->Value(), shown(coins)) << id;
    }

    auto zone = Zone("B2");
    zone->action.id = IMSTemplatePopup::kBonusAction;
    auto bonus = Open(zone, false)->CurrentTemplate();
    int collected = 0;
    bonus->GetComponent<BonusTemplate>()->PopulateTemplate(material, [&] { ++collected; });
    // Unlike a material's offers, the bonus button acts on the click.
    bonus->FindDescendant("Button_1")->GetComponentInChildren<engine::ui::Button>(true)->clicked.Raise();
    EXPECT_EQ(collected, 1) << "a material gives the bonus buttons its action";
}

TEST_F(TemplatePopup, BuyItemAndBonusTemplatesAreFoundByTheirIds) {
    auto zone = Zone("B2");
    zone->action.id = IMSTemplatePopup::kBuyItemAction;
    zone->dynamicContent.content = {engine::Json::Parse(R"({"cot": "25000"})")};
    auto buy = Open(zone, false);
    // The action decides first: the zone still asks for B2, yet the buy-item action leads to S30.
    EXPECT_EQ(buy->CurrentTemplate()->Name(), "S30");
    EXPECT_EQ(buy->CurrentTemplate()->GetComponent<BuyItemTemplate>()->CoinsText()->Value(),
              TextField::ExpandInlineSprites("Only <sprite=1> 25,000"));
    zone->action.id = IMSTemplatePopup::kBonusAction;
    EXPECT_EQ(Open(zone, false)->CurrentTemplate()->Name(), "B2");
    // An action id without a template leaves the popup with its fallback button showing.
    zone->action.id = 5;
    EXPECT_TRUE(Open(zone, false)->NoTemplateButton()->ActiveSelf());
}

} // namespace
} // namespace zuviva::legacy::testing
