#include "economy/bonus/SpinPOView.h"

#include "assets/images/TexturePackerSkin.h"
#include "assets/web/RemoteFetcher.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "economy/RegisterEconomyViews.h"
#include "economy/bonus/MegaBonusWheelView.h"
#include "economy/offers/IMSOfferView.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/app/Application.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/storage/ContentFolder.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "progression/goods/HeldGems.h"
#include "tests/engine/content/MemorySource.h"
#include "tests/support/Journey.h"
#include "ui/assets/images/DynamicImage.h"
#include "ui/assets/images/MultiImage.h"
#include "ui/popups/RegisterPopups.h"

#include <gmock/gmock.h>

#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace zuviva {
namespace {

// Relative to the folder that Serve reads, and the source that Open gives its zone by default.
constexpr const char* kSheet = "ims/spin/spin_po.png";

/// Twelve wedges of 10,000 to 120,000 coins; the first two also hold a pack.
std::shared_ptr<WheelForMoneyModel> Offer() {
    auto wheel = std::make_shared<WheelForMoneyModel>();
    for (int i = 0; i < 12; ++i) {
        auto goods = std::make_shared<IMSGoodsList>();
        goods->Coins.push_back({10000L * (i + 1), 0});
        // With packs on wedges 0 and 1, wedge 2 with its 30,000 coins is the first that holds
        // coins alone. The test of the coins-only prize depends on this.
        if (i < 2)
            goods->Packs.push_back(std::make_shared<CollectiblesPackModel>());
        wheel->SpinPoSegmentsMatrix.push_back(goods);
    }
    wheel->SpinPoPrice = 5;
    wheel->SpinPoInternalPackageId = "spin-offer";
    return wheel;
}

/// The shipped paid spin on a headless app, on the simulated clock, its sheet read from the sandbox's content.
class SpinPOViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both register calls and the fixture's services come after the application and before the
        // first Open, which instantiates templates that use them.
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "spin", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        RegisterPopups();
        RegisterEconomyViews();
        engine::RegisterComponent<MultiImage>("MultiImage");
        engine::RegisterComponent<DynamicImage>("DynamicImage");
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name keeps the output folder of each journey apart from the others.
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/spin/" + test->name());
        atlas = TextureAtlas::FromJson(engine::ContentFolder().Read("economy/bonus/spin_po_atlas.json").value());
        // The coroutine gets hold by value at the moment of the request, so a test must fill hold
        // before it calls Open; filling it later would not delay that sheet. The copy still
        // answers to SetResult on the fixture's own hold.
        BgIMSViewExtensions::localSource = [this](std::string source) { return Serve(std::move(source), hold); };
        auto& services = OfferServices::Instance();
        services.showPreloader = [this](float) { ++preloaderShown; };
        services.hidePreloader = [this] { ++preloaderHidden; };
        // Keeps the callback and does nothing else: the purchase stays open until a test calls
        // completed, even after the popup has gone.
        services.buyPackageThen = [this](std::string, PurchaseTrackingData,
                                         std::function<void(const PurchaseSuccessData&)> completed) {
            this->completed = std::move(completed);
        };
        services.openSuccessPopup = [this](const PurchaseSuccessData& data) { successPopups.push_back(data); };
        // The purse is global, so the former one is set aside here and put back in TearDown. Gems
        // credited by the popup are added to the fixture's own count, which its balance reads
        // back.
        formerPurse = std::exchange(HeldGems::Keeper(), {.balance = [this] { return gems; },
                                                         .add = [this](std::int64_t added, bool) { gems += added; }});
    }
    // The global hooks capture this fixture, so they are emptied before it goes. The journey was
    // built on the application and is therefore released before it.
    void TearDown() override {
        HeldGems::Keeper() = std::move(formerPurse);
        BgIMSViewExtensions::localSource = {};
        OfferServices::Instance() = {};
        journey.reset();
        app.reset();
        Bg::Destroy();
    }

    /// What the sandbox's content server serves at that path, once `hold` is done.
    static engine::Task<std::optional<engine::Sprite>> Serve(std::string source,
                                                             std::optional<engine::TaskCompletionSource<>> hold) {
        if (hold)
            co_await hold->GetTask();
        // The served pictures lie beside the content folder, not in it: its parent, then
        // sandbox-content, then the source path. They are opened as binary so that the bytes reach
        // the decoder unchanged.
        std::ifstream file(engine::ContentFolder().Path().parent_path() / "sandbox-content" / source, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        // A file that cannot be opened and one that cannot be decoded end the same way, as
        // nullopt, so the popup sees a sheet that gave no picture.
        const auto picture = file ? DecodeImage(bytes.str()) : nullptr;
        if (!picture)
            co_return std::nullopt;
        co_return picture->Sprite();
    }

    engine::Ref<SpinPOView> Open(std::string source = kSheet, const char* name = "economy/bonus/spin_po_popup") {
        auto zone = std::make_shared<IMSInteractionZone>();
        zone->source = std::move(source);
        popup = app->Library().Instantiate(name)->GetComponent<SpinPOView>();
        // The task is kept so that tests can ask whether it is done and what it returned. A second
        // Open replaces both it and popup, so CollectPanel, Clips and the other helpers then look
        // at the new popup.
        initialized.emplace(popup->Initialize(std::move(zone), Offer()));
        return popup;
    }

    /// Opened, in, and idling on its loop with the spin button live.
    void OpenAndWaitForTheLoop() {
        Open();
        journey->WaitUntil([&] { return Clips()->Current() == "economy/bonus/SpinPO_WheelLoop"; }, "the loop");
    }

    engine::Ref<engine::ClipPlayer> Clips() const { return popup->GetNode()->GetComponent<engine::ClipPlayer>(); }
    engine::Ref<engine::ui::Image> ImageAt(std::string_view path) const {
        return popup->GetNode()->Find(path)->GetComponent<engine::ui::Image>();
    }
    std::string TextAt(std::string_view path) const {
        return popup->GetNode()->Find(path)->GetComponent<engine::ui::Text>()->Value();
    }
    engine::Ref<engine::Node> CollectPanel() const { return popup->GetNode()->Find("Collect"); }
    // Counts over the journey's whole log, so an expected 1 also says that the line was not logged
    // twice.
    std::size_t LinesWith(std::string_view fragment) const {
        return std::ranges::count_if(journey->LogLines(),
                                     [&](const std::string& line) { return line.contains(fragment); });
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    std::int64_t gems = 0;
    HeldGems::Purse formerPurse;
    TextureAtlas atlas;
    // Empty means that the sheet is served without waiting.
    std::optional<engine::TaskCompletionSource<>> hold;
    // Turns false once its node is destroyed, which is how a test waits for the popup to close.
    engine::Ref<SpinPOView> popup;
    std::optional<engine::Task<bool>> initialized;
    int preloaderShown = 0;
    int preloaderHidden = 0;
    // Empty until the popup asks for a purchase, so testing it proves that PurchaseSpin got as far
    // as the shop.
    std::function<void(const PurchaseSuccessData&)> completed;
    std::vector<PurchaseSuccessData> successPopups;
};

TEST_F(SpinPOViewTest, TheSheetWaitsBehindThePreloaderAndDressesTheImagesOfItsSpritesNames) {
    hold.emplace();
    Open();
    // Two frames in, the sheet is still held back, so the popup must be waiting: the preloader
    // shown once and not yet hidden.
    journey->RunFrames(2);
    EXPECT_FALSE(popup->GetNode()->ActiveSelf()) << "hidden until its sheet comes";
    EXPECT_EQ(preloaderShown, 1);
    EXPECT_EQ(preloaderHidden, 0);

    hold->SetResult();
    journey->WaitUntil([&] { return initialized->IsDone(); }, "the sheet");
    EXPECT_TRUE(initialized->Get());
    EXPECT_TRUE(popup->GetNode()->ActiveSelf());
    EXPECT_EQ(preloaderHidden, 1);
    // Every sprite of the atlas has its place, and the clear placeholders show once dressed.
    const std::pair<const char*, const char*> dressed[] = {{"Box/Background", "bg"},
                                                           {"Box/Lights", "lights"},
                                                           {"Box/Ribbon", "ribbon"},
                                                           {"Box/Side/UpTo", "plate"},
                                                           {"Box/Side/Spin", "spin_btn"}};
    for (const auto& [path, sprite] : dressed) {
        EXPECT_EQ(ImageAt(path)->SpriteName(), sprite) << path;
        EXPECT_EQ(ImageAt(path)->GetColor().a, 1) << path;
        ASSERT_TRUE(ImageAt(path)->CurrentSprite() && ImageAt(path)->CurrentSprite()->texture) << path;
    }
    std::vector<std::string> placed;
    for (const auto& [path, sprite] : dressed)
        placed.emplace_back(sprite);
    // The hover and pressed faces have no image of their own; the spin button swaps to them. With
    // these two the list has seven names.
    placed.insert(placed.end(), {"spin_btn_over", "spin_btn_pressed"});
    std::vector<std::string> named;
    for (const auto& region : atlas.subTextures)
        named.push_back(region.name);
    // Compared both ways: a sprite in the atlas without a place fails here, and so does a place
    // whose sprite the atlas lacks.
    EXPECT_THAT(named, ::testing::UnorderedElementsAreArray(placed));
    EXPECT_EQ(TextAt("Box/Side/Spin/Label"), "$5.00");
    // The largest wedge of the offer: 10,000 x 12 = 120,000.
    EXPECT_EQ(TextAt("Box/Side/UpTo/Amount"), "120,000");
    // The spin button sinks into the sheet's pressed face.
    journey->WaitUntil([&] { return Clips()->Current() == "economy/bonus/SpinPO_WheelLoop"; }, "the loop");
    auto button = popup->GetNode()->Find("Box/Side/Spin")->GetComponent<engine::ui::Button>();
    engine::ui::PointerData pointer;
    // The pointer enters before it presses, so the hover face is seen first and then replaced by
    // the pressed one.
    button->OnPointerEnter(pointer);
    EXPECT_EQ(ImageAt("Box/Side/Spin")->SpriteName(), "spin_btn_over");
    button->OnPointerDown(pointer);
    EXPECT_EQ(ImageAt("Box/Side/Spin")->SpriteName(), "spin_btn_pressed");
}

TEST_F(SpinPOViewTest, ASheetThatCannotBeHadOrCutLeavesThePopupShownInItsOwnPictures) {
    struct Case {
        const char* what;
        const char* source;
        const char* logged;
    };
    // Three ways to fail: no file, a picture too small for the region of bg, and a path that is
    // refused for leaving the root. Each must leave the same usable popup.
    const Case cases[] = {
        {"a missing sheet", "ims/spin/missing.png", "LoadIMSMultipleSprites from:ims/spin/missing.png gave no picture"},
        {"another offer's smaller sheet", "ims/cashier/z3.png", "the sprite bg lies outside its 1024x640 picture"},
        {"a path out of the content root", "../spin_po.png",
         "the in-app message picture path leaves the content root: ../spin_po.png"},
    };
    for (const auto& [what, source, logged] : cases) {
        // Announced before Open, because the error is logged while the popup loads.
        journey->ExpectError(
            fmt::format("SpinPOView: the offer's sheet {} could not be had; it shows without it: {}", source, logged));
        // The counter runs on through all the rounds, so each one compares with its value from
        // before.
        const int hidden = preloaderHidden;
        Open(source);
        journey->WaitUntil([&] { return initialized->IsDone(); }, what);
        // A lost sheet does not count as failure: Initialize still returns true and the popup is
        // shown.
        EXPECT_TRUE(initialized->Get()) << what;
        EXPECT_EQ(LinesWith(logged), 1U) << what;
        EXPECT_TRUE(popup->GetNode()->ActiveSelf()) << what;
        EXPECT_EQ(preloaderHidden, hidden + 1) << what;
        // The background has no picture of its own and stays clear, while the ribbon keeps the one
        // from its template.
        EXPECT_EQ(ImageAt("Box/Background")->GetColor().a, 0) << what;
        EXPECT_EQ(ImageAt("Box/Ribbon")->SpriteName(), "kit/ribbon") << what;
        journey->WaitUntil([&] { return Clips()->Current() == "economy/bonus/SpinPO_WheelLoop"; }, what);
        EXPECT_TRUE(popup->GetNode()->Find("Box/Side/Spin")->GetComponent<engine::ui::Button>()->Interactable())
            << what;
        // Removed before the next round, so that the next sheet meets a fresh popup.
        popup->GetNode()->Destroy();
        journey->RunFrames(1);
    }
}

TEST_F(SpinPOViewTest, ATemplateWithoutAWheelLoadsButItsPopupStaysHidden) {
    // The template fills the view's other fields and clips but has no wheel, so the missing wheel
    // is what stops it.
    app->Library().AddSource(std::make_shared<engine::testing::MemorySource>(
        std::map<std::string, std::string>{{"test/spin_without_wheel.xml", R"(<Node name="NoWheel" size="600 400">
  <SpinPOView _goodsView="#Goods" _collectCoinsText="#Coins" _collectPanel="#Collect" _closeButton="#Close"
              _collectButton="#Collect/Button" _spinButton="#Spin" _maxRewardText="#UpTo" _spinPriceText="#Spin/Label"
              _wheelIn="economy/bonus/SpinPO_WheelIn" _wheelLoop="economy/bonus/SpinPO_WheelLoop"
              _wheelSpin="economy/bonus/SpinPO_Spin" _wheelCollectIn="economy/bonus/SpinPO_CollectIn"
              _wheelCollectOnHit="economy/bonus/SpinPO_CollectOnHit" _wheelOut="economy/bonus/SpinPO_WheelOut"/>
  <ClipPlayer/>
  <Use name="Goods" template="economy/goods/goods_row" size="520 110" firstPlus="false" viewType="Offer"/>
  <Node name="Coins" size="200 40"><Text style="amount"/></Node>
  <Node name="UpTo" size="200 40"><Text style="amount"/></Node>
  <Use name="Close" template="ui/close_button"/>
  <Use name="Spin" template="ui/button_green" label=""/>
  <Node name="Collect"><Use name="Button" template="ui/button_gold" label="COLLECT"/></Node>
</Node>)"}}));
    journey->ExpectError("SpinPOView: Could not fetch wheel view");
    Open(kSheet, "test/spin_without_wheel");
    journey->RunFrames(2);
    ASSERT_TRUE(initialized->IsDone());
    EXPECT_FALSE(initialized->Get());
    EXPECT_EQ(LinesWith("SpinPOView: Could not fetch wheel view"), 1U);
    EXPECT_FALSE(popup->GetNode()->ActiveSelf());
    // Initialize gives up before it shows the preloader, so there is none to hide again.
    EXPECT_EQ(preloaderShown, 0);
}

TEST_F(SpinPOViewTest, ABoughtSpinShowsItsPrizeWhoseGemsAreCreditedOnCollectAndALatePurchaseStillShowsItself) {
    OpenAndWaitForTheLoop();
    popup->PurchaseSpin();
    ASSERT_TRUE(completed);
    auto goods = std::make_shared<IMSGoodsList>();
    goods->Coins.push_back({70000, 0});
    goods->Gems = {25, 1};
    // Stands for the shop's answer. The balance grows by the prize's coins: 10,000 + 70,000 =
    // 80,000.
    completed({.BalanceAfterPurchase = 80000, .BalanceBeforePurchase = 10000, .GoodsFromPurchase = goods});
    journey->WaitUntil([&] { return CollectPanel()->ActiveSelf(); }, "the prize", engine::Seconds(10));
    EXPECT_EQ(TextAt("Collect/Box/Coins/Amount"), "70,000");
    EXPECT_TRUE(successPopups.empty()) << "the popup shows its own prize";

    const auto gemsBefore = gems;
    // Clicked twice before any frame runs, so the popup itself must ignore the second click;
    // otherwise 50 gems would be added instead of 25.
    popup->OnCollectClick();
    popup->OnCollectClick();
    EXPECT_EQ(gems, gemsBefore + 25) << "counted once";
    journey->WaitUntil([&] { return !popup; }, "the popup to close", engine::Seconds(10));

    // A purchase that completes once the popup has gone is shown in the ordinary success popup.
    OpenAndWaitForTheLoop();
    popup->PurchaseSpin();
    // The popup goes between buying and completion. The callback must not depend on it, and hands
    // the purchase to the success popup service.
    popup->GetNode()->Destroy();
    journey->RunFrames(1);
    completed({.BalanceAfterPurchase = 30000, .BalanceBeforePurchase = 10000, .GoodsFromPurchase = goods});
    // Exactly one: the first purchase was shown by its own popup and added nothing here.
    ASSERT_EQ(successPopups.size(), 1U);
    EXPECT_EQ(successPopups[0].BalanceAfterPurchase, 30000);
}

TEST_F(SpinPOViewTest, TheTestSpinsTurnToAWedgesPrizeAsIfItHadBeenBought) {
    Bg::M().player->SetBalance(5000);
    OpenAndWaitForTheLoop();
    // Wedges 0 and 1 hold packs and are passed over, so the prize is 10,000 x 3 = 30,000. No
    // purchase is made; the wheel turns straight to the wedge.
    popup->SpinWheelWithCoinsOnlyPrize();
    journey->WaitUntil([&] { return CollectPanel()->ActiveSelf(); }, "the coins-only prize", engine::Seconds(10));
    EXPECT_EQ(TextAt("Collect/Box/Coins/Amount"), "30,000") << "the first wedge without a pack";
    EXPECT_EQ(LinesWith("Prize is: 30000"), 1U);
    // The wheel must rest on the same wedge that the panel names, not just show the right text.
    EXPECT_EQ(
        popup->GetNode()->Find("Box/Wheel")->GetComponent<MegaBonusWheelView>()->GetSelectedSegment()->CoinsAmount(),
        30000);
    popup->GetNode()->Destroy();
    journey->RunFrames(1);

    OpenAndWaitForTheLoop();
    popup->SpinWheelWithRandomPrize();
    journey->WaitUntil([&] { return CollectPanel()->ActiveSelf(); }, "a random prize", engine::Seconds(10));
    const auto shown = TextAt("Collect/Box/Coins/Amount");
    // The wedge is not known beforehand, but each pays a multiple of 10,000 from 10,000 to
    // 120,000, so two or three digits stand before the comma.
    EXPECT_THAT(shown, ::testing::MatchesRegex("[0-9]{2,3},000")) << "one wedge's coins";
}

} // namespace
} // namespace zuviva
