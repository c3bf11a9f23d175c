/*
 * Exercises the info pages with their dots, the message dialog, the purchase popup, localised
 * texts, cheat inputs and the mini-game test button. Views are assembled by hand: nodes are built,
 * component fields are bound as content would bind them, and buttons are pressed to drive the
 * flow. What a view asks of its host is read back from the recording host's list of calls. The
 * mini-game cases depend on the shared Bg instance, so they destroy it before and after to control
 * whether a player exists.
 */
#include "features/framework/views/FeatureInfoViews.h"

#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "economy/goods/framework/QuorvaleTestGoods.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/framework/views/FeatureHostViews.h"
#include "features/minigames/views/OpenMiniGameButton.h"
#include "tests/features/framework/views/FeatureViewsFixture.h"

namespace zuviva {
namespace {

/// Binds a node or component field to `node`, or any other field to `text`.
template <typename C>
void Bind(C& component, std::string_view field, engine::Ref<engine::Node> node, std::string_view text = "#X") {
    // The binder hands back the given node whatever name it is asked for, so the default "#X"
    // serves for every node field. Plain fields pass an empty node and their value as text.
    BindField(component, field, text, std::move(node));
}

class FeatureInfoViewsTest : public FeatureViewsTest {
protected:
    // Binding looks a component up in the registry by its type, so each view whose fields are
    // bound here has to be registered first. The base SetUp runs before that, as it registers the
    // engine's own components.
    void SetUp() override {
        FeatureViewsTest::SetUp();
        engine::RegisterComponent<FeatureInfoPagesView>("FeatureInfoPagesView");
        engine::RegisterComponent<FeatureInfoIndicatorsView>("FeatureInfoIndicatorsView");
        engine::RegisterComponent<FeatureMessageContainerView>("FeatureMessageContainerView");
        engine::RegisterComponent<FeaturePurchaseSuccessfullView>("FeaturePurchaseSuccessfullView");
        engine::RegisterComponent<FeatureLocalizationView>("FeatureLocalizationView");
        engine::RegisterComponent<FeatureCheatsButtonView>("FeatureCheatsButtonView");
    }
    engine::Ref<engine::ui::Button> Button(std::string name, const engine::Ref<engine::Node>& parent) {
        auto node = Box(std::move(name), parent, {100, 60});
        node->AddComponent<engine::ui::Image>();
        return node->AddComponent<engine::ui::Button>();
    }
    // Reads the button's own flag and not the state of its parents, so it tells what the view did
    // to this very button.
    static bool Shown(const engine::Ref<engine::ui::Button>& button) { return button->GetNode()->ActiveSelf(); }
};

TEST_F(FeatureInfoViewsTest, ThreePagesStepWithBackAndNextAndTheDotsFollow) {
    auto root = Box("Info", canvas, {600, 400});
    auto pagesRoot = Box("Pages", root, {600, 300});
    std::vector<engine::Ref<engine::Node>> pages;
    for (int i = 0; i < 3; ++i)
        pages.push_back(Box("Page" + std::to_string(i), pagesRoot, {600, 300}));
    auto back = Button("Back", root);
    auto next = Button("Next", root);
    auto dots = Box("Dots", root, {100, 20});
    auto dot = Box("Dot", root, {16, 16});
    // The dot is a template for the indicators and stays inactive, so that it does not show as an
    // extra one.
    dot->SetActive(false);
    auto full = Box("Full", root, {16, 16});
    // The root is off while its views are added and bound, and is turned on only once their fields
    // are in place, so they start with complete references.
    root->SetActive(false);
    auto view = root->AddComponent<FeatureInfoPagesView>();
    Bind(*view.Lock(), "pages", pagesRoot);
    Bind(*view.Lock(), "_backBtn", back->GetNode());
    Bind(*view.Lock(), "_nextBtn", next->GetNode());
    auto indicators = root->AddComponent<FeatureInfoIndicatorsView>();
    Bind(*indicators.Lock(), "_indicatorableObject", root);
    Bind(*indicators.Lock(), "_indicatorContainer", dots);
    Bind(*indicators.Lock(), "_emptyIndicatorPrefab", dot);
    Bind(*indicators.Lock(), "_fullIndicator", full);
    root->SetActive(true);
    RunFrames(2);

    // Gives the index of the one active page, -1 if none is active and 99 if more than one is.
    // With pages 0 and 2 both on, it first takes 0 and then becomes 99, so a page left open cannot
    // pass as a valid index.
    auto shownPage = [&] {
        int shown = -1;
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i]->ActiveSelf())
                shown = shown == -1 ? static_cast<int>(i) : 99;
        return shown;
    };
    EXPECT_EQ(indicators->IndicatorCount(), 3U);
    struct Step {
        engine::Ref<engine::ui::Button> press;
        int page;
        bool back;
        bool next;
    };
    EXPECT_EQ(shownPage(), 0);
    EXPECT_FALSE(Shown(back));
    EXPECT_TRUE(Shown(next));
    // Walks 0 to 1 to 2 and back to 1. On the last page Next must be hidden, and on a middle page
    // both buttons show.
    for (const Step& step : {Step{next, 1, true, true}, Step{next, 2, true, false}, Step{back, 1, true, true}}) {
        step.press->Press();
        EXPECT_EQ(shownPage(), step.page);
        EXPECT_EQ(view->currentPage(), step.page);
        EXPECT_EQ(Shown(back), step.back) << step.page;
        EXPECT_EQ(Shown(next), step.next) << step.page;
        EXPECT_EQ(indicators->FullIndex(), step.page) << "the full dot follows";
    }
    // An index beyond the end is held to the last page, here 2 of 0 to 2. The dots listen for page
    // changes, which this call does not raise, so the full dot remains where the last press left
    // it.
    view->SetPage(7);
    EXPECT_EQ(shownPage(), 2);
    EXPECT_EQ(indicators->FullIndex(), 1) << "setting a page raises no page change";
}

TEST_F(FeatureInfoViewsTest, ADialogRunsTheCallersActionAndThenHides) {
    auto box = Box("Message", canvas, {400, 300});
    auto body = Box("Body", box, {300, 100})->AddComponent<engine::ui::Text>();
    auto close = Button("Close", box);
    auto view = box->AddComponent<FeatureMessageContainerView>();
    Bind(*view.Lock(), "_messageText", body->GetNode());
    Bind(*view.Lock(), "_closeBtn", close->GetNode());
    // Hidden beforehand, so the active check after ShowDialog proves that the call itself brings
    // the box up.
    box->SetActive(false);
    // Starts as true so that an action which never runs fails the test. It turns false only if the
    // action runs while the box is still shown, which fixes the order: action first, then hide.
    bool hiddenWhenActionRan = true;
    view->ShowDialog({}, "No connection to the board.", [&] { hiddenWhenActionRan = !box->ActiveSelf(); });
    EXPECT_TRUE(box->ActiveSelf());
    EXPECT_EQ(body->Value(), "No connection to the board.");
    close->Press();
    EXPECT_FALSE(hiddenWhenActionRan);
    EXPECT_FALSE(box->ActiveSelf());
}

TEST_F(FeatureInfoViewsTest, TwoQuickAcceptsDeliverThePurchaseOnce) {
    auto root = Box("Purchase", canvas, {400, 300});
    auto container = Box("Container", root, {400, 300});
    auto goods = Box("Goods", container, {200, 100});
    auto accept = Button("Accept", container);
    auto view = root->AddComponent<FeaturePurchaseSuccessfullView>();
    Bind(*view.Lock(), "_container", container);
    Bind(*view.Lock(), "_goodsContainer", goods);
    Bind(*view.Lock(), "_accept", accept->GetNode());
    int completed = 0;
    view->OnPurchaseSuccessful(QuorvaleTestGoodsUtils::CreateGoodsFromTestGoods({"C", 0, 500}), host,
                               [&] { ++completed; });
    EXPECT_EQ(host->calls, std::vector<std::string>{"goods purchaseSuccessful Goods"});
    // Both presses land with no frame between them, before the host's half-second delivery can
    // end. The view has to refuse the second one at once, not when the first has finished.
    accept->Press();
    accept->Press();
    // Covers the recording host's 0.5 s delivery; completion, hiding the container and re-enabling
    // the button all come after it.
    Run(0.6);
    EXPECT_EQ(std::ranges::count(host->calls, "deliver"), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(container->ActiveSelf());
    EXPECT_TRUE(accept->Interactable()) << "ready for the next purchase";

    view->OnPurchaseSuccessful(QuorvaleTestGoodsUtils::CreateGoodsFromTestGoods({"C", 0, 500}), host,
                               [&] { ++completed; });
    accept->Press();
    // Stopping the host's coroutines cancels the delivery under way. The 0.6 s run would have been
    // enough for it to finish, so a count still at 1 shows the completion was dropped and not
    // merely late.
    host->StopAllCoroutines();
    Run(0.6);
    EXPECT_EQ(completed, 1) << "a delivery that the host stops, as when the feature is left, completes nothing";
}

TEST_F(FeatureInfoViewsTest, LocalisedTextsKeepTheirNumbersPastAMissingOne) {
    auto view = Box("Texts", canvas, {10, 10})->AddComponent<FeatureLocalizationView>();
    auto a = Box("A", canvas, {10, 10})->AddComponent<engine::ui::Text>();
    auto c = Box("C", canvas, {10, 10})->AddComponent<engine::ui::Text>();
    Bind(*view.Lock(), "_prefix", {}, "P");
    // The gap in the middle must not shift later keys: the texts at indexes 0 and 2 get P_1 and
    // P_3, counted from one. The error for the gap gives the index counted from zero, hence 1.
    view->SetTexts({a, {}, c});
    view->SetBaseFeature(host);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"text P_1", "text P_3"}));
    EXPECT_EQ(Errors("FeatureLocalizationView: text reference is null, in index: 1"), 1);

    auto empty = Box("NoPrefix", canvas, {10, 10})->AddComponent<FeatureLocalizationView>();
    empty->SetBaseFeature(host);
    EXPECT_EQ(Errors("FeatureLocalizationView failed. prefix is empty. gameobject: NoPrefix"), 1);
}

/// A cheat panel that wires one int cheat.
class IntCheats : public BaseCheatsView {
public:
    // Makes the inherited wiring reachable and records every number that the command lets through,
    // so rejected input shows up as a missing entry.
    void Wire(const engine::Ref<engine::ui::Button>& button, engine::Ref<engine::Component> field) {
        IntCheatCommand(button, std::move(field), [this](int value) { received.push_back(value); });
    }
    std::vector<int> received;
};

TEST_F(FeatureInfoViewsTest, AnIntCheatTakesOnlyAWholeNumber) {
    auto panel = Box("Cheats", canvas, {300, 200});
    auto button = Button("Go", panel);
    auto field = Box("Field", panel, {200, 40})->AddComponent<engine::ui::Text>();
    auto cheats = panel->AddComponent<IntCheats>();
    cheats->Wire(button, field);
    // "12a" begins with a valid number and the empty text could pass for 0, so these two catch a
    // parser that stops early or falls back to zero.
    for (const char* text : {"12", "twelve", "", "12a"}) {
        field->SetText(text);
        button->Press();
    }
    EXPECT_EQ(cheats->received, std::vector<int>{12});
}

TEST_F(FeatureInfoViewsTest, TheCheatsButtonHidesWhenTheHostArrives) {
    auto button = Button("Cheats", canvas);
    // The view sits on the canvas and the button on a node of its own, so hiding the button does
    // not switch off the view.
    auto view = canvas->AddComponent<FeatureCheatsButtonView>();
    Bind(*view.Lock(), "_cheatsButton", button->GetNode());
    view->SetBaseFeature(host);
    EXPECT_FALSE(Shown(button));
}

TEST_F(FeatureInfoViewsTest, TheMiniGameTestButtonWaitsForARealLoginToken) {
    // Drops the shared instance so that no player from an earlier test exists when the button
    // begins to wait.
    Bg::Destroy();
    auto button = Box("MiniGames", canvas, {100, 60})->AddComponent<OpenMiniGameButton>();
    Run(0.2);
    EXPECT_FALSE(button->Ready()) << "no player yet";
    // Asking for the instance after the destroy makes a new one, whose player has an empty login
    // token. The button must therefore look at the token and not just at whether a player is
    // there.
    auto player = Bg::instance().M().player;
    Run(0.2);
    EXPECT_FALSE(button->Ready()) << "a new player's empty token is no login";
    player->SetLoginToken("t0k3n");
    Run(0.1);
    EXPECT_TRUE(button->Ready());
    // The instance is shared by the whole process, so the logged-in player is removed before
    // another test can see it.
    Bg::Destroy();
}

TEST_F(FeatureInfoViewsTest, AMiniGameTestButtonRemovedBeforeTheLoginStopsWaiting) {
    Bg::Destroy();
    auto node = Box("MiniGames", canvas, {100, 60});
    node->AddComponent<OpenMiniGameButton>();
    Run(0.1);
    node->Destroy();
    Run(0.1);
    // Creates the player and logs it in after the button has gone, which is exactly the event that
    // would wake a wait still running.
    Bg::instance().M().player->SetLoginToken("t0k3n");
    // A wait that outlived its button would now write into it, which the sanitizers catch.
    Run(0.1);
    Bg::Destroy();
}

} // namespace
} // namespace zuviva
