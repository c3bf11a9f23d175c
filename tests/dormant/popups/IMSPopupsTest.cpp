/*
 * Tests the popups that build their content from downloaded bundles: offers, bonuses, the cashier
 * and its teaser. A test builds a zone or cashier, hands it to a popup and puts that popup on the
 * stack; the bundle comes through a static hook that reads files beside the test program. Once
 * bundle and popup are both ready, the popup fills the bundle's named nodes, binds its buttons and
 * counts the impression. A bundle that cannot be used closes the popup with a logged error and
 * leaves no impression. Recording controllers note what the buttons ask for.
 */
#include "tests/dormant/popups/LegacyFixture.h"

#include "comms/models/player/PlayerModel.h"
#include "dormant/popups/ims/IMSCashierPopup.h"
#include "dormant/popups/ims/IMSPopups.h"
#include "economy/store/PurchaseController.h"
#include "economy/store/StoreController.h"
#include "engine/assets/Bundle.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/storage/Files.h"
#include "ims/IMSController.h"
#include "ims/RegisterIMS.h"
#include "ims/banners/BannerBundle.h"
#include "ui/text/TextField.h"
#include "ui/widgets/GoodsListView.h"

#include <filesystem>

namespace zuviva::legacy::testing {
namespace {

/// Records the actions and direct purchases it is asked for, with their index.
class RecordingActions final : public IMSController {
public:
    void ExecuteDecision(const IMSDecisionPtr&) override {}
    // Notes the zone's id and the index, as in "offer:1". The direct purchase below puts "buy " in
    // front, so a test can tell which of the two routes a button took.
    void ExecuteAction(IMSInteractionZonePtr zone, int index) override {
        actions.push_back(zone->id + ":" + std::to_string(index));
    }
    void ExecuteDirectBuyAction(IMSInteractionZonePtr zone, int index, bool) override {
        actions.push_back("buy " + zone->id + ":" + std::to_string(index));
    }
    std::string GetImpressionsTrackingURL() override { return {}; }
    std::string GetClicksTrackingURL() override { return {}; }
    std::vector<std::string> actions;
};

/// A purchase back-end that only writes down what it is asked to buy.
class RecordingPurchases final : public PurchaseController {
public:
    void MakePurchase(const std::string& packageId, const std::string&, const PurchaseTrackingData& tracking) override {
        bought.push_back(packageId);
        // The parameter hides the member of the same name, hence `this->`.
        this->tracking = tracking;
    }
    std::vector<std::string> bought;
    PurchaseTrackingData tracking;
};

/// The sandbox's bundles as the content server serves them; one source may be held back until the test lets it go.
engine::Task<std::shared_ptr<engine::Bundle>> Served(std::string source) {
    // The folder is found from the running program's own path, so the tests do not depend on the
    // working directory. /proc/self/exe exists on Linux.
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sandbox-content";
    auto bytes = engine::ReadFile(folder / source);
    // A file that cannot be read gives a null bundle, which the popups treat as a failed download.
    co_return bytes ? engine::Bundle::Open(source, *bytes) : nullptr;
}

class IMSPopupsTest : public LegacyTest {
protected:
    void SetUp() override {
        LegacyTest::SetUp();
        RegisterIMS();
        // The switch is read at each request: while `holdBack` is set the caller gets a task that
        // ends when the test completes `held`, otherwise the file is served directly.
        BannerBundle::localSource = [this](std::string source) -> engine::Task<std::shared_ptr<engine::Bundle>> {
            if (holdBack)
                return held.GetTask();
            return Served(std::move(source));
        };
        controller = engine::Object::Create<RecordingActions>();
    }
    // The hook is static and captures this fixture, so it is cleared before anything else goes.
    void TearDown() override {
        BannerBundle::localSource = {};
        controller.reset();
        LegacyTest::TearDown();
    }

    // Builds an offer zone from a JSON array, one content entry per offer, so "[]" makes a zone
    // without content. Impressions are switched on, which lets the tests look for "ts" in the
    // tracking data.
    static IMSInteractionZonePtr Zone(std::string source, const char* content) {
        auto zone = std::make_shared<IMSInteractionZone>();
        zone->id = "offer";
        zone->source = std::move(source);
        zone->isAssetBundle = true;
        zone->trackImpressions = true;
        for (const auto& entry : engine::Json::Parse(content).Items())
            zone->dynamicContent.content.push_back(entry);
        return zone;
    }
    // The first offer has coins only and the second has coins and vouchers, so the two need
    // different panels. Prices and percentages differ too, which would show up an offer written
    // into the wrong view.
    static constexpr const char* kTwoOffers =
        R"([{"gLt": [{"gTe": "C", "quy": 25000}], "cot": 4.99, "pMe": 150},
            {"gLt": [{"gTe": "C", "quy": 60000}, {"gTe": "V", "vae": 1000, "quy": 2}],
             "cot": 9.99, "pMe": 200}])";

    // InitPopup comes before the popup joins the stack. With `show` false it stays outside, so a
    // test can let the bundle arrive first.
    engine::Ref<IMSPOPopup> OpenOffer(const IMSInteractionZonePtr& zone, bool show = true) {
        auto node = Make("ims_offer");
        auto popup = node->GetComponent<IMSPOPopup>();
        popup->InitPopup(zone);
        if (show)
            stack->AddPopup(node, AddMode::ShowAndRemove);
        return popup;
    }
    // A wrong path fails the test with that path in the message and gives an empty text, so the
    // remaining checks still run without touching a null node.
    static std::string Text(const engine::Ref<engine::Node>& root, std::string_view path) {
        auto node = root->Find(path);
        EXPECT_TRUE(node) << path;
        return node ? TextOf(node) : std::string();
    }

    std::shared_ptr<RecordingActions> controller;
    bool holdBack = false;
    // Can be completed once, which is enough for the one test that holds its bundle back.
    engine::TaskCompletionSource<std::shared_ptr<engine::Bundle>> held;
};

TEST_F(IMSPopupsTest, AnOfferShownBeforeItsBundleWaitsBehindEverythingAndCountsTheImpressionOnArrival) {
    // Set before the popup is opened, since opening it requests the bundle.
    holdBack = true;
    auto zone = Zone("ims/two_offers", kTwoOffers);
    auto popup = OpenOffer(zone);
    journey->RunFrames(2);
    ASSERT_TRUE(popup->WaitingIndicator());
    // Children are drawn in order, so the first child lies behind the others.
    EXPECT_EQ(popup->GetNode()->Children().front(), popup->WaitingIndicator()) << "drawn behind the rest";
    EXPECT_FALSE(zone->trackingData.Has("ts"));

    // Read here directly, because the held task does not go through Served.
    auto bytes = engine::ReadFile(std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                                  "sandbox-content/ims/two_offers");
    ASSERT_TRUE(bytes);
    held.SetResult(engine::Bundle::Open("ims/two_offers", *bytes));
    journey->RunFrames(2);
    ASSERT_TRUE(popup->TemplateInstance());
    // The indicator is switched off but not destroyed, so it can still be asked for its state.
    EXPECT_FALSE(popup->WaitingIndicator()->ActiveSelf());
    EXPECT_TRUE(zone->trackingData.Has("ts")) << "the impression counts once the bundle is shown";
    EXPECT_EQ(popup->GetNode()->Name(), "IMSPOPopup - offer");
}

TEST_F(IMSPopupsTest, EachOfferFillsItsViewAndBuysWithItsIndex) {
    auto popup = OpenOffer(Zone("ims/two_offers", kTwoOffers));
    Settle();
    auto content = popup->TemplateInstance();
    ASSERT_TRUE(content);
    // The views are numbered from 1 and the offers from 0: Item_1 shows the first offer, with a
    // cost of 4.99 and a percentage of 150.
    EXPECT_EQ(Text(content, "Container/Item_1/Button_1/CostText"), "$4.99");
    EXPECT_EQ(Text(content, "Container/Item_1/Bonus/BonusText"), "150%");
    EXPECT_TRUE(content->Find("Container/Item_1/Panels/CoinsPanel")->ActiveSelf());
    // The expected text goes through the same sprite expansion as the label, so the test does not
    // rely on how a sprite is encoded.
    EXPECT_EQ(Text(content, "Container/Item_1/Panels/CoinsPanel/CoinsText"),
              TextField::ExpandInlineSprites("<sprite=1>25,000"));

    // Coins and vouchers pick their panel, whose dummy voucher gives way to a live one.
    auto second = content->Find("Container/Item_2/Panels");
    EXPECT_FALSE(second->Find("CoinsPanel")->ActiveSelf());
    EXPECT_TRUE(second->Find("Coins_Voucher")->ActiveSelf());
    EXPECT_FALSE(second->Find("Coins_Voucher/DummyVoucher")->ActiveSelf());
    auto voucher = second->Find("Coins_Voucher/VoucherPlaceholder")->Children();
    // A quantity of 2 still makes a single voucher view, which shows the value 1000.
    ASSERT_EQ(voucher.size(), 1u);
    EXPECT_EQ(voucher.front()->GetComponent<VoucherView>()->ValueText()->Value(), "1000");
    EXPECT_EQ(Text(content, "Container/Item_2/Button_2/CostText"), "$9.99");

    content->Find("Container/Item_2/Button_2")->GetComponent<engine::ui::Button>()->Press();
    // The whole list is compared, so the press on Button_2 must have led to exactly one request, a
    // direct purchase with index 1.
    EXPECT_EQ(controller->actions, std::vector<std::string>{"buy offer:1"});
    EXPECT_TRUE(popup->CloseButton());
    popup->CloseButton()->Press();
    Settle();
    EXPECT_FALSE(popup) << "the close button closes it through the stack";
    EXPECT_FALSE(stack->IsPopupShown());
}

TEST_F(IMSPopupsTest, PanelsArePickedByTheKindsOfGoods) {
    auto panels = engine::Node::Create("Panels", root);
    // CoinsPanel is left out on purpose, so that coins alone fall back to the short name "Coins".
    // Vouchers and items have both names here.
    for (const char* name : {"Coins_Voucher_Item", "Coins_Item", "Coins_Voucher", "Voucher_Item", "Coins",
                             "VoucherPanel", "Voucher", "ItemPanel", "Item"})
        engine::Node::Create(name, panels);
    // Each row gives the kinds of goods present and the node expected for them. Items alone pick
    // ItemPanel, but in a cashier Item. The last row has no goods and so no panel.
    const struct {
        bool coins, vouchers, items, cashier;
        const char* expected;
    } cases[] = {
        {true, true, true, false, "Coins_Voucher_Item"},
        {true, false, true, false, "Coins_Item"},
        {true, true, false, false, "Coins_Voucher"},
        {false, true, true, false, "Voucher_Item"},
        {true, false, false, false, "Coins"},
        {false, true, false, false, "VoucherPanel"},
        {false, false, true, false, "ItemPanel"},
        {false, false, true, true, "Item"},
        {false, false, false, false, ""},
    };
    for (const auto& c : cases) {
        IMSGoodsList goods;
        if (c.coins)
            goods.Coins = {Coins(100, 0)};
        // A group without any voucher in it is enough here: the choice depends on which lists have
        // entries.
        if (c.vouchers)
            goods.Vouchers = {std::make_shared<VouchersGroup>()};
        if (c.items)
            goods.InventoryItems = {"frame"};
        auto pick = IMSPopup::PickPanel(*panels, goods, c.cashier);
        // No panel comes back as null and is compared as an empty name.
        EXPECT_EQ(pick ? pick->Name() : std::string(), c.expected) << c.expected;
    }
    // Added only after the table has run, because its presence changes the answer for coins alone.
    engine::Node::Create("CoinsPanel", panels);
    IMSGoodsList coins;
    coins.Coins = {Coins(100, 0)};
    EXPECT_EQ(IMSPopup::PickPanel(*panels, coins, false)->Name(), "CoinsPanel") << "the panel wins over its short name";
}

TEST_F(IMSPopupsTest, ABundleThatCannotBeShownClosesThePopupAsAFailedDownload) {
    // The rows fail at different stages: a path that leaves the content folder, a bundle that does
    // not exist, a bundle with two offers for one content entry, and a bundle without the
    // Container node.
    const struct {
        const char* source;
        const char* content;
        const char* error;
    } cases[] = {
        {"../ims/two_offers", kTwoOffers, "Cannot load popup for iZone offer"},
        {"ims/missing", kTwoOffers, "Cannot load popup for iZone offer"},
        {"ims/two_offers", R"([{"cot": 1.99, "pMe": 10}])",
         "The offer bundle of iZone offer shows 2 offers, its content has 1"},
        {"ims/coins_offer", kTwoOffers, "The offer bundle of iZone offer has no Container"},
    };
    // Only the first row logs this, in addition to the error in its table row.
    journey->ExpectError("Refused the in-app message bundle path ../ims/two_offers");
    for (const auto& c : cases) {
        journey->ExpectError(c.error);
        auto zone = Zone(c.source, c.content);
        auto popup = OpenOffer(zone);
        Settle();
        // The reference empties when the popup is destroyed, so this shows that the popup closed
        // by itself.
        EXPECT_FALSE(popup) << c.source;
        EXPECT_FALSE(stack->IsPopupShown()) << c.source;
        EXPECT_FALSE(zone->trackingData.Has("ts")) << "no impression for " << c.source;
        journey->CheckLog();
    }
}

TEST_F(IMSPopupsTest, ABundleThatArrivesFirstIsBuiltOnlyWhenShown) {
    auto zone = Zone("ims/two_offers", kTwoOffers);
    auto popup = OpenOffer(zone, false);
    // The bundle arrives during these frames, but a popup outside the stack does not build it.
    journey->RunFrames(2);
    EXPECT_FALSE(popup->TemplateInstance());
    stack->AddPopup(popup->GetNode(), AddMode::ShowAndRemove);
    // No frame has run since the popup was added: with the bundle at hand, showing it builds the
    // content within the same call.
    EXPECT_TRUE(popup->TemplateInstance());
    EXPECT_FALSE(popup->WaitingIndicator()) << "no indicator for a bundle already there";
    EXPECT_TRUE(zone->trackingData.Has("ts"));
}

TEST_F(IMSPopupsTest, BonusAndBundlePopupsBuildTheirBundle) {
    for (const char* name : {"ims_bonus", "ims_bundle"}) {
        auto node = Make(name);
        // Both templates are reached through the common base type, so one loop covers them.
        auto popup = node->GetComponent<IMSPopup>();
        popup->InitPopup(Zone("ims/bonus_banner", R"([{"gLt": [{"gTe": "C", "quy": 1000}]}])"));
        stack->AddPopup(node, AddMode::ShowAndRemove);
        Settle();
        ASSERT_TRUE(popup->TemplateInstance()) << name;
    }
    // The sandbox's bonus bundle has no "actionBtn", so nothing is bound and nothing runs.
    EXPECT_TRUE(controller->actions.empty());

    // Announced before the popup opens, since an empty content list is logged as an error and
    // closes the popup.
    journey->ExpectError("The bonus of iZone offer has no content");
    auto node = Make("ims_bonus");
    auto empty = node->GetComponent<IMSBonusPopup>();
    empty->InitPopup(Zone("ims/bonus_banner", "[]"));
    stack->AddPopup(node, AddMode::ShowAndRemove);
    Settle();
    EXPECT_FALSE(empty);
}

// Adds a store, a player and cashiers to the fixture. Purchases go from a package's button through
// the real store controller to the recording back-end.
class CashierPopupTest : public IMSPopupsTest {
protected:
    void SetUp() override {
        IMSPopupsTest::SetUp();
        purchases = engine::Object::Create<RecordingPurchases>();
        store = engine::Object::Create<StoreController>(
            StoreController::Setup{.purchases = purchases, .screens = std::make_shared<StoreScreens>()});
        player = std::make_shared<PlayerModel>();
        // Level 100 is the lowest of its group, which the popup shows as "LEVELS 100-139".
        player->SetLevel(100);
    }
    // The store was built over the purchases, so it is released first; the base fixture's parts
    // follow last.
    void TearDown() override {
        store.reset();
        purchases.reset();
        IMSPopupsTest::TearDown();
    }

    // Each package carries an action value made from its id, "pkg-p1" for p1, by which a test can
    // follow it into the purchase's tracking data.
    static CashierItemPtr Package(std::string id, std::int64_t coins, int bonus, int vouchers = 0) {
        auto package = std::make_shared<CashierItem>();
        package->Id = std::move(id);
        package->Price = "4.99";
        package->Bonus = bonus;
        package->GoodsList = std::make_shared<IMSGoodsList>();
        package->GoodsList->Coins = {Coins(coins, 0)};
        // Without vouchers the list stays empty, so the package uses the coins panel. Otherwise
        // one group holds the given number of vouchers, each of value 1000.
        if (vouchers > 0) {
            auto group = std::make_shared<VouchersGroup>();
            group->AddVouchers(Voucher(1000), vouchers);
            package->GoodsList->Vouchers = {group};
        }
        package->ImsActionValue = IMSActionValue{.value = "pkg-" + package->Id};
        return package;
    }
    // An absent path and an empty one are different inputs, so the path is optional. At most four
    // packages can be asked for, the length of the list below.
    CashierPtr Cashier(std::optional<std::string> path, int packages = 3) {
        // Qualified because inside this class the plain name means the method, not the type.
        auto cashier = std::make_shared<zuviva::Cashier>();
        cashier->Custom_bundle_path = std::move(path);
        cashier->ImsMetadata = "cashier-meta";
        cashier->TrackImpressions = true;
        cashier->TrackClicks = true;
        // Starts as an empty object, so a key found later was written by the popup.
        cashier->TrackingData = engine::Json::Parse("{}");
        // The packages cover the variants: p1 has a bonus, p2 a bonus and two vouchers, p3
        // neither. p4 is used only where there should be one package too many.
        const CashierItemPtr all[] = {Package("p1", 150000, 50), Package("p2", 60000, 20, 2), Package("p3", 5000, 0),
                                      Package("p4", 1000, 0)};
        for (int i = 0; i < packages; ++i)
            cashier->AddPackage(all[i]);
        return cashier;
    }
    engine::Ref<IMSCashierPopup> OpenCashier(CashierPtr cashier) {
        // The source is set first, because the call that shows the popup takes no cashier of its
        // own.
        stack->SetCashierSource({.store = store, .cashier = std::move(cashier), .player = player});
        return stack->ShowCashierIMSPopup(AddMode::ShowAndRemove);
    }

    std::shared_ptr<RecordingPurchases> purchases;
    std::shared_ptr<StoreController> store;
    std::shared_ptr<PlayerModel> player;
};

TEST_F(CashierPopupTest, EachPackageShowsItsPriceBonusGoodsAndFormerAmount) {
    auto cashier = Cashier("ims/legacy_cashier");
    auto popup = OpenCashier(cashier);
    Settle();
    auto content = popup->TemplateInstance();
    ASSERT_TRUE(content);
    EXPECT_EQ(Text(content, "Level/LevelGroupText"), "LEVELS 100-139");

    auto first = content->Find("ItemsHolder/CashierItem1");
    EXPECT_EQ(Text(first, "Button/PriceText"), "$4.99");
    EXPECT_EQ(Text(first, "BonusBG/BonusText"), "50%");
    EXPECT_EQ(Text(first, "Panels/CoinsPanel/CoinsAmount"), "150,000");
    // The former amount is worked back from the bonus: 150,000 coins with 50% extra were 150,000 /
    // 1.5 = 100,000.
    EXPECT_EQ(Text(first, "Panels/CoinsPanel/WasText"), "WAS 100,000");

    auto second = content->Find("ItemsHolder/CashierItem2");
    // p2 has coins and vouchers, so the combined panel is on and the plain coins panel off.
    EXPECT_TRUE(second->Find("Panels/Coins_Voucher")->ActiveSelf());
    EXPECT_FALSE(second->Find("Panels/CoinsPanel")->ActiveSelf());
    EXPECT_EQ(Text(second, "Panels/Coins_Voucher/Voucher/VoucherValueText"), "1000");
    // The view shows value and number apart: two vouchers of 1000 read "1000" and "2".
    EXPECT_EQ(Text(second, "Panels/Coins_Voucher/Voucher/Count/VoucherQuantityText"), "2");

    // No bonus: no badge, and the former amount's line is hidden while its text stays as it was.
    auto third = content->Find("ItemsHolder/CashierItem3");
    EXPECT_FALSE(third->Find("BonusBG")->ActiveSelf());
    EXPECT_FALSE(third->Find("Panels/CoinsPanel/WasLine")->ActiveSelf());
    EXPECT_EQ(Text(third, "Panels/CoinsPanel/WasText"), "");
    EXPECT_TRUE(cashier->TrackingData->Has("mDa")) << "the impression is tracked";
}

TEST_F(CashierPopupTest, APurchaseLocksTheCloseButtonAndTheBackKeyForFifteenSeconds) {
    auto cashier = Cashier("ims/legacy_cashier");
    auto popup = OpenCashier(cashier);
    Settle();
    auto content = popup->TemplateInstance();
    ASSERT_TRUE(content);
    // The press has to pass through the store before the back-end hears of it, so frames run
    // before the check.
    content->Find("ItemsHolder/CashierItem1/Button")->GetComponent<engine::ui::Button>()->Press();
    journey->RunFrames(2);
    EXPECT_EQ(purchases->bought, std::vector<std::string>{"p1"});
    // The cashier's metadata and the package's own action value both travel with the purchase, and
    // the package id is also written to the cashier's tracking data.
    EXPECT_EQ(purchases->tracking.imsMetaData, "cashier-meta");
    ASSERT_TRUE(purchases->tracking.imsActionValue);
    EXPECT_EQ(purchases->tracking.imsActionValue->value, "pkg-p1");
    EXPECT_EQ(cashier->TrackingData->Find("pId")->AsString(), "p1");

    ASSERT_TRUE(popup->CloseButton());
    // While the purchase is pending both ways out are shut: the button is disabled and the back
    // key is ignored, so the popup is still on the stack after settling.
    EXPECT_FALSE(popup->CloseButton()->Enabled());
    popup->OnBackButtonClicked();
    Settle();
    EXPECT_TRUE(stack->IsPopupOfTypeShown<IMSCashierPopup>()) << "the back key does nothing meanwhile";

    // The wait starts after the press and the settling, so at least 15 s have passed since the
    // purchase began. Then both ways out work again.
    journey->Wait(engine::Seconds(15));
    EXPECT_TRUE(popup->CloseButton()->Enabled());
    popup->OnBackButtonClicked();
    Settle();
    EXPECT_FALSE(popup);
}

TEST_F(CashierPopupTest, LevelsFallIntoTheirGroups) {
    // The values sit on the edges of the groups: 19 and 20, 99 and 100, then 140. Level 900 lies
    // above the last group's printed limit of 300 and still falls into it.
    const std::pair<int, const char*> cases[] = {
        {1, "LEVELS 1-19"},      {19, "LEVELS 1-19"},     {20, "LEVELS 20-59"},   {99, "LEVELS 60-99"},
        {100, "LEVELS 100-139"}, {140, "LEVELS 140-300"}, {900, "LEVELS 140-300"}};
    for (const auto& [level, text] : cases)
        EXPECT_EQ(IMSCashierPopup::LevelGroupText(level), text) << level;
}

TEST_F(CashierPopupTest, ACashierThatCannotBeShownReportsAndCloses) {
    // An absent and an empty path both mean that there is no cashier to show. The third row has an
    // absolute path, and the last has four packages, one more than the bundle has views for.
    const struct {
        std::optional<std::string> path;
        int packages;
        const char* error;
    } cases[] = {
        {std::nullopt, 3, "The store has no default cashier to show"},
        {"", 3, "The store has no default cashier to show"},
        {"/etc/ims/legacy_cashier", 3, "Cannot load the cashier popup"},
        {"ims/legacy_cashier", 4, "The cashier bundle has no view for package 4"},
    };
    // Only the row with the absolute path logs this refusal, on top of the error in its table row.
    journey->ExpectError("Refused the in-app message bundle path /etc/ims/legacy_cashier");
    for (const auto& c : cases) {
        journey->ExpectError(c.error);
        auto cashier = Cashier(c.path, c.packages);
        auto popup = OpenCashier(cashier);
        Settle();
        EXPECT_FALSE(popup) << c.error;
        EXPECT_FALSE(stack->IsPopupShown()) << c.error;
        // A cashier that was never shown must not count as an impression, even when its bundle did
        // load, as in the last row.
        EXPECT_FALSE(cashier->TrackingData->Has("mDa")) << c.error;
        journey->CheckLog();
    }
}

TEST_F(CashierPopupTest, TheTeaserOpensTheCashierThroughTheStack) {
    auto node = Make("ims_open_cashier");
    auto teaser = node->GetComponent<IMSOpenCashierPopup>();
    auto cashier = Cashier("ims/legacy_cashier");
    // The teaser needs two inputs from two overloads: the cashier, from which it takes its
    // figures, and the zone, which names the bundle to build.
    teaser->InitPopup(cashier);
    teaser->InitPopup(Zone("ims/legacy_cashier", "[]"));
    stack->SetCashierSource({.store = store, .cashier = cashier, .player = player});
    stack->AddPopup(node, AddMode::ShowAndRemove);
    Settle();
    ASSERT_TRUE(teaser->TemplateInstance());
    EXPECT_TRUE(stack->IsPopupOfTypeShown<IMSOpenCashierPopup>());
    // The packages offer 50, 20 and 0 percent, so the badge shows 50%.
    EXPECT_EQ(Text(teaser->TemplateInstance(), "ItemsHolder/CashierItem1/BonusBG/BonusText"), "50%")
        << "the best bonus among the packages";
}

} // namespace
} // namespace zuviva::legacy::testing
