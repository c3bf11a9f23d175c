/*
 * Checks which handler the back key reaches as handlers come and go, and when it reaches none.
 * Each handler adds its own letter to a shared list, so the list shows who was called and in what
 * order. The popup fixture supplies the app, the key presses and the popup manager, since an open
 * popup can block the key.
 */
#include "core/app/shell/AndroidBackButtonController.h"

#include "tests/ui/popups/PopupFixture.h"

#include <vector>

namespace zuviva {
namespace {

/// The controller with its listener on a headless app, beside a popup queue, pressed through the app's input.
class AndroidBackButtonControllerTest : public testing::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        root = engine::Node::Create("Controllers");
        controller = engine::Object::Create<AndroidBackButtonController>();
        // The controller asks for the active flag through this callback, so a test can change the
        // flag between two presses.
        controller->Initialize(root, [this] { return active; });
    }
    // The controller goes before the base fixture takes its app down. A test may already have
    // disposed it, so Dispose has to bear a second call.
    void TearDown() override {
        controller->Dispose();
        controller->DestroyImmediately();
        PopupTest::TearDown();
    }

    AndroidBackButtonController::HandlerId Handler(char name) {
        return controller->Subscribe([this, name] { heard.push_back(name); });
    }
    engine::Ref<engine::Node> Listener() const { return root->Find("AndroidBackButtonListener"); }

    engine::Ref<engine::Node> root;
    std::shared_ptr<AndroidBackButtonController> controller;
    std::vector<char> heard;
    bool active = true;
};

TEST_F(AndroidBackButtonControllerTest, TheKeyGoesToTheNewestHandlerOnlyAndFallsBackAsHandlersLeave) {
    const auto lobby = Handler('L');
    const auto popup = Handler('P');
    journey->Back();
    EXPECT_EQ(heard, std::vector<char>{'P'}) << "only the newest hears it, and it stays registered";
    journey->Back();
    EXPECT_EQ(heard, (std::vector<char>{'P', 'P'}));

    // The first id was never handed out and the popup's own is given back twice; neither may
    // remove the lobby's handler.
    controller->Unsubscribe(popup + 100);
    controller->Unsubscribe(popup);
    controller->Unsubscribe(popup);
    heard.clear();
    journey->Back();
    EXPECT_EQ(heard, std::vector<char>{'L'}) << "an unknown or spent id changes nothing";

    // A handler that registers another while it runs hands the key on from the next press.
    controller->Unsubscribe(lobby);
    // Were B called within the same press that registers it, the two presses would give A, B, B.
    controller->Subscribe([this] {
        heard.push_back('A');
        Handler('B');
    });
    heard.clear();
    journey->Back();
    journey->Back();
    EXPECT_EQ(heard, (std::vector<char>{'A', 'B'}));
}

TEST_F(AndroidBackButtonControllerTest, TheKeyIsIgnoredWhileTheConnectionLostPopupIsUpOrTheAppIsNotInFront) {
    Handler('L');
    manager->DisplayPopup(PopupType::Disconnect, PopupDisplayMode::ShowAndKeep);
    Settle();
    ASSERT_TRUE(manager->TryGetActivePopup(PopupType::Disconnect));
    journey->Back();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(manager->TryGetActivePopup(PopupType::Disconnect)) << "nor does the key close it";

    // With the popup closed, the inactive app is the one reason left for the next press to be
    // ignored.
    std::ignore = manager->CloseDisconnectPopupAsync();
    Settle();
    active = false;
    journey->Back();
    EXPECT_TRUE(heard.empty());
    active = true;
    journey->Back();
    EXPECT_EQ(heard, std::vector<char>{'L'});
}

TEST_F(AndroidBackButtonControllerTest, TheListenerSleepsWithNoHandlerAndIsGoneAfterDisposal) {
    ASSERT_TRUE(Listener());
    const auto only = Handler('L');
    EXPECT_TRUE(Listener()->GetComponent<AndroidBackButtonListener>()->Enabled());
    controller->Unsubscribe(only);
    EXPECT_FALSE(Listener()->GetComponent<AndroidBackButtonListener>()->Enabled());
    journey->Back();
    EXPECT_TRUE(heard.empty()) << "with nobody registered the key does nothing";
    Handler('L');
    EXPECT_TRUE(Listener()->GetComponent<AndroidBackButtonListener>()->Enabled());

    controller->Dispose();
    // A frame has to pass before the listener's node is gone from the root.
    journey->RunFrames(1);
    EXPECT_FALSE(Listener());
    // Id 0 means that nothing was registered.
    EXPECT_EQ(Handler('M'), 0u) << "a disposed controller takes no handler";
    journey->Back();
    EXPECT_TRUE(heard.empty());
}

} // namespace
} // namespace zuviva
