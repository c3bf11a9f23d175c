/*
 * Plays reward flights against a real controller and reads the results from the scene. The fixture
 * builds a headless app on a simulated clock, adds an in-memory popup template beside the shipped
 * ones, and puts both the popups and a header with a coin counter under one layer node. A test
 * draws a bundle in a popup, starts a flight with that bundle or a different one, and moves the
 * clock through the journey. It then looks at the coins in flight, the counter, the alpha of the
 * popup's views and the flying nodes under the layer. Time passes only while the journey runs
 * frames, so the waits decide which stage of a flight is seen.
 */
#include "progression/goods/FlyGoodsToPlaceController.h"

#include "app/GameComponents.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "economy/bonus/SpinPOView.h"
#include "economy/goods/GoodsController.h"
#include "economy/goods/IMSGoodsList.h"
#include "economy/goods/views/GoodsContainer.h"
#include "economy/goods/views/GoodsGroupView.h"
#include "economy/goods/views/MiniHeaderViews.h"
#include "engine/app/Application.h"
#include "engine/content/ContentSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"
#include "features/albums/packs/PacksFlight.h"
#include "features/albums/packs/PacksHeader.h"
#include "progression/goods/FlyGoodsToPlaceSettings.h"
#include "progression/goods/UICoinsView.h"
#include "tests/support/Journey.h"
#include "ui/views/UserInterfaceSettings.h"

#include <gmock/gmock.h>

#include <map>

namespace zuviva {
namespace {

/// A reward popup with the shipped goods templates, and a balance counter beside it as the lobby's header would be.
class TestContent final : public engine::ContentSource {
public:
    // An unknown path gives nullopt, which tells a missing file apart from an empty one.
    std::optional<std::string> Read(std::string_view path) const override {
        const auto found = _files.find(std::string(path));
        return found == _files.end() ? std::nullopt : std::optional(found->second);
    }
    // Repeats the key of the map below, so a template added there has to be listed here as well.
    // Tests ask for it without the extension, as "test/fly/popup".
    std::vector<std::string> List() const override { return {"test/fly/popup.xml"}; }
    std::string Label() const override { return "fly test content"; }

private:
    // With the small-template minimum at 1, a single good is drawn big and two or more are drawn
    // small: 1,000 coins alone give CoinsBig, and with a pack beside them CoinsSmall. Packs name
    // the same template for both sizes, so their view is called "Pack" whatever the count.
    std::map<std::string, std::string> _files{{"test/fly/popup.xml", R"(
<Node name="Popup" size="640 360">
  <EmptyPopup _container="#Goods"/>
  <Node name="Counter" anchor="top-right" size="200 50">
    <Text style="amount"/>
    <UICoinsView _amountText="#Counter"/>
  </Node>
  <Node name="Goods" size="600 120">
    <GoodsContainer _minNumOfGoodsForSmallTemplate="1"/>
    <GoodsViewDataByGoodType GoodType="Coins" SmallGoodsTemplate="economy/goods/coins_small"
                             BigGoodsTemplate="economy/goods/coins_big"/>
    <GoodsViewDataByGoodType GoodType="Gems" SmallGoodsTemplate="economy/goods/gems_small"
                             BigGoodsTemplate="economy/goods/gems_big"/>
    <GoodsViewDataByGoodType GoodType="Packs" SmallGoodsTemplate="economy/goods/pack_item"
                             BigGoodsTemplate="economy/goods/pack_item"/>
  </Node>
</Node>)"}};
};

/// Flights of the shipped settings on a headless app, on the simulated clock.
class FlyGoodsToPlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "fly", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        // Has to come before the first template is built, because the templates name game
        // components such as UICoinsView as their elements.
        RegisterGameComponents();
        app->Library().AddSource(std::make_shared<TestContent>());
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/fly/" + test->name());
        controller =
            engine::Object::Create<FlyGoodsToPlaceController>(app->Library().Build(FlyGoodsToPlaceSettings::kTemplate));
        // Packs fly as the albums fly them.
        AddPacksFlight(controller);
        player = Bg::M().player;
        // The displayed balance trails the real one by 1,500, as it would just after a purchase of
        // that size. A flight of 1,500 coins therefore brings the counter from 500 to exactly
        // 2,000.
        player->SetBalance(2'000);
        player->DisplayedCoinsBalance = 500;
        layer = engine::Node::Create("Layer");
        header = app->Library().Instantiate("test/fly/popup", layer);
        // The header is made from the same template as the popups, so its goods area is switched
        // off to leave just the counter in play.
        header->Find("Goods")->SetActive(false);
    }
    // The scene goes first, and one frame runs while the controller and the app still exist to
    // take part in it. The journey was built on the app, so it is released before the app is.
    void TearDown() override {
        layer->Destroy();
        journey->RunFrames(1);
        controller->Destroy();
        journey.reset();
        app.reset();
        Bg::Destroy();
    }

    // The bundle drawn here need not be the one that is flown. Several tests pass a different one
    // to the controller to see how it pairs goods with views.
    engine::Ref<engine::Node> Popup(const IMSGoodsList& goods) {
        auto popup = app->Library().Instantiate("test/fly/popup", layer);
        popup->Find("Goods")->GetComponent<GoodsContainer>()->Initialize(goods);
        return popup;
    }
    // Zero coins leave the coin list empty instead of adding an entry of 0, while gems are a
    // single quantity where 0 means none. Each pack gets its own model of rarity 2, so the packs
    // of two calls are equal in content but are different objects.
    static std::shared_ptr<IMSGoodsList> Goods(std::int64_t coins, std::int64_t gems, int packs) {
        auto goods = std::make_shared<IMSGoodsList>();
        if (coins > 0)
            goods->Coins.emplace_back(coins, 0);
        goods->Gems.quantity = gems;
        for (int pack = 0; pack < packs; ++pack) {
            auto model = std::make_shared<CollectiblesPackModel>();
            model->MaxRarity = 2;
            goods->Packs.push_back(model);
        }
        return goods;
    }
    // A view without a CanvasGroup counts as opaque, and so does a name that is not found. An
    // alpha of 0 therefore proves that the view exists and has faded, while 1 says only that no
    // fade was found.
    float Alpha(const engine::Ref<engine::Node>& popup, std::string_view view) const {
        auto node = popup->FindDescendant(view);
        auto group = node ? node->GetComponent<engine::ui::CanvasGroup>() : engine::Ref<engine::ui::CanvasGroup>{};
        return group ? group->Alpha() : 1.0f;
    }
    // Reads the header's counter. Each popup has a counter of its own from the same template, and
    // that one is not looked at here.
    std::int64_t Shown() const { return header->Find("Counter")->GetComponent<UICoinsView>()->Shown(); }
    // Searches the whole layer, not the popup, so a coin is still found after its popup has been
    // destroyed.
    bool CoinFlying() const { return static_cast<bool>(layer->FindDescendant("FlyingCoin")); }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    std::shared_ptr<FlyGoodsToPlaceController> controller;
    engine::Ref<engine::Node> layer;
    engine::Ref<engine::Node> header;
    std::shared_ptr<PlayerModel> player;
};

TEST_F(FlyGoodsToPlaceTest, TheCoinsOutliveTheirPopupAndTheCounterMovesOnlyAsTheyLand) {
    auto popup = Popup(*Goods(1'500, 0, 0));
    // The returned task is dropped on purpose: the flight has to carry on to its landing without
    // anyone holding it.
    std::ignore = controller->FlyGoodsFromParent(Goods(1'500, 0, 0), popup, false);
    // The popup closes at once, as the purchase-success popup does.
    popup->Destroy();
    journey->Wait(engine::Seconds(0.4));
    EXPECT_TRUE(CoinFlying());
    EXPECT_EQ(controller->CoinsInFlight(), 1'500);
    EXPECT_EQ(Shown(), 500) << "the counter holds the old balance while the coin flies";

    // This makes 2.9 s since the start, time for the coin to land and for the counter to finish
    // counting from 500 to 2,000.
    journey->Wait(engine::Seconds(2.5));
    EXPECT_FALSE(CoinFlying()) << "the coin goes once it has landed";
    EXPECT_EQ(controller->CoinsInFlight(), 0);
    EXPECT_EQ(player->DisplayedCoinsBalance, 2'000);
    EXPECT_EQ(Shown(), 2'000);
}

// The popup shows 1,000 coins and a pack in every case, and only the flown bundle and the flag
// change. The flag decides about the coins alone, since the pack fades with it off too. In the
// third case the flag is on but the bundle has no coins, so the coins on show stay opaque.
TEST_F(FlyGoodsToPlaceTest, OnlyAskedForCurrencyFadesWhilePacksAlwaysFadeAndNothingFadesForNothing) {
    struct Case {
        std::shared_ptr<IMSGoodsList> goods;
        bool fade;
        float coinsAlpha;
        float packAlpha;
    };
    const Case cases[] = {
        {Goods(1'000, 0, 1), false, 1, 0},
        {Goods(1'000, 0, 1), true, 0, 0},
        {Goods(0, 0, 1), true, 1, 0},
    };
    for (const auto& [goods, fade, coinsAlpha, packAlpha] : cases) {
        auto popup = Popup(*Goods(1'000, 0, 1));
        std::ignore = controller->FlyGoodsFromParent(goods, popup, fade);
        journey->Wait(engine::Seconds(2.5));
        EXPECT_FLOAT_EQ(Alpha(popup, "CoinsSmall"), coinsAlpha) << "fade " << fade << ", coins " << goods->CoinsValue();
        EXPECT_FLOAT_EQ(Alpha(popup, "Pack"), packAlpha);
        popup->Destroy();
        journey->RunFrames(1);
    }
}

// A kind beside coins and gems flies only as the feature that keeps it flies it: its flight is handed the bundle and
// the popup, and with no flight the kind's views stay as they are shown and nothing flies.
TEST_F(FlyGoodsToPlaceTest, AKindBesideTheCurrenciesFliesOnlyByTheFlightItsFeatureGives) {
    auto goods = Goods(0, 0, 1);
    auto popup = Popup(*goods);
    // Keeps the bundle's bare address because only its identity is compared. The flight must
    // receive the very object passed in, not a copy, and `goods` outlives the check.
    std::vector<std::pair<const IMSGoodsList*, engine::Ref<engine::Node>>> handed;
    // A kind has one flight at a time, so this takes the place of the packs flight added in SetUp.
    controller->SetKindFlight(GoodType::Packs,
                              [&handed](std::shared_ptr<const IMSGoodsList> bundle, engine::Ref<engine::Node> from) {
                                  handed.emplace_back(bundle.get(), from);
                                  // Gives back a task that is already finished, which is why the
                                  // whole flight is done after a single frame. The coroutine is a
                                  // lambda without captures, so its frame refers to nothing that
                                  // could go away before it.
                                  return []() static -> engine::Task<> { co_return; }();
                              });
    auto flight = controller->FlyGoodsFromParent(goods, popup, true);
    journey->RunFrames(1);
    EXPECT_TRUE(flight.IsDone());
    ASSERT_EQ(handed.size(), 1U);
    EXPECT_EQ(handed[0].first, goods.get());
    EXPECT_EQ(handed[0].second, popup);

    // An empty function removes the kind's flight.
    controller->SetKindFlight(GoodType::Packs, {});
    std::ignore = controller->FlyGoodsFromParent(goods, popup, true);
    journey->Wait(engine::Seconds(2.5));
    EXPECT_FLOAT_EQ(Alpha(popup, "Pack"), 1) << "no flight takes the pack from its view";
    EXPECT_TRUE(layer->GetComponentsInChildren<PackRecieveView>().empty());
}

// Slots follow the bundle, not the views. The middle pack finds no view to leave from, yet its
// half second still passes before the third one starts.
TEST_F(FlyGoodsToPlaceTest, PacksFlyOneSlotApartFromTheirOwnViewsAndAPackWithoutAViewLeavesItsSlotEmpty) {
    struct Button final : IPacksFlyTarget {
        glm::vec2 Position() const override { return {40, 30}; }
    };
    auto button = std::make_shared<Button>();
    // The lambda holds the button by shared pointer, so the target lives as long as the controller
    // keeps the lambda.
    controller->SetFlyTarget(GoodType::Packs,
                             {.position = [button](bool) { return std::optional(button->Position()); }});
    // Two equal packs are shown; the bundle flies them around a pack that has no view.
    auto popup = Popup(*Goods(0, 0, 2));
    auto flown = Goods(0, 0, 2);
    auto unseen = std::make_shared<CollectiblesPackModel>();
    unseen->MaxRarity = 5;
    // Placed between the two others, with a rarity of 5 that neither shown pack of rarity 2 has,
    // so it matches no view.
    flown->Packs.insert(flown->Packs.begin() + 1, unseen);
    auto flight = controller->FlyGoodsFromParent(flown, popup, false);
    const auto flying = [this] { return layer->GetComponentsInChildren<PackRecieveView>().size(); };

    // With the shipped pace a pack starts every 0.5 s, waits 0.8 s and takes 1 s to land.
    const std::pair<float, std::size_t> expected[] = {{0.1f, 1}, {0.5f, 1}, {0.5f, 2}, {0.6f, 2}, {0.3f, 1}};
    // The first pack is in the air from 0 to 1.8 s and the third from 1.0 to 2.8 s, while the slot
    // at 0.5 s stays empty. The waits add up to 0.1, 0.6, 1.1, 1.7 and 2.0 s, so the counts are 1,
    // 1, 2, 2 and 1. Without the empty slot the third pack would already be flying at 0.6 s.
    for (const auto& [wait, count] : expected) {
        journey->Wait(engine::Seconds(wait));
        EXPECT_EQ(flying(), count) << "after a further " << wait << " s";
    }
    // A Ref turns false once its node is destroyed, so it can be kept here and tested after the
    // landing.
    auto last = layer->GetComponentsInChildren<PackRecieveView>().front()->GetNode();
    journey->Wait(engine::Seconds(1.2));
    EXPECT_TRUE(flight.IsDone());
    EXPECT_EQ(flying(), 0u) << "each pack goes once it has landed";
    EXPECT_FALSE(last);
    EXPECT_FLOAT_EQ(Alpha(popup, "Pack"), 0) << "the views of the flown packs fade";
}

// A pack whose flying template cannot be made is reported, and the bundle's flight still ends.
TEST_F(FlyGoodsToPlaceTest, APackWhoseFlyingTemplateCannotBeMadeIsReportedAndTheFlightEnds) {
    controller->SetFlyTarget(GoodType::Packs, {.position = [](bool) { return std::optional(glm::vec2(40, 30)); }});
    // Called again to get hold of the flight the controller will use, since its settings have to
    // change before the bundle is flown.
    const auto packs = AddPacksFlight(controller);
    const_cast<FlyPacksToPlaceSettings&>(packs->Settings())._packsTemplate = "test/fly/no_such_pack";
    journey->ExpectError("The flying pack 'test/fly/no_such_pack' could not be made: {*}");
    auto flight = controller->FlyGoodsFromParent(Goods(0, 0, 1), Popup(*Goods(0, 0, 1)), false);
    // Shorter than the 1.8 s an ordinary pack needs, so a finished flight here means that the
    // failed pack's travel is not waited for.
    journey->Wait(engine::Seconds(1));
    EXPECT_TRUE(flight.IsDone());
    EXPECT_TRUE(layer->GetComponentsInChildren<PackRecieveView>().empty());
}

TEST_F(FlyGoodsToPlaceTest, PacksWithNoPacksButtonShowingLandOnOnePacksHeaderThatRisesAndGoes) {
    auto headerLayer = engine::Node::Create("HeaderLayer");
    auto rect = headerLayer->AddComponent<engine::RectTransform>();
    // Anchors from 0 to 1 with no size delta stretch the layer over its whole parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    GoodsController goods(nullptr);
    goods.cometEffects =
        std::make_shared<BgCometEffectsController>([headerLayer] { return engine::Ref<engine::Node>(headerLayer); });
    std::vector<engine::Ref<PacksMiniHeaderView>> targets;
    // Runs once for each pack as it sets off, and answers with no position if no header could be
    // opened. It captures the locals by reference while the controller lives until TearDown, so
    // the last pack must have asked before the test returns.
    controller->SetFlyTarget(GoodType::Packs, {.position = [&](bool) -> std::optional<glm::vec2> {
                                 targets.push_back(OpenPacksHeaderForFlight(goods.cometEffects));
                                 return targets.back() ? std::optional(glm::vec2(targets.back()->Position()))
                                                       : std::nullopt;
                             }});
    auto popup = Popup(*Goods(0, 0, 3));
    std::ignore = controller->FlyGoodsFromParent(Goods(0, 0, 3), popup, false);
    // Packs start at 0, 0.5 and 1.0 s, so by now the third has just asked for its target and none
    // has landed.
    journey->Wait(engine::Seconds(1.1));
    ASSERT_EQ(targets.size(), 3U);
    EXPECT_TRUE(targets[0]);
    EXPECT_EQ(targets[1], targets[0]) << "the packs after the first find the header open";
    EXPECT_EQ(targets[2], targets[0]);
    EXPECT_EQ(headerLayer->ChildCount(), 1U);
    auto slider = headerLayer->Find("PacksMiniHeader/Slider");
    ASSERT_TRUE(slider);
    EXPECT_FALSE(slider->ActiveSelf()) << "hidden while the packs take off";

    // Now at 2.8 s, when the third pack is due to land and the first has been down for a second.
    journey->Wait(engine::Seconds(1.7));
    EXPECT_TRUE(slider->ActiveSelf()) << "risen under the landing packs";
    journey->Wait(engine::Seconds(2.5));
    EXPECT_FALSE(targets[0]) << "slid away and gone";
    // OpenPacksHeaderForFlight made a header when there was none; this call finds none open and
    // gives back nothing.
    EXPECT_FALSE(OpenPacksHeader(goods.cometEffects));
    // This layer is not under the fixture's, so TearDown would not remove it.
    headerLayer->Destroy();
}

// The size depends on how many goods there are, not on their amounts. 1,000 coins, 5 gems and 2
// packs count as 1 + 1 + 2 = 4 goods and are drawn small, in the order coins, gems, packs.
TEST_F(FlyGoodsToPlaceTest, TheContainerDrawsEachKindInOrderWithTemplatesChosenByTheNumberOfGoods) {
    auto withSkinAndRolls = Goods(0, 0, 0);
    withSkinAndRolls->TileSkinIds.push_back(3);
    withSkinAndRolls->Items.emplace_back("MR", 0, 4, 0);
    struct Case {
        std::shared_ptr<IMSGoodsList> goods;
        std::vector<std::string> views;
    };
    const Case cases[] = {
        {Goods(1'000, 0, 0), {"CoinsBig"}},
        {Goods(1'000, 5, 2), {"CoinsSmall", "GemsSmall", "Pack", "Pack"}},
        // Skins and rolls do not count towards the size, and this container has no templates for them.
        {withSkinAndRolls, {}},
    };
    journey->ExpectError("no good data for type TileSkin");
    journey->ExpectError("no good data for type Rolls");
    for (const auto& [goods, views] : cases) {
        auto popup = Popup(*goods);
        std::vector<std::string> names;
        for (const auto& view : popup->Find("Goods")->GetComponent<GoodsContainer>()->GoodViews())
            names.push_back(view->Name());
        EXPECT_EQ(names, views);
        EXPECT_EQ(GoodsContainer::GetNumOfGoods(*goods), static_cast<int>(views.size()));
        popup->Destroy();
        journey->RunFrames(1);
    }
}

TEST_F(FlyGoodsToPlaceTest, TheContainerGreysEveryGraphicOfItsGoodsOutAndBack) {
    auto popup = Popup(*Goods(1'000, 5, 1));
    auto container = popup->Find("Goods")->GetComponent<GoodsContainer>();
    // Reads the scene afresh on each call, inactive children included, so the same lambda serves
    // before and after each change.
    const auto colours = [&container] {
        std::vector<glm::vec4> seen;
        for (const auto& view : container->GoodViews())
            for (const auto& graphic : view->GetComponentsInChildren<engine::ui::Graphic>(true))
                seen.push_back(graphic->GetColor());
        return seen;
    };
    // The view root's start loads the shipped UI settings, where the tint is set.
    journey->ExpectError("user doesn't have a cached lang or we don't have support for the system lang. defaulting to "
                         "english. systemLang:Unknown");
    std::ignore = Bg::V().Init();
    ASSERT_TRUE(Bg::V().UserInterfaceSettings());
    const auto grey = Bg::V().UserInterfaceSettings()->DisabledGoodsColor;
    // If the tint were white, the checks below could not tell greyed goods from untouched ones.
    ASSERT_NE(glm::vec4(grey.r, grey.g, grey.b, grey.a), glm::vec4(1, 1, 1, 1));
    ASSERT_GE(colours().size(), 6U) << "each of the three goods has a picture and an amount or a count";

    container->ChangeGoodsEnabledState(false);
    for (const auto& colour : colours())
        EXPECT_EQ(colour, glm::vec4(grey.r, grey.g, grey.b, grey.a));
    EXPECT_EQ(popup->Find("Counter")->GetComponent<engine::ui::Graphic>()->GetColor(), glm::vec4(1, 1, 1, 1))
        << "only the goods are greyed";
    container->ChangeGoodsEnabledState(true);
    for (const auto& colour : colours())
        EXPECT_EQ(colour, glm::vec4(1, 1, 1, 1));

    // A container that built nothing has nothing to change.
    header->Find("Goods")->GetComponent<GoodsContainer>()->ChangeGoodsEnabledState(false);
}

TEST_F(FlyGoodsToPlaceTest, TheSpinOffersPrizeFliesFromItsCollectPanel) {
    auto popup = app->Library().Instantiate("economy/bonus/spin_po_popup", layer);
    popup->GetComponent<SpinPOView>()->ShowCollectPopup(Goods(1'500, 0, 0));
    // Without a lobby here the coin has no counter to aim at; in the app it is the lobby's.
    journey->ExpectError("No UiCoinsView found on popup: SpinPOPopup");
    std::ignore = controller->FlyGoodsFromParent(Goods(1'500, 0, 0), popup, false);
    // Checked before a frame has run: the amount counts as in flight from the call itself, not
    // from when the coin appears.
    EXPECT_EQ(controller->CoinsInFlight(), 1'500) << "the coins leave the panel for the counter";
    journey->Wait(engine::Seconds(0.4));
    EXPECT_TRUE(CoinFlying());
}

} // namespace
} // namespace zuviva
