/*
 * Runs the feature's controller as a framework host would, with one fake host object in three
 * adapter roles. Opening a popup first fetches the content containers from the host, then takes
 * the template name from the feature's container and asks the host to show it as an overlay. The
 * fake instantiates that template under the canvas and records names, add modes and loading calls,
 * so the tests can compare what was asked for with what stands in the scene. Popup, info and
 * containers come from small XML templates held in memory.
 */
#include "dormant/featurehost/QuorvaleTollmereController.h"

#include "comms/models/features/FeatureSkin.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Selectable.h"
#include "features/framework/host/support/SharedContentContainer.h"
#include "features/tollmere/models/TollmereContentContainer.h"
#include "features/tollmere/views/RegisterTollmereViews.h"
#include "features/tollmere/views/TollmereLoungeViews.h"
#include "features/tollmere/views/TollmerePopup.h"
#include "tests/features/tollmere/TollmereFixture.h"
#include "ui/popups/RegisterPopups.h"
#include "ui/popups/base/CloseButton.h"

#include <gmock/gmock.h>

// After the fixtures, whose names of the test library it would otherwise hide.
#include "tests/engine/content/MemorySource.h"

namespace zuviva {
namespace {

/// A host of the feature framework that shows overlays as plain nodes under the canvas, and hands out the
/// containers it was given, if any.
class OverlayHost final : public IPopupGameAdapter, public IContentContainerGameAdapter, public IGeneralGameAdapter {
public:
    // A handle to one shown overlay. The node's reference empties when the node is destroyed, so
    // closing twice, or closing after something else removed the node, does nothing.
    struct Overlay final : IQuorvalePopupRef {
        void Close() override {
            if (auto live = node.Lock())
                live->DestroyAndDetach();
        }
        void SetTitle(const std::string&) override {}
        void SetCloseButtonState(bool) override {}
        void AddContent(const std::string&) override {}
        engine::Ref<engine::Node> Content() const override { return node; }
        engine::Ref<engine::Node> GameObject() const override { return node; }
        engine::Ref<engine::Node> node;
    };

    // Shows and records nothing, so `shown` stands for overlays alone.
    std::shared_ptr<IQuorvalePopupRef> ShowPopup(const std::string&, bool, const engine::Rect&, const std::string&,
                                                 QuorvalePopupAddMode) override {
        return nullptr;
    }
    std::shared_ptr<IQuorvalePopupRef> ShowOverlay(const std::string&, bool, const std::string& content,
                                                   QuorvalePopupAddMode addMode) override {
        shown.push_back(content);
        modes.push_back(addMode);
        auto overlay = std::make_shared<Overlay>();
        // Needs `library` and `parent`, which the fixture's SetUp fills in before the controller
        // exists.
        overlay->node = library->Instantiate(content, parent);
        return overlay;
    }
    // Counts the opening and returns a progress callback that ignores its value; CloseLoading
    // keeps the matching count.
    std::function<void(float)> ShowLoading() override {
        ++loadingShown;
        return [](float) {};
    }
    void CloseLoading() override { ++loadingClosed; }
    void ShowMessagePopup(const std::string&) override {}

    // Answers within the call, with the first container that passes the test, and at most once per
    // request.
    void GetContentContainer(const ContainerTest& isWanted, ContainerCallback onFetched) override {
        for (const auto& container : containers)
            if (isWanted(*container)) {
                onFetched(container);
                return;
            }
        // A host that lacks the container never calls back: only the time-out ends the wait.
    }

    std::string GetLoginToken() override { return {}; }
    std::string GetCdnBasePath() override { return "http://cdn.test/"; }
    void Relogin() override {}
    void InitializePlayerAvatar(const engine::Ref<engine::Node>& avatar) override { avatars.push_back(avatar); }
    QuorvaleFeatureUserData GetUserData() override { return {}; }
    void HideLobby() override {}
    void ShowLobby() override {}
    void ReportEvent(const std::string&, const EventParameters&, std::optional<int>) override {}
    int GetAppStoreID() override { return 0; }

    // Borrowed from the fixture and null until SetUp; the host does not own it.
    engine::TemplateLibrary* library = nullptr;
    engine::Ref<engine::Node> parent;
    // Empty by default, which makes this a host without any container. A test fills it before it
    // opens something.
    std::vector<engine::Ref<QuorvaleContentContainerBase>> containers;
    std::vector<std::string> shown;
    std::vector<QuorvalePopupAddMode> modes;
    std::vector<engine::Ref<engine::Node>> avatars;
    int loadingShown = 0;
    int loadingClosed = 0;
};

/// The framework-hosted controller over that host: its feature popup, its info and the host's containers.
class QuorvaleTollmereControllerTest : public TollmereFixture {
protected:
    // The view and popup types are registered before any template is instantiated, because the XML
    // names component types as its elements. The container nodes are built next and kept aside;
    // the host does not offer them until a test puts them in its list.
    void SetUp() override {
        TollmereFixture::SetUp();
        RegisterTollmereViews();
        RegisterPopups();
        // The container attributes name the other templates here: `tollmerePopupBase` leads to
        // "test/popup" and `tollmereInfoBasePopup` to "test/info". These are the names the tests
        // later find in `shown`. The two containers carry different avatar templates, so it can be
        // seen which one was used.
        templates.AddSource(std::make_shared<engine::testing::MemorySource>(std::map<std::string, std::string>{
            {"test/popup.xml", R"(<Node name="Popup" anchor="stretch" size="0 0">
                                    <QuorvaleTollmerePopup/>
                                    <Node name="Lounge" anchor="stretch" size="0 0"><TollmereLounge/></Node>
                                  </Node>)"},
            {"test/info.xml", R"(<Node name="Info" size="400 300">
                                   <Use name="Close" template="ui/close_button"/>
                                 </Node>)"},
            {"test/avatar.xml", R"(<Node name="Avatar" size="96 96"/>)"},
            {"test/containers.xml", R"(<Node name="Containers">
                                         <TollmereContentContainer tollmerePopupBase="test/popup"
                                             tollmereInfoBasePopup="test/info" avatarView="test/avatar"/>
                                         <SharedContentContainer _goodViewPrefab="test/avatar"
                                             _avatarViewPrefab="features/framework/avatar_view"/>
                                       </Node>)"},
        }));
        overlays->library = &templates;
        overlays->parent = canvas;
        auto holder = templates.Instantiate("test/containers", canvas);
        tollmereContainer = holder->GetComponent<TollmereContentContainer>();
        sharedContainer = holder->GetComponent<SharedContentContainer>();

        // The same host object fills all three roles, so everything the controller asks for ends
        // up in one set of records.
        hosted = engine::Object::Create<QuorvaleTollmereController>(
            TollmereHostAdapters{.general = overlays, .popups = overlays, .contentContainers = overlays}, "http://ims",
            std::make_shared<RecordingComms>());
        // Points the controller at the fixture's templates, the library that also holds the
        // in-memory ones.
        hosted->library = [this]() -> engine::TemplateLibrary& { return templates; };
        // A skin with no assets in it: the tests need one to be set, not its content.
        hosted->SetSkin(std::make_shared<FeatureSkin>(
            FeatureSkin::Assets<std::shared_ptr<const engine::Sprite>>{},
            FeatureSkin::Assets<std::shared_ptr<const engine::AudioClip>>{}, FeatureSkin::Assets<std::string>{},
            nullptr, FeatureSkin::Assets<std::string>{}, FeatureSkin::Assets<std::shared_ptr<const engine::Sprite>>{}));
    }
    // The controller is destroyed and released first, because its library callback refers to this
    // fixture and its templates.
    void TearDown() override {
        hosted->Destroy();
        hosted.reset();
        TollmereFixture::TearDown();
    }

    void GiveContainers() { overlays->containers = {sharedContainer, tollmereContainer}; }

    std::shared_ptr<OverlayHost> overlays = std::make_shared<OverlayHost>();
    engine::Ref<QuorvaleContentContainerBase> sharedContainer;
    engine::Ref<QuorvaleContentContainerBase> tollmereContainer;
    std::shared_ptr<QuorvaleTollmereController> hosted;
};

TEST_F(QuorvaleTollmereControllerTest, WithoutTheHostsContainersNoPopupComesAndTheLoadingViewCloses) {
    // Only the shared container is offered, so the request for the other one is never answered.
    overlays->containers = {sharedContainer};
    auto opening = hosted->OpenPopup({}, QuorvalePopupAddMode::AddToQueueEnd, false);
    // 14 s stays below the 15 s limit; the 1.5 s that follow bring the total to 15.5 s and end the
    // wait.
    RunFor(14);
    EXPECT_FALSE(opening.IsDone()) << "the host may still answer within 15 s";
    RunFor(1.5);
    ASSERT_TRUE(opening.IsDone());
    EXPECT_THAT(errors,
                ::testing::Contains(::testing::HasSubstr("Unable to get TollmereContentContainer. Make sure your "
                                                         "IContentContainerGameAdapter implementation can "
                                                         "provide it.")));
    EXPECT_TRUE(overlays->shown.empty());
    // The two counts are compared with each other, not with a fixed number, so it does not matter
    // how often the loading view came up.
    EXPECT_EQ(overlays->loadingShown, overlays->loadingClosed);
    EXPECT_FALSE(hosted->IsContentContainersLoaded());
}

TEST_F(QuorvaleTollmereControllerTest, ThePopupBindsItsLoungeAndTheInfoGoesOnTopWithALateCloseButton) {
    GiveContainers();
    bool completed = false;
    // The returned task is dropped on purpose: the opening runs on without anyone awaiting it and
    // reports through the callback. That callback writes to a local, so it has to run while this
    // test is still going.
    std::ignore = hosted->OpenPopup([&completed] { completed = true; }, QuorvalePopupAddMode::AddToQueueEnd, true);
    RunFrames(2);
    ASSERT_TRUE(completed);
    EXPECT_THAT(overlays->shown, ::testing::ElementsAre("test/popup"));
    EXPECT_THAT(overlays->modes, ::testing::ElementsAre(QuorvalePopupAddMode::AddToQueueEnd));
    EXPECT_EQ(overlays->loadingShown, overlays->loadingClosed);
    auto popup = hosted->GetTollmereView().Lock();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(hosted->TollmerePopupReference());
    // The lounge sits on a child node of the popup, so the popup's component has to find it among
    // its descendants.
    auto lounge = popup->GetComponentInChildren<TollmereLounge>(true);
    ASSERT_TRUE(lounge);
    EXPECT_EQ(popup->GetComponent<QuorvaleTollmerePopup>()->lounge(), lounge) << "the lounge under the popup";
    EXPECT_TRUE(hosted->isInteractable());

    hosted->OpenInfo();
    RunFrames(2);
    EXPECT_EQ(overlays->shown.size(), 1u) << "the info joins the open popup, not the host's overlays";
    auto info = popup->FindDescendant("Info").Lock();
    ASSERT_TRUE(info);
    // The info gets a canvas of its own whose sorting order, 30000, overrides the inherited one,
    // which keeps it above the popup it was added to.
    ASSERT_TRUE(info->GetComponent<engine::ui::Canvas>());
    EXPECT_TRUE(info->GetComponent<engine::ui::Canvas>()->OverrideSorting());
    EXPECT_EQ(info->GetComponent<engine::ui::Canvas>()->SortingOrder(), 30000);
    auto close = info->GetComponentInChildren<CloseButton>(true)->Button();
    // Pressed only two frames after opening, while the button is still inactive. The second press
    // comes after a further 0.6 s and takes effect.
    close->Press();
    RunFrames(1);
    EXPECT_TRUE(popup->FindDescendant("Info")) << "a close button pressed at once does nothing";
    RunFor(0.6);
    close->Press();
    RunFrames(1);
    EXPECT_FALSE(popup->FindDescendant("Info"));

    // Leaving the feature must remove the popup and also empty both ways of reaching it.
    hosted->ExitFeature();
    RunFrames(1);
    EXPECT_FALSE(hosted->GetTollmereView());
    EXPECT_FALSE(hosted->TollmerePopupReference());
}

TEST_F(QuorvaleTollmereControllerTest, WithoutThePopupTheInfoIsAnOverlayThatItsCloseButtonCloses) {
    GiveContainers();
    // No popup is open this time, so the info goes through the host's overlays with the add mode
    // given here.
    std::ignore = hosted->OpenInfoPopup(QuorvalePopupAddMode::ShowImmediatelyOverCurrent);
    RunFrames(2);
    ASSERT_THAT(overlays->shown, ::testing::ElementsAre("test/info"));
    EXPECT_THAT(overlays->modes, ::testing::ElementsAre(QuorvalePopupAddMode::ShowImmediatelyOverCurrent));
    auto info = canvas->FindDescendant("Info");
    ASSERT_TRUE(info);
    // Two frames after opening the press already works, unlike for the info on top of the popup,
    // which holds its button back at first.
    info->GetComponentInChildren<CloseButton>(true)->Button()->Press();
    RunFrames(1);
    EXPECT_FALSE(canvas->FindDescendant("Info"));

    auto avatarParent = engine::Node::Create("AvatarParent", canvas);
    hosted->SetUserAvatar(avatarParent);
    ASSERT_EQ(overlays->avatars.size(), 1u);
    // The name tells the source: "test/avatar" from the feature's container has a root called
    // "Avatar", while the shared container names another avatar template.
    EXPECT_EQ(overlays->avatars.front()->Name(), "Avatar") << "the feature's own avatar template comes first";
}

TEST_F(QuorvaleTollmereControllerTest, AProgressOpensThePopupOnlyWhenAskedAndOnlyOnce) {
    GiveContainers();
    // A plan and a progress are there, but nobody asked for the popup, so the message alone must
    // show nothing.
    hosted->UpdatePlan(std::make_shared<TollmerePlanModel>());
    hosted->OnPlanProgressMessageReceived(std::make_shared<TollmereProgressModel>());
    RunFrames(2);
    EXPECT_TRUE(overlays->shown.empty());

    // From here a progress may open the popup. Frames run between the two messages, so the first
    // opening is complete when the second one arrives and must not add another entry.
    hosted->SetShouldOpenPopup(true);
    hosted->OnPlanProgressMessageReceived(std::make_shared<TollmereProgressModel>());
    RunFrames(2);
    hosted->OnPlanProgressMessageReceived(std::make_shared<TollmereProgressModel>());
    RunFrames(2);
    EXPECT_THAT(overlays->shown, ::testing::ElementsAre("test/popup"));
    EXPECT_THAT(overlays->modes, ::testing::ElementsAre(QuorvalePopupAddMode::AddToQueueEnd));
}

} // namespace
} // namespace zuviva
