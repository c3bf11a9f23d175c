/*
 * Plays bundle banners from the server's reply to the tap: a reply goes into the handler, the view
 * or injector at that location loads the content through a local source, and the test reads the
 * drawn texts or presses the offer's button. Views react over frames, so RunFrames or Run comes
 * between a reply and the checks on it. A tap ends in the handler's loadRoom callback, which
 * records the room number. The source hooks are static and have to be cleared so that they do not
 * reach later tests.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "core/storage/LocalDataController.h"
#include "engine/assets/Bundle.h"
#include "engine/async/Waits.h"
#include "engine/content/ContentSource.h"
#include "engine/json/Json.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/Files.h"
#include "engine/time/Time.h"
#include "engine/ui/text/Text.h"
#include "ims/banners/BannerBundle.h"
#include "ims/banners/IMSBannerInjector.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "ims/views/IMSBannerView.h"
#include "ims/views/IMSBannerView_v2.h"
#include "tests/zuviva/screen/hud/HudFixture.h"
#include "ui/views/controls/ButtonsOverView.h"

namespace zuviva::testing {
namespace {

using ::testing::ElementsAre;

/// A screen with an injector factory and one injecting banner place, as a screen would hold them.
class InjectingScreen final : public engine::ContentSource {
public:
    // The library is asked for "test/injecting_screen", while the paths that arrive here carry the
    // .xml ending.
    std::optional<std::string> Read(std::string_view path) const override {
        if (path == "test/injecting_screen.xml")
            return R"(<Node name="Screen" size="400 560">
                        <IMSInjectorFactory/>
                        <Use name="Slot" template="ims/injecting_banner" location="F1"/>
                      </Node>)";
        // The same place kept hidden until the server has a banner for it.
        if (path == "test/waiting_screen.xml")
            return R"(<Node name="Screen" size="100 100">
                        <IMSInjectorFactory/>
                        <TurnOnBannerOnDataArrive _banner="#Slot" location="F1"/>
                        <Use name="Slot" template="ims/injecting_banner" location="F1"/>
                      </Node>)";
        // No value means that this source does not have the path, so it answers for its two
        // screens only.
        return std::nullopt;
    }
    std::vector<std::string> List() const override { return {"test/injecting_screen.xml", "test/waiting_screen.xml"}; }
    std::string Label() const override { return "injecting screen"; }
};

/// The sandbox's own banner bundles, as the content server serves them.
engine::Task<std::shared_ptr<engine::Bundle>> ServedBundle(std::string source) {
    // On Linux this link points to the running test binary, so the content folder is found beside
    // it whatever the working directory is.
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sandbox-content";
    auto bytes = engine::ReadFile(folder / source);
    // A file that cannot be read gives a null bundle and no exception.
    co_return bytes ? engine::Bundle::Open(source, *bytes) : nullptr;
}

/// Bundle banners filled by the plain view and by the injectors, over a handler whose room action records its rooms.
class BundleBannersTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        BannerBundle::localSource = [](std::string source) { return ServedBundle(std::move(source)); };
        // The lobby counts as shown and every room as available, so no tap is turned away on those
        // grounds and each room that is loaded ends up in rooms.
        handler = engine::Object::Create<BgIMSHandler>(
            BgIMSHandler::Setup{.lobbyDisplayed = [] { return true; },
                                .isRoomAvailable = [](int) { return true; },
                                .loadRoom = [this](int room) { rooms.push_back(room); }});
        library.AddSource(std::make_shared<InjectingScreen>());
    }
    void TearDown() override {
        BannerBundle::localSource = {};
        // The handler's callback captures this fixture, so the handler goes before the fixture's
        // members do.
        handler->Destroy();
        handler.reset();
        HudTest::TearDown();
    }

    /// One bundle banner at `location` whose tap turns to room 2, with `content` and `hours` left on its offer.
    void Load(const char* location, const char* templateId, const char* source, const char* content, int action,
              double hours) {
        // The limit is an absolute time in UTC seconds: 25.0 hours become now + 90000.
        const auto expires = std::to_string(engine::Time::UtcSeconds() + static_cast<std::int64_t>(hours * 3600));
        // The arguments are pasted in unescaped: content must itself be valid JSON, and the other
        // strings must not contain quotes. The zone id is b in every call, so a later Load
        // replaces the banner of an earlier one. Passing true tells subscribed views about the
        // change.
        handler->ParseEvents(
            engine::Json::Parse(std::string(R"({"1": {"des": [], "iZMp": {"b": {"mTe": "B", "lon": ")") + location +
                                R"(", "tId": ")" + templateId + R"(", "iBe": 1, "src": ")" + source +
                                R"(", "acn": {"id": )" + std::to_string(action) +
                                R"(, "vas": [{"vae": "2"}]}, "dCt": {"cot": )" + content + R"(}, "vLt": {"exs": )" +
                                expires + R"(, "iVe": 1}}}}})"),
            true);
    }

    // Gives "hidden" both for an element that is missing and for one that is switched off, itself
    // or through a parent. A visible element must have a Text at or below it, since the result is
    // dereferenced.
    static std::string Shown(const engine::Ref<engine::Node>& content, std::string_view element) {
        auto node = BannerBundle::FindElement(content, element);
        return node && node->ActiveInHierarchy() ? node->GetComponentInChildren<engine::ui::Text>(true)->Value()
                                                 : std::string("hidden");
    }
    // Sends just the pointer-down event, because the banner acts on the press and not on the
    // release. The content must have an ActionButton with a BannerPress, as neither lookup is
    // checked.
    static void Press(const engine::Ref<engine::Node>& content) {
        engine::ui::PointerData data;
        BannerBundle::FindElement(content, "ActionButton")->GetComponent<BannerPress>()->OnPointerDown(data);
    }

    std::shared_ptr<BgIMSHandler> handler;
    std::vector<int> rooms;
};

TEST_F(BundleBannersTest, APlainViewFillsTheOffersFiguresCountsDownInHoursAndActsOnThePress) {
    auto banner = library.Instantiate("ims/banner_view", canvas);
    // The location is set while no banner exists yet, so the view has to pick the banner up when
    // the reply comes.
    banner->GetComponent<IMSBannerView>()->SetLocation("L1", 0);
    RunFrames(2);
    Load("L1", "S1", "ims/coins_offer", R"([{"gds": 12500, "cot": 4.99, "pMe": 20}])", 5, 25.0);
    RunFrames(3);
    auto view = banner->GetComponent<IMSBannerView>();
    ASSERT_TRUE(view->IsLoadedAndVisible());
    auto content = banner->FindChild("CoinsOffer");
    EXPECT_EQ(Shown(content, "CoinsText"), "12,500");
    EXPECT_EQ(Shown(content, "PriceText"), "$4.99");
    EXPECT_EQ(Shown(content, "CoinsMoreText"), "20%");
    EXPECT_EQ(Shown(content, "TimerText"), "25:00:00") << "a whole day is counted in hours";
    Run(1.1);
    // Just over a second after 25:00:00 the clock reads 24:59 and some seconds; the seconds are
    // left out of the comparison because they depend on timing.
    EXPECT_EQ(Shown(content, "TimerText").substr(0, 6), "24:59:");
    Press(content);
    EXPECT_THAT(rooms, ElementsAre(2));
    EXPECT_TRUE(BannerBundle::FindElement(content, "ActionButton")->GetComponent<ButtonsOverView>())
        << "the hand pointer over the offer's button";

    // An item without a price leaves the price hidden.
    Load("L1", "S1", "ims/coins_offer", R"([{"gds": 800}])", 5, 2.0);
    RunFrames(3);
    // Looked up again because the new reply loads the offer afresh, and the earlier node may no
    // longer be the one on screen.
    content = banner->FindChild("CoinsOffer");
    EXPECT_EQ(Shown(content, "CoinsText"), "800");
    EXPECT_EQ(Shown(content, "PriceText"), "hidden");
}

// The source is taken by value: it is used again after the five-second wait, and a coroutine keeps
// its own copy of such a parameter, while a reference could dangle by then.
engine::Task<std::optional<engine::Sprite>> SlowPicture(std::string source) {
    co_await engine::Delay(engine::Seconds(5));
    engine::Sprite sprite;
    sprite.key = source;
    sprite.size = {300, 120};
    co_return sprite;
}

TEST_F(BundleBannersTest, RemoteSettingsLetASlowPictureFallBackAndDrawnBannersReportTheirImpression) {
    auto settings = LocalDataController::Create();
    settings->SetAppVersion(250);
    BgIMSViewExtensions::localSource = [](std::string source) { return SlowPicture(std::move(source)); };
    auto banner = library.Instantiate("ims/banner_view", canvas);
    auto view = banner->GetComponent<IMSBannerView>();
    view->SetLocation("L1", 0);
    int changes = 0;
    view->onViewChange.Subscribe(*handler, [&] { ++changes; });
    // The zone asks for impression tracking through iEe 1, so whether one is reported depends on
    // the settings. The bundle flag picks between bundle content and a plain picture.
    const auto load = [&](const char* source, bool bundle) {
        handler->ParseEvents(engine::Json::Parse(std::string(R"({"1": {"des": [], "iZMp": {"b": {"mTe": "B",
            "lon": "L1", "tId": "S1", "trg": {"iEe": 1}, "iBe": )") +
                                                 (bundle ? "1" : "0") + R"(, "src": ")" + source +
                                                 R"(", "acn": {"id": 5, "vas": [{"vae": "2"}]},
            "dCt": {"cot": [{"gds": 800}]}}}}})"),
                             true);
        RunFrames(3);
    };

    // The defaults: no time-out and no impression.
    load("ims/coins_offer", true);
    ASSERT_TRUE(view->IsLoadedAndVisible());
    // The key "ts" in the tracking data serves here as the sign that an impression was reported.
    EXPECT_FALSE(view->Model()->trackingData.Has("ts"));

    settings->LoadSettings(R"({"PromoPopupLoadTimeout": 2, "BannersImpressionTracking": true})");
    load("ims/coins_offer", true);
    EXPECT_TRUE(view->Model()->trackingData.Has("ts")) << "a drawn bundle banner reports its impression";

    load("slow.png", false);
    // Starts the count after the load, so that only the time-out and the late picture are counted.
    changes = 0;
    // 2.1 s passes the time-out of 2 s, while the picture needs 5 s. The 3.0 s further on bring
    // the total past 5 s, so the picture arrives in the second run.
    Run(2.1);
    EXPECT_EQ(changes, 1) << "the host hears of the picture that is late";
    EXPECT_FALSE(view->Model()->trackingData.Has("ts"));
    Run(3.0);
    EXPECT_TRUE(view->IsLoadedAndVisible());
    EXPECT_EQ(changes, 2) << "the picture that came stops the time-out and tells the host once";
    EXPECT_TRUE(view->Model()->trackingData.Has("ts"));
    // Cleared here because TearDown resets only the hook of BannerBundle.
    BgIMSViewExtensions::localSource = {};
}

TEST_F(BundleBannersTest, TheBonusInjectorShowsTheAmountAndOnePressActsOnceWithinTheProtection) {
    auto screen = library.Instantiate("test/injecting_screen", canvas);
    std::vector<std::shared_ptr<IMSBannerInjector>> injected;
    auto view = screen->Find("Slot")->GetComponent<IMSBannerView_v2>();
    // Subscribed before the banner is loaded, so the one completed injection cannot be missed.
    view->OnInjectionCompleted.Subscribe(
        *handler, [&](std::shared_ptr<IMSBannerInjector> injector) { injected.push_back(std::move(injector)); });
    RunFrames(2);
    Load("F1", "BBO", "ims/bonus_banner", R"([{"gds": 1000}])", 5, 3.0);
    RunFrames(3);
    ASSERT_EQ(injected.size(), 1u);
    ASSERT_TRUE(std::dynamic_pointer_cast<IMSBonusBannerInjector>(injected.front()));
    auto content = view->Content();
    EXPECT_THAT(Shown(content, "CoinsAmount"), ::testing::HasSubstr("1K"));
    EXPECT_EQ(injected.front()->ScaleFactorValue(), 2.0F) << "content drawn twice as large";
    // The scale factor of 2 is undone on the node: 1 / 2 = 0.5 brings the content back to its
    // intended size.
    EXPECT_FLOAT_EQ(content->LocalScale().x, 0.5F);
    EXPECT_EQ(Shown(content, "TimerText"), "03:00:00");

    Press(content);
    Press(content);
    EXPECT_THAT(rooms, ElementsAre(2)) << "the second press falls inside the protection";
    // 1.6 s outlasts the protection, so the third press acts and adds the second room entry.
    Run(1.6);
    Press(content);
    EXPECT_THAT(rooms, ElementsAre(2, 2));
}

TEST_F(BundleBannersTest, AnEmptyPlaceStaysHiddenUntilItsBannerArrivesThenTakesItsSize) {
    auto screen = library.Instantiate("test/waiting_screen", canvas);
    RunFrames(2);
    const auto slot = screen->Find("Slot");
    EXPECT_FALSE(slot->ActiveSelf()) << "no banner for the place yet";
    // Another place's banner leaves it as it is.
    Load("L3", "BBO", "ims/bonus_banner", R"([{"gds": 1000}])", 5, 3.0);
    // Load stored event 1 without decisions. This reply replaces it with one whose decision 2,
    // DECISION_SHOW_BANNERS, names zone b; the zone comes from the earlier reply, because the zone
    // table is kept.
    handler->ParseEvents(engine::Json::Parse(R"({"1": {"des": [{"id": 2, "iZs": ["b"]}], "iZMp": {}}})"), false);
    handler->TriggerEvent("1", false);
    RunFrames(2);
    EXPECT_FALSE(slot->ActiveSelf());

    Load("F1", "BBO", "ims/bonus_banner", R"([{"gds": 1000}])", 5, 3.0);
    // The same steps as for L3 above, but b now sits at F1, the location the hidden slot waits
    // for.
    handler->ParseEvents(engine::Json::Parse(R"({"1": {"des": [{"id": 2, "iZs": ["b"]}], "iZMp": {}}})"), false);
    handler->TriggerEvent("1", false);
    RunFrames(3);
    ASSERT_TRUE(slot->ActiveSelf());
    // The screen was declared as 100 by 100, so this size can only have come from the banner.
    EXPECT_EQ(screen->GetComponent<engine::RectTransform>()->Size(), glm::vec2(378, 538)) << "the banner's size";
    EXPECT_TRUE(slot->GetComponent<IMSBannerView_v2>()->Model()) << "the shown place reads its banner";

    // A screen built once the banner is there shows it at once.
    auto later = library.Instantiate("test/waiting_screen", canvas);
    RunFrames(2);
    EXPECT_TRUE(later->Find("Slot")->ActiveSelf());
}

TEST_F(BundleBannersTest, InjectorsAreChosenByTemplateAndACloseContinueBannerTakesNoTap) {
    EXPECT_TRUE(std::dynamic_pointer_cast<IMSDirectSBuyInjector>(IMSInjectorFactory::CreateByTemplate("S1")));
    EXPECT_TRUE(std::dynamic_pointer_cast<IMSBonusBannerInjector>(IMSInjectorFactory::CreateByTemplate("BBO")));
    // An unknown or empty template gives a null injector, and so does the location F1, so callers
    // must be ready for null.
    EXPECT_FALSE(IMSInjectorFactory::CreateByTemplate("B9"));
    EXPECT_FALSE(IMSInjectorFactory::CreateByTemplate(""));
    EXPECT_FALSE(IMSInjectorFactory::CreateByLocation("F1"));

    // Here the banner is there before the screen, so the view has to read it on its own start and
    // not from a change event.
    Load("F1", "S1", "ims/coins_offer", R"([{"gds": 12500, "cot": 4.99, "pMe": 20}])", 12, 1.0);
    auto screen = library.Instantiate("test/injecting_screen", canvas);
    RunFrames(3);
    auto content = screen->Find("Slot")->GetComponent<IMSBannerView_v2>()->Content();
    ASSERT_TRUE(content);
    EXPECT_EQ(Shown(content, "CoinsText"), "12,500");
    EXPECT_EQ(Shown(content, "PriceText"), "$4.99");
    // Checked by the absence of the component; Press would dereference null here.
    EXPECT_FALSE(BannerBundle::FindElement(content, "ActionButton")->GetComponent<BannerPress>())
        << "a close-continue banner takes no tap";
}

TEST_F(BundleBannersTest, ABonusBannerWithoutContentStillActsOncePerPress) {
    // With an empty content list there is no amount to fill in, yet the content must still be
    // shown and the button must still work.
    Load("F1", "BBO", "ims/bonus_banner", "[]", 5, 3.0);
    auto screen = library.Instantiate("test/injecting_screen", canvas);
    RunFrames(3);
    auto content = screen->Find("Slot")->GetComponent<IMSBannerView_v2>()->Content();
    ASSERT_TRUE(content);
    Press(content);
    Press(content);
    // Both presses come without a frame between them, so the second falls within the protection
    // and adds no room.
    EXPECT_THAT(rooms, ElementsAre(2)) << "the common tap runs the action, once within the protection";
}

} // namespace
} // namespace zuviva::testing
