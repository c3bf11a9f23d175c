/*
 * Follows a popup from template to screen: creation by the factory behind a loading overlay, an
 * empty popup that takes a page as content, and template references that load, instantiate and
 * parse from text. Factory calls return tasks, which the fixture finishes by running frames.
 * Failures are tested beside successes, because the overlay, the half-made view and the rest of a
 * load must come out right in both.
 */
#include "ui/views/BgViewFactory.h"

#include "engine/scene/RectTransform.h"
#include "tests/ui/popups/PopupFixture.h"
#include "ui/assets/RefCollections.h"
#include "ui/assets/TemplateRef.h"
#include "ui/assets/images/AtlasRegistrationListener.h"
#include "ui/popups/base/CloseButton.h"
#include "ui/popups/kinds/EmptyPopup.h"

namespace zuviva::testing {
namespace {

class BgViewFactoryTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // The factory's preloader is static, so each test points it at its own fixture's overlay
        // before creating a view.
        BgViewFactory::preloader = preloader;
    }
    template <typename T>
    void Finish(const engine::Task<T>& task) {
        // Ends on failure as well as success, so the caller still has to check which one it was.
        journey->WaitUntil([&] { return task.IsDone(); }, "the view");
    }
};

TEST_F(BgViewFactoryTest, AViewIsMadeAndInitialisedBehindTheOverlayWhichGoesEitherWay) {
    bool overlayWhileInitialising = false;
    auto made = BgViewFactory::CreateAsync<EmptyPopup>(
        "ui/popups/empty_popup", std::function<void(engine::Ref<EmptyPopup>)>([&](engine::Ref<EmptyPopup>) {
            // Samples the overlay while the initialiser runs; after the task has ended it is
            // already hidden.
            overlayWhileInitialising = preloader->IsShown();
        }),
        true, popupsLayer);
    Finish(made);
    ASSERT_TRUE(made.IsSucceeded());
    EXPECT_TRUE(overlayWhileInitialising);
    EXPECT_FALSE(preloader->IsShown());

    // Announced before the call that logs it. The text joins the template's path and the
    // exception's message.
    journey->ExpectError("Could not create the view ui/popups/empty_popup: no");
    auto failing = BgViewFactory::CreateAsync<EmptyPopup>(
        "ui/popups/empty_popup",
        std::function<void(engine::Ref<EmptyPopup>)>([](engine::Ref<EmptyPopup>) { throw std::runtime_error("no"); }),
        true, popupsLayer);
    Finish(failing);
    EXPECT_TRUE(failing.IsFailed());
    EXPECT_FALSE(preloader->IsShown());
    journey->RunFrames(1);
    // The one view left is that of the first, successful creation, which nothing has destroyed.
    EXPECT_EQ(popupsLayer->GetComponentsInChildren<EmptyPopup>(true).size(), 1u) << "the failed view is gone";
}

TEST_F(BgViewFactoryTest, AnEmptyPopupTakesContentWhoseCloseButtonClosesIt) {
    auto made = EmptyPopup::CreateAsync();
    Finish(made);
    auto popup = made.Get();
    // The page is built outside the popup and nothing in it names one, so the close button can
    // only learn its popup after SetContent puts the page in.
    auto page = engine::Node::Create("Info page");
    page->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 300});
    page->AddComponent<engine::ui::Image>();
    auto close = engine::Node::Create("Close", page);
    close->AddComponent<engine::RectTransform>()->SetSizeDelta({64, 64});
    close->AddComponent<engine::ui::Image>();
    close->AddComponent<engine::ui::Button>();
    close->AddComponent<CloseButton>();
    manager->DisplayPopup(popup, PopupDisplayMode::ShowAndRemove);
    Settle();
    popup->SetContent(page);
    journey->RunFrames(1);
    close->GetComponent<engine::ui::Button>()->Press();
    Settle();
    // ShowAndRemove destroys the popup once it closes, which empties the reference held here.
    EXPECT_FALSE(popup);
    EXPECT_TRUE(manager->Queue().empty());
}

TEST_F(BgViewFactoryTest, ATemplateReferenceLoadsWhatTheAppHasAndGoesOnPastAMissingAtlas) {
    TemplateRef popup = "ui/popups/empty_popup";
    // The load is complete on return, so no frames are run before checking it.
    EXPECT_TRUE(popup.Load(false).AsTask().IsSucceeded());
    EXPECT_TRUE(popup.IsLoaded());
    EXPECT_TRUE(popup.Instantiate<EmptyPopup>(popupsLayer));
    EXPECT_FALSE(popup.Instantiate<CloseButton>(popupsLayer)) << "a template without that view gives none";

    TemplateRef unknown = "ui/popups/no_such_popup";
    // The failure stays in the task until Get throws it, and the reference stays unloaded.
    EXPECT_THROW(unknown.Load(false).AsTask().Get(), AssetLoadError);
    EXPECT_FALSE(unknown.IsLoaded());

    auto listener = engine::Node::Create("Atlases", popupsLayer)->AddComponent<AtlasRegistrationListener>();
    // Ties the template to an atlas that does not exist. Loading the template then logs the atlas
    // error and still succeeds.
    listener->Add({{ResourceRef<AtlasAsset>("atlases/missing"), {"ui/popups/empty_popup"}}});
    journey->ExpectError("ui/popups/empty_popup Failed to load atlas:op completed with Null result: atlases/missing");
    TemplateRef again = "ui/popups/empty_popup";
    EXPECT_TRUE(again.Load(true).AsTask().IsSucceeded()) << "an atlas that fails does not stop the template";

    // Semicolons part the entries and the spaces around a key are dropped. The second "popup"
    // replaces the path in place, so two entries remain and "popup" is still the first.
    const auto refs = TemplateRefDictionary::Parse("popup=ui/popups/empty_popup; other = ui/x; popup=ui/y");
    ASSERT_EQ(refs.Size(), 2u);
    EXPECT_EQ(refs.Entries().front().first, "popup");
    EXPECT_EQ(refs.Find("popup")->Path(), "ui/y") << "a repeated key keeps its last path";
    EXPECT_FALSE(refs.Find("missing"));
    // An entry without an equals sign is refused with an exception, not skipped.
    EXPECT_THROW(TemplateRefDictionary::Parse("popup"), engine::BindError);
}

} // namespace
} // namespace zuviva::testing
