/*
 * Runs the shipped in-app message templates without a server and checks what the player would see
 * and set off. A test feeds JSON to the handler through Load, builds a template from the library,
 * lets frames or seconds pass, and then looks at nodes, sprites and the rooms its taps led to.
 * Pictures, bundles and templates come through static hooks that the tests fill with fakes. Those
 * hooks outlive a test and often capture its locals by reference, so whoever sets one has to clear
 * it again. The order of steps matters too: several checks depend on time passing between two taps
 * or on data arriving after a view was built.
 */
#include <map>
#include <string>

#include <gmock/gmock.h>

#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "economy/goods/views/MiniHeaderViews.h"
#include "economy/offers/IMSOfferView.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/content/ContentSource.h"
#include "engine/json/Json.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/TreeVersion.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/ScreenCover.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/albums/packs/PacksHeader.h"
#include "ims/banners/BannerBundle.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/popups/IMSActionPopup.h"
#include "ims/popups/OpenTablePopup.h"
#include "ims/views/BgIMSBannerView.h"
#include "ims/views/BgIMSImage.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "ims/views/BgIMSViewFactory.h"
#include "ims/views/IMSBannerView.h"
#include "ims/views/IMSRotatingBannerView.h"
#include "ims/views/TurnOnBannerOnVideoAvailable.h"
#include "tests/zuviva/screen/hud/HudFixture.h"
#include "ui/views/controls/ButtonBehaviour.h"

namespace zuviva::testing {
namespace {

using ::testing::ElementsAre;

/// What a screen offers the default picture of its rotating banner.
class StoreOpener final : public engine::Component {
public:
    // Publishes the method under the name that a template can give as its defaultAction; the
    // carousel screen below refers to it by that same string.
    static void Describe(engine::ComponentDescription<StoreOpener>& description) {
        description.Action("OpenStore", &StoreOpener::OpenStore);
    }
    void OpenStore() { ++opened; }
    int opened = 0;
};

/// Screens that use the banner slot and the rotating banner, as a screen would.
class SlotScreen final : public engine::ContentSource {
public:
    // An empty result means that this source does not hold the path. The two paths answered here
    // have to agree with those that List gives.
    std::optional<std::string> Read(std::string_view path) const override {
        if (path == "test/slot_screen.xml")
            return R"(<Node name="Screen" size="400 560">
                        <Use name="Slot" template="ims/slot_banner" location="L3" picture="ims/default_banner"/>
                      </Node>)";
        if (path == "test/carousel_screen.xml")
            return R"(<Node name="Screen" size="400 560">
                        <StoreOpener/>
                        <Use name="Banners" template="ims/rotating_banner" defaultAction="OpenStore"/>
                      </Node>)";
        return std::nullopt;
    }
    std::vector<std::string> List() const override { return {"test/slot_screen.xml", "test/carousel_screen.xml"}; }
    std::string Label() const override { return "slot screens"; }
};

// Stands in for the picture download. The sprite's key repeats the source, so a test can tell
// which picture an image wears, and "missing.png" plays a picture that cannot be had. The source
// is taken by value because a coroutine keeps its own copy of a value parameter, while a reference
// could dangle once the task outlives the call.
engine::Task<std::optional<engine::Sprite>> Picture(std::string source) {
    if (source == "missing.png")
        co_return std::nullopt;
    engine::Sprite sprite;
    sprite.key = source;
    sprite.size = {378, 538};
    co_return sprite;
}

/// The shipped in-app message templates over a handler whose room action records the rooms it turns to.
class IMSViewsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Both hooks are static and the second captures this fixture, so they are set anew for
        // each test and emptied in TearDown before the fixture goes.
        BgIMSViewExtensions::localSource = [](std::string source) { return Picture(std::move(source)); };
        IMSRotatingBannerView::instantiate = [this](std::string_view name, const engine::Ref<engine::Node>& parent) {
            return library.Instantiate(name, parent);
        };
        // The lobby counts as displayed and all rooms as available, so nothing but the view under
        // test decides whether a tap reaches loadRoom.
        handler = engine::Object::Create<BgIMSHandler>(
            BgIMSHandler::Setup{.lobbyDisplayed = [] { return true; },
                                .isRoomAvailable = [](int) { return true; },
                                .loadRoom = [this](int room) { rooms.push_back(room); }});
    }

    // The hooks go first, then the handler, and the base fixture, which provides the library and
    // canvas, comes last.
    void TearDown() override {
        BgIMSViewExtensions::localSource = {};
        IMSRotatingBannerView::instantiate = {};
        handler->Destroy();
        handler.reset();
        HudTest::TearDown();
    }

    void Load(const char* events) { handler->ParseEvents(engine::Json::Parse(events), true); }

    // Builds the banner on the test canvas and gives it two frames before handing it out. Tests
    // that want banners from the start call Load first.
    engine::Ref<IMSRotatingBannerView> Carousel() {
        auto node = library.Instantiate("ims/rotating_banner", canvas);
        RunFrames(2);
        return node->GetComponent<IMSRotatingBannerView>();
    }

    // The ids in the carousel's own page order, which need not be the order of the JSON.
    static std::vector<std::string> Ids(const IMSRotatingBannerView& carousel) {
        std::vector<std::string> ids;
        for (const auto& banner : carousel.Banners())
            ids.push_back(banner->Model()->id);
        return ids;
    }

    /// Whether the node is drawn: on, and not faded out by its group.
    static bool Drawn(const engine::Node& node) {
        // A node without a group counts as fully opaque. Parents are not looked at: the answer
        // covers the node's own switch and its own group.
        const auto group = node.GetComponent<engine::ui::CanvasGroup>();
        return node.ActiveSelf() && (!group || group->Alpha() > 0);
    }

    // Presses at fromX and lets go at toX with no time passing between. The height stays at 300,
    // so the horizontal distance alone tells a tap from a swipe: 400 to 412 is a tap, 400 to 520 a
    // swipe to the right.
    static void Release(IMSRotatingBannerView& carousel, float fromX, float toX) {
        engine::ui::PointerData data;
        data.position = {fromX, 300};
        carousel.OnPointerDown(data);
        data.position = {toX, 300};
        carousel.OnPointerUp(data);
    }

    std::shared_ptr<BgIMSHandler> handler;
    std::vector<int> rooms;
};

// Each banner's room value equals its order, 1, 5 and 3, so a recorded room tells which banner was
// tapped. The orders are deliberately unsorted against the ids.
constexpr const char* ThreeBanners = R"({"1": {"des": [], "iZMp": {
    "a": {"mTe": "B", "lon": "L1", "orr": 1, "src": "a.png", "acn": {"id": 5, "vas": [{"vae": "1"}]}},
    "b": {"mTe": "B", "lon": "L1", "orr": 5, "src": "b.png", "acn": {"id": 5, "vas": [{"vae": "5"}]}},
    "c": {"mTe": "B", "lon": "L1", "orr": 3, "src": "c.png", "acn": {"id": 5, "vas": [{"vae": "3"}]}}}}})";

TEST_F(IMSViewsTest, RotatingBannerShowsTheHighestOrderFirstAndTurnsEveryThreeSecondsAndAHalf) {
    Load(ThreeBanners);
    auto carousel = Carousel();
    // Sorted by order from high to low: b has 5, c has 3 and a has 1.
    EXPECT_THAT(Ids(*carousel), ElementsAre("b", "c", "a"));
    EXPECT_FALSE(carousel->GetNode()->Find("Default")->ActiveSelf());
    auto points = carousel->GetNode()->Find("PointRow/Points");
    ASSERT_EQ(points->ChildCount(), 3u);
    // The last of the three points lies at 50, and the row is moved left by half of that, to -25,
    // which centres it.
    EXPECT_EQ(points->GetComponent<engine::RectTransform>()->AnchoredPosition().x, -25);
    EXPECT_EQ(points->Child(2)->GetComponent<engine::RectTransform>()->AnchoredPosition().x, 50);

    std::vector<int> pages{carousel->Carousel().CurrentPage()};
    // A turn moves the pages and lights another point: it changes no tree, which every walk of the screen would
    // then be made again for.
    const auto trees = engine::TreeVersion();
    std::vector<float> frontX;
    for (int turn = 0; turn < 3; ++turn) {
        // Each step is long enough for one turn and too short for two, so the pages read 0, 1, 2
        // and then wrap to 0.
        Run(3.3);
        pages.push_back(carousel->Carousel().CurrentPage());
        // A banner's x is relative to "Active", which itself has an x within the window. The two
        // can both be off zero; their sum is what places the banner, and it has to be 0 for the
        // one in front.
        frontX.push_back(
            carousel->CurrentBanner()->GetNode()->GetComponent<engine::RectTransform>()->AnchoredPosition().x +
            carousel->GetNode()->Find("Window/Active")->GetComponent<engine::RectTransform>()->AnchoredPosition().x);
    }
    EXPECT_EQ(engine::TreeVersion(), trees);
    EXPECT_THAT(pages, ElementsAre(0, 1, 2, 0));
    EXPECT_THAT(frontX, ElementsAre(0, 0, 0)) << "the page in front stands in the window";
    // After three turns page 0 is in front again, so the first point's inner node is lit and the
    // second's is not. An unlit one may be faded by its group instead of switched off, which is
    // why Drawn is asked and not ActiveSelf.
    EXPECT_TRUE(Drawn(*points->Child(0)->Child(0)));
    EXPECT_FALSE(Drawn(*points->Child(1)->Child(0)));
}

TEST_F(IMSViewsTest, RotatingBannerHoldsItsSlideWhileAFullScreenCoverHidesItAndSlidesOnceItShows) {
    Load(ThreeBanners);
    auto carousel = Carousel();
    // A full-screen game over the lobby's canvas, such as the board game's lounge.
    auto over = engine::Node::Create("Over");
    over->AddComponent<engine::RectTransform>();
    // Sorted above the lobby's canvas; the order and the ScreenCover on the child together make
    // this a cover and not just another picture.
    over->AddComponent<engine::ui::Canvas>()->SetSortingOrder(20);
    auto game = engine::Node::Create("Game", over);
    auto rect = game->AddComponent<engine::RectTransform>();
    // Anchors from corner to corner with no size delta stretch the node over its whole parent, so
    // that it covers the full screen.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    game->AddComponent<engine::ui::Image>();
    game->AddComponent<engine::ui::ScreenCover>();
    // Five seconds is well past the time at which a turn is due. Page 0 and a strip still at 0
    // show that the slide did not start at all, not even halfway.
    Run(5.0);
    EXPECT_EQ(carousel->Carousel().CurrentPage(), 0);
    EXPECT_EQ(carousel->GetNode()->Find("Window/Active")->GetComponent<engine::RectTransform>()->AnchoredPosition().x,
              0);

    // Uncovered, the slide that came due goes at once, in its own time.
    over->SetActive(false);
    // 0.6 seconds is far less than a full wait between turns. Reaching page 1 in that time shows
    // that the slide was kept due, and that uncovering did not start the wait over.
    Run(0.6);
    EXPECT_EQ(carousel->Carousel().CurrentPage(), 1);
    // This node was created without a parent, so the test removes it itself.
    over->Destroy();
}

TEST_F(IMSViewsTest, RotatingBannerSwipesBackTapsOnceASecondAndStartsOverOnNewData) {
    Load(ThreeBanners);
    auto carousel = Carousel();
    // A release within 20 of the press is a tap, even after a small movement; a second one within a second is not.
    Release(*carousel, 400, 412);
    Release(*carousel, 400, 400);
    EXPECT_THAT(rooms, ElementsAre(5));

    // 120 to the right goes one page back, and from page 0 that wraps round to page 2, banner a
    // with room 1.
    Release(*carousel, 400, 520);
    Run(0.5);
    EXPECT_EQ(carousel->Carousel().CurrentPage(), 2);
    // With the half second above, 1.5 seconds have passed since the last tap, so the next one
    // counts, and the carousel has not yet turned by itself.
    Run(1.0);
    Release(*carousel, 400, 400);
    EXPECT_THAT(rooms, ElementsAre(5, 1));

    // New data without any banner puts the page back to 0 from 2.
    Load(R"({"11": {"des": [], "iZMp": {}}})");
    EXPECT_EQ(carousel->Carousel().CurrentPage(), 0);
}

TEST_F(IMSViewsTest, RotatingBannerLoadsEachPictureOnceThoughMostComeIntoViewLater) {
    std::map<std::string, int> asked;
    // Replaces the fixture's hook before any data is loaded, so that the very first request is
    // counted too. TearDown clears this one as well.
    BgIMSViewExtensions::localSource = [&asked](std::string source) {
        ++asked[source];
        return Picture(std::move(source));
    };
    // The carousel makes its banners off screen and starts each as it comes into a slot: the fourth only after two
    // slides.
    Load(R"({"1": {"des": [], "iZMp": {
        "a": {"mTe": "B", "lon": "L1", "orr": 1, "src": "a.png"},
        "b": {"mTe": "B", "lon": "L1", "orr": 2, "src": "b.png"},
        "c": {"mTe": "B", "lon": "L1", "orr": 3, "src": "c.png"},
        "d": {"mTe": "B", "lon": "L1", "orr": 4, "src": "d.png"}}}})");
    auto carousel = Carousel();
    for (int turn = 0; turn < 5; ++turn)
        Run(3.3);
    // Five turns over four banners end on page 5 - 4 = 1, so every banner has been in front and
    // the first has come round a second time.
    EXPECT_EQ(carousel->Carousel().CurrentPage(), 1);
    // A map keeps its keys sorted, hence a to d here although the pages run from d to a. A count
    // of 2 would mean that a banner loaded again on its return.
    EXPECT_THAT(
        asked, ElementsAre(std::pair{"a.png", 1}, std::pair{"b.png", 1}, std::pair{"c.png", 1}, std::pair{"d.png", 1}));
    for (const auto& banner : carousel->Banners())
        EXPECT_TRUE(banner->IsLoadedAndVisible()) << banner->Model()->id;
}

TEST_F(IMSViewsTest, RotatingBannerFallsBackToItsDefaultPicture) {
    // No banner at all, and a banner whose picture cannot be had.
    engine::RegisterComponent<StoreOpener>("StoreOpener");
    library.AddSource(std::make_shared<SlotScreen>());
    auto screen = library.Instantiate("test/carousel_screen", canvas);
    RunFrames(2);
    auto opener = screen->GetComponent<StoreOpener>();
    auto carousel = screen->Find("Banners")->GetComponent<IMSRotatingBannerView>();
    EXPECT_TRUE(carousel->Carousel().IsDefault());
    EXPECT_TRUE(carousel->GetNode()->Find("Default")->ActiveSelf());
    // The picture runs its screen's action, once for two taps within a second; a swipe does nothing.
    Release(*carousel, 400, 400);
    Release(*carousel, 400, 400);
    Release(*carousel, 400, 520);
    EXPECT_EQ(opener->opened, 1);
    EXPECT_TRUE(rooms.empty());
    Run(1.1);
    Release(*carousel, 400, 405);
    EXPECT_EQ(opener->opened, 2);
    // Coming back on screen forgets the last tap.
    carousel->GetNode()->SetActive(false);
    carousel->GetNode()->SetActive(true);
    Release(*carousel, 400, 400);
    EXPECT_EQ(opener->opened, 3);

    Load(R"({"1": {"des": [], "iZMp": {
        "a": {"mTe": "B", "lon": "L1", "src": "missing.png", "acn": {"id": 5, "vas": [{"vae": "1"}]}}}}})");
    RunFrames(2);
    // The banner is in the list, yet the default picture stays on: what counts is a picture that
    // loaded, not the number of banners.
    ASSERT_EQ(carousel->Banners().size(), 1u);
    EXPECT_TRUE(carousel->GetNode()->Find("Default")->ActiveSelf());
}

TEST_F(IMSViewsTest, ThePacksHeaderWearsTheAlbumsZonePictureWhenThereIsOne) {
    auto zone = std::make_shared<IMSInteractionZone>();
    zone->id = "albums";
    std::vector<std::string> asked;
    // The lambda returns the shared zone itself, so changing zone->source later changes what the
    // next header gets. It captures locals by reference and is therefore emptied below, before
    // they go out of scope.
    OfferServices::Instance().zoneAt = [&](const std::string& location) {
        asked.push_back(location);
        return zone;
    };
    const auto header = [&] {
        auto node = library.Instantiate(PacksMiniHeaderView::TEMPLATE, canvas);
        node->GetComponent<PacksMiniHeaderView>()->InitView();
        RunFrames(2);
        return node;
    };
    const auto picture = [](const engine::Ref<engine::Node>& node) {
        return node->Find("Slider/Pack")->GetComponent<engine::ui::Image>()->SpriteName();
    };
    auto plain = header();
    EXPECT_EQ(picture(plain), "economy/goods/pack/1") << "a zone without a picture leaves the header's own";
    zone->source = "album.png";
    auto dressed = header();
    EXPECT_EQ(picture(dressed), "album.png");
    // One question for each of the two headers, both for the same location.
    EXPECT_THAT(asked, ElementsAre("L8", "L8"));
    OfferServices::Instance().zoneAt = {};

    auto image = dressed->GetComponent<BgIMSImage>();
    // No zone is an ordinary outcome and gives false, whereas a zone whose picture cannot be
    // loaded gives an exception. In both cases the image keeps the sprite it wore.
    auto none = image->Init(nullptr);
    RunFrames(1);
    EXPECT_FALSE(none.Get());
    zone->source = "missing.png";
    auto failed = image->Init(zone);
    RunFrames(1);
    EXPECT_THROW(failed.Get(), std::runtime_error);
    EXPECT_EQ(picture(dressed), "album.png");
}

TEST_F(IMSViewsTest, AZonePictureOrBundleOutsideTheContentRootIsRefusedBeforeAnyDownload) {
    std::vector<std::string> asked;
    BgIMSViewExtensions::localSource = [&asked](std::string source) {
        asked.push_back(source);
        return Picture(std::move(source));
    };
    // The outer lambda is a plain function, so it notes the request at the moment of the call,
    // before any task runs. The inner one is the coroutine; it is static and captures nothing,
    // because captures would die with the temporary lambda while the task might still need them.
    BannerBundle::localSource = [&asked](std::string source) -> engine::Task<std::shared_ptr<engine::Bundle>> {
        asked.push_back(std::move(source));
        return []() static -> engine::Task<std::shared_ptr<engine::Bundle>> { co_return nullptr; }();
    };
    // One path for each form that is refused: a step up at the start, a step up after a folder, an
    // absolute path, a drive letter, and a backslash as separator.
    for (const char* path : {"../album.png", "a/../../album.png", "/etc/album.png", "C:\\album.png", "a\\album.png"}) {
        SCOPED_TRACE(path);
        auto zone = std::make_shared<IMSInteractionZone>();
        zone->source = path;
        auto picture = BgIMSViewExtensions::LoadIMSSprite(zone);
        auto bundle = BannerBundle::Load(zone);
        RunFrames(1);
        // Get is called just below, so the loop stops here if either task is still running. A
        // refusal is an empty result, not an exception.
        ASSERT_TRUE(picture.IsDone() && bundle.IsDone());
        EXPECT_FALSE(picture.Get());
        EXPECT_FALSE(bundle.Get());
    }
    EXPECT_TRUE(asked.empty()) << "nothing is fetched for an unsafe path";

    auto zone = std::make_shared<IMSInteractionZone>();
    // The two dots stand inside a folder's name and are not a segment of their own, so a plain
    // search for ".." would wrongly refuse this path.
    zone->source = "offers/a..b/album.png";
    auto picture = BgIMSViewExtensions::LoadIMSSprite(zone);
    RunFrames(1);
    EXPECT_TRUE(picture.Get()) << "dots within a name are a name";
    // TearDown does not know this hook, so it is cleared here, while the list it refers to still
    // exists.
    BannerBundle::localSource = {};
}

TEST_F(IMSViewsTest, ActionPopupOffersTheWayOutThatTheZoneAsksFor) {
    struct Case {
        const char* closeType;
        bool close;
        bool noThanks;
    };
    // An empty type gives the same close button as "X", "L" gives the "NoThanks" node instead, and
    // "W" offers neither.
    for (const Case& test :
         {Case{"", true, false}, Case{"X", true, false}, Case{"L", false, true}, Case{"W", false, false}}) {
        auto zone = std::make_shared<IMSInteractionZone>();
        zone->closeBtnType = test.closeType;
        auto node = library.Instantiate("ims/action_popup", canvas);
        auto popup = node->GetComponent<IMSActionPopup>();
        popup->Fill(zone, std::nullopt);
        EXPECT_EQ(node->Find("Box/Close")->ActiveSelf(), test.close) << test.closeType;
        EXPECT_EQ(node->Find("Box/NoThanks")->ActiveSelf(), test.noThanks) << test.closeType;
        node->Destroy();
    }
}

TEST_F(IMSViewsTest, ActionPopupRunsItsActionOnceAndOnlyAfterItHasComeIn) {
    Load(R"({"1": {"des": [], "iZMp": {
        "p": {"mTe": "P", "src": "p.png", "acn": {"id": 5, "vas": [{"vae": "4"}]}}}}})");
    auto node = library.Instantiate("ims/action_popup", canvas);
    auto popup = node->GetComponent<IMSActionPopup>();
    // The zone comes from the handler under its JSON key, and at would throw if the data had not
    // been taken in.
    popup->Fill(handler->InteractionZones().at("p"), std::nullopt);
    RunFrames(1);
    // The picture acts on the press, not on the release.
    auto picture = node->Find("Box/Picture")->GetComponent<CallbackButton>();
    ASSERT_TRUE(picture);
    engine::ui::PointerData press;
    picture->OnPointerDown(press);
    EXPECT_TRUE(rooms.empty()) << "a press while the popup comes in does nothing";

    popup->AnimatePopupEnter();
    // Gives the entrance time to finish; the assertion after it makes sure that the next presses
    // are tested in the state they are meant for.
    Run(1.0);
    ASSERT_TRUE(popup->IsTransitionInEnd());
    // Two presses with no time between them, and half a second for a late or second action to show
    // up. One room in the list means that the second press was swallowed.
    picture->OnPointerDown(press);
    picture->OnPointerDown(press);
    Run(0.5);
    EXPECT_THAT(rooms, ElementsAre(4));
}

TEST_F(IMSViewsTest, OpenTableLayoutHidesTheCardsThatNoTableFills) {
    auto node = library.Instantiate("ims/open_table_popup", canvas);
    auto popup = node->GetComponent<OpenTablePopup>();
    // The ids come from the layouts inside the popup's template, and other code, such as the view
    // factory, checks a zone's template id against them.
    EXPECT_THAT(popup->GetTemplates(), ElementsAre("OT", "OT3"));
    auto layout = node->Find("Box/Templates/OT3");
    layout->SetActive(true);
    RunFrames(1);
    auto view = layout->GetComponent<OpenTableTemplateView>();
    ASSERT_EQ(view->TableViewCount(), 3u);
    // The lobby knew none of the zone's tables: no card is left empty for a tap.
    view->InitTables({});
    for (const char* card : {"Table1", "Table2", "Table3"})
        EXPECT_FALSE(layout->Find(card)->ActiveSelf()) << card;

    // New special tables while the layout is shown take the cards; once hidden it no longer follows them.
    auto table = std::make_shared<TableModel>();
    table->id = 7;
    // One table fills the first card and leaves the second off. The layout is not called directly:
    // it hears of the change through the lobby model.
    Bg::M().lobby->SetSpecialTables(std::make_shared<const std::vector<TablePtr>>(std::vector<TablePtr>{table}));
    EXPECT_TRUE(layout->Find("Table1")->ActiveSelf());
    EXPECT_FALSE(layout->Find("Table2")->ActiveSelf());
    layout->SetActive(false);
    // Two tables would switch on Table2 if the layout still listened. ActiveSelf is the card's own
    // switch, so a hidden parent cannot make this check pass by itself.
    Bg::M().lobby->SetSpecialTables(std::make_shared<const std::vector<TablePtr>>(std::vector<TablePtr>{table, table}));
    EXPECT_FALSE(layout->Find("Table2")->ActiveSelf());
    // The test filled the global model, so it is dropped here and the next test does not inherit
    // these tables.
    Bg::Destroy();
}

// Turns a finished task into text: the message of the exception that Get rethrows, or "no failure"
// if it succeeded. This lets a test compare the exact wording.
template <typename T>
std::string FailureOf(const engine::Task<T>& task) {
    try {
        task.Get();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no failure";
}

TEST_F(IMSViewsTest, ViewFactoryReadsAPopupsLayoutsOnceAndSharesTheLoadUnderWay) {
    // The factory keeps what it has read in static state, so ids left by an earlier test would
    // make the build count wrong.
    BgIMSViewFactory::Forget();
    int builds = 0;
    // The test holds the producing end of the load. Nothing is finished until it calls SetResult
    // or SetException, which keeps the load under way for as long as needed. Each build puts a
    // fresh source in its place.
    std::optional<engine::TaskCompletionSource<std::shared_ptr<engine::Node>>> built;
    BgIMSViewFactory::build = [&](TemplateRef goRef) {
        ++builds;
        EXPECT_EQ(goRef.Path(), "ims/open_table_popup");
        built.emplace();
        return built->GetTask();
    };
    const TemplateRef popup = "ims/open_table_popup";
    auto first = BgIMSViewFactory::GetTemplates<OpenTablePopup>(popup).AsTask();
    // All three ask before the load ends. One result then gives three outcomes: the list of ids, a
    // failure for the unknown "OT9", and success for "OT3".
    auto second = BgIMSViewFactory::ValidateTemplatesById<OpenTablePopup>(popup, "OT9");
    auto third = BgIMSViewFactory::ValidateTemplatesById<OpenTablePopup>(popup, "OT3");
    EXPECT_FALSE(first.IsDone());
    built->SetResult(library.Build("ims/open_table_popup"));
    RunFrames(1);
    EXPECT_EQ(builds, 1) << "callers that ask while the template loads share its load";
    EXPECT_THAT(first.Get(), ElementsAre("OT", "OT3"));
    EXPECT_EQ(FailureOf(second), "There is no Template View with id:OT9 existingViewTemplates:OT,OT3");
    EXPECT_TRUE(third.IsSucceeded());

    // Once read, the ids come at once; a zone is checked for content and a template id before its id is looked up.
    EXPECT_EQ(BgIMSViewFactory::GetTemplates<OpenTablePopup>(popup).Status(), engine::TaskStatus::Succeeded);
    auto zone = std::make_shared<IMSInteractionZone>();
    zone->id = "z";
    zone->templateId = "OT3";
    // "OT3" is a known id, yet the call fails, because the zone has no content and that is looked
    // at first.
    auto bare = BgIMSViewFactory::ValidateTemplates<OpenTablePopup>(popup, zone, true);
    EXPECT_EQ(FailureOf(bare), "iZone Data is null. iZone.Id:z");
    zone->dynamicContent.content.push_back(engine::Json::Object({{"gTId", 12}}));
    EXPECT_TRUE(BgIMSViewFactory::ValidateTemplates<OpenTablePopup>(popup, zone, true).IsSucceeded());
    EXPECT_EQ(builds, 1);

    // A load that fails fails everyone who waited, and the next caller loads again.
    BgIMSViewFactory::Forget();
    auto failing = BgIMSViewFactory::GetTemplates<OpenTablePopup>(popup).AsTask();
    built->SetException(std::runtime_error("no such template"));
    RunFrames(1);
    EXPECT_EQ(FailureOf(failing), "no such template");
    auto again = BgIMSViewFactory::GetTemplates<OpenTablePopup>(popup).AsTask();
    // The first load made 1, the failing one 2 and this one 3, so a failure is not remembered as
    // an answer.
    EXPECT_EQ(builds, 3);
    built->SetResult(library.Build("ims/open_table_popup"));
    RunFrames(1);
    EXPECT_THAT(again.Get(), ElementsAre("OT", "OT3"));
    // Both the hook and the cached ids are static. The hook refers to locals of this test and must
    // not outlive it.
    BgIMSViewFactory::build = {};
    BgIMSViewFactory::Forget();
}

TEST_F(IMSViewsTest, SlotBannerShowsItsOwnPictureUntilTheServersBannerComesAndCountsDownInDays) {
    library.AddSource(std::make_shared<SlotScreen>());
    auto screen = library.Instantiate("test/slot_screen", canvas);
    RunFrames(2);
    auto slot = screen->Find("Slot");
    EXPECT_TRUE(slot->ActiveSelf());
    EXPECT_TRUE(slot->Find("Default")->ActiveSelf());

    // A picture banner counts down to its view limit, marked visible or not.
    const auto expires = engine::Time::UtcSeconds() + 90061;
    handler->ParseEvents(
        engine::Json::Parse(R"({"1": {"des": [], "iZMp": {"q": {"mTe": "B", "lon": "L3", "src": "q.png",
        "acn": {"id": 5, "vas": [{"vae": "2"}]}, "vLt": {"exs": )" +
                            std::to_string(expires) + R"(, "pon": "", "iVe": 0}}}}})"),
        true);
    RunFrames(2);
    EXPECT_FALSE(slot->Find("Default")->ActiveSelf());
    EXPECT_TRUE(slot->Find("Timer")->ActiveSelf());
    const std::string left = slot->Find("Timer/Text")->GetComponent<engine::ui::Text>()->Value();
    EXPECT_EQ(left.substr(0, 2), "1D") << left;
    slot->GetComponent<BgIMSBannerView>()->OnButtonClicked();
    EXPECT_THAT(rooms, ElementsAre(2));
}

TEST_F(IMSViewsTest, WatchVideoButtonShowsOnlyWhileAVideoCanBeWatchedAndRefreshesWhenItComesBack) {
    auto lobby = std::make_shared<LobbyModel>();
    auto button = library.Instantiate("progression/boost/video_button", canvas);
    // The lobby is handed over directly, so the test switches the video on and off without the
    // global model.
    button->GetComponent<TurnOnBannerOnVideoAvailable>()->SetLobby(lobby);
    RunFrames(2);
    EXPECT_FALSE(button->ActiveSelf()) << "no video yet";

    Load(R"({"1": {"des": [], "iZMp": {"v": {"mTe": "B", "lon": "H4", "src": "video.png",
             "acn": {"id": 26, "vas": [{"vae": "coins:500"}]}}}}})");
    RunFrames(2);
    EXPECT_FALSE(button->ActiveSelf()) << "the banner's data brings no button without a video";
    auto image = button->Find("Image")->GetComponent<engine::ui::Image>();
    // An empty sprite wipes the picture, so "video.png" can be there afterwards only if the banner
    // has put it back.
    image->SetSprite(engine::Sprite{});
    lobby->SetShowVideoButton(true);
    RunFrames(2);
    EXPECT_TRUE(button->ActiveSelf());
    ASSERT_NE(image->CurrentSprite(), nullptr);
    EXPECT_EQ(image->CurrentSprite()->key, "video.png") << "the banner read its picture again as it came back";

    image->SetSprite(engine::Sprite{});
    // The value was true already. The sprite wiped just above stays empty, which shows that no
    // second refresh ran.
    lobby->SetShowVideoButton(true);
    RunFrames(2);
    EXPECT_EQ(image->CurrentSprite()->key, "") << "the same value again changes nothing";
    lobby->SetShowVideoButton(false);
    RunFrames(2);
    EXPECT_FALSE(button->ActiveSelf());
    // The button is off at this point, so its subscription must not end when the node is switched
    // off, or it could not come back.
    lobby->SetShowVideoButton(true);
    RunFrames(2);
    EXPECT_TRUE(button->ActiveSelf()) << "a hidden button still hears the news";
}

} // namespace
} // namespace zuviva::testing
