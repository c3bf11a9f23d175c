/*
 * Instantiates the two sign-in button prefabs on a canvas, switches them through their modes and
 * checks which children are visible, what the caption says and whether taps are taken. The button
 * component drives child nodes that the tests look up by name, so renaming a node in a prefab
 * breaks these checks. One button object is used throughout each test, so every mode must also
 * undo what the previous one set.
 */
#include "services/social/AppleButton.h"
#include "services/social/FacebookButton.h"

#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "tests/zuviva/screen/hud/HudFixture.h"

namespace zuviva::testing {
namespace {

class SignInButtonsTest : public HudTest {
protected:
    // Two frames pass before the node is returned, so the checks see it after its first updates
    // and not as it was just created.
    engine::Ref<engine::Node> Make(std::string_view name) {
        auto node = library.Instantiate(name, canvas);
        RunFrames(2);
        return node;
    }
    // Looks at the whole chain of parents: a child whose own flag is on still counts as hidden
    // under an inactive node.
    static bool Shown(const engine::Ref<engine::Node>& root, std::string_view name) {
        return root->FindDescendant(name)->ActiveInHierarchy();
    }
    static float CaptionAlpha(const engine::Ref<engine::Node>& root, std::string_view caption) {
        return root->FindDescendant(caption)->GetComponent<engine::ui::Text>()->GetColor().a;
    }
};

TEST_F(SignInButtonsTest, TheSocialButtonShowsItsModes) {
    auto root = Make("services/social/facebook_button");
    auto button = root->GetComponent<FacebookButton>();
    ASSERT_TRUE(button->Button());
    EXPECT_FALSE(Shown(root, "Waiting")) << "the indicator waits for a sign-in";
    EXPECT_FALSE(Shown(root, "Gift"));

    struct Case {
        FacebookButton::ButtonMode mode;
        bool showGift;
        bool caption;
        const char* text;
        bool waiting;
        bool gift;
        bool interactable;
    };
    using enum FacebookButton::ButtonMode;
    // The gift needs both Connect and showGift: SignOut gets true here and still hides it, and the
    // last row gets Connect with false. Going from Waiting to Connect also proves that the caption
    // and the taps come back.
    const Case cases[] = {
        {Waiting, true, false, "connect", true, false, false},
        {Connect, true, true, "connect", false, true, true},
        {SignOut, true, true, "sign out", false, false, true},
        {Connect, false, true, "connect", false, false, true},
    };
    // Each mode starts from whatever the one before left.
    for (const auto& c : cases) {
        button->SetMode(c.mode, c.showGift);
        const auto label = root->FindDescendant("SocialCaption");
        EXPECT_EQ(label->ActiveSelf(), c.caption) << static_cast<int>(c.mode);
        // The text is compared for a visible caption alone, so the text in the Waiting row is not
        // checked.
        if (c.caption)
            EXPECT_EQ(label->GetComponent<engine::ui::Text>()->Value(), c.text);
        EXPECT_EQ(Shown(root, "Waiting"), c.waiting) << static_cast<int>(c.mode);
        EXPECT_EQ(Shown(root, "Gift"), c.gift) << static_cast<int>(c.mode);
        EXPECT_EQ(button->Interactable(), c.interactable) << static_cast<int>(c.mode);
    }

    // The flag has to reach the inner button as well, since the caption's alpha by itself would
    // not stop taps.
    button->SetInteractable(false);
    EXPECT_FALSE(button->Button()->Interactable());
    EXPECT_FLOAT_EQ(CaptionAlpha(root, "SocialCaption"), 0.5f) << "a button that takes no taps dims its caption";
    button->SetInteractable(true);
    EXPECT_FLOAT_EQ(CaptionAlpha(root, "SocialCaption"), 1.0f);
}

TEST_F(SignInButtonsTest, TheAppleButtonHidesOnceConnectedAndWaitsBesideItsCaption) {
    auto root = Make("services/social/apple_button");
    auto button = root->GetComponent<AppleButton>();
    EXPECT_FALSE(Shown(root, "Waiting"));

    button->SetMode(AppleButton::ButtonMode::Waiting);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_TRUE(Shown(root, "Waiting"));
    EXPECT_TRUE(Shown(root, "AppleCaption")) << "the caption stays while it waits";
    EXPECT_FALSE(button->Interactable());
    EXPECT_FLOAT_EQ(CaptionAlpha(root, "AppleCaption"), 0.5f);

    // This mode switches off the root node itself, not just its children. The component can still
    // be called, and the next SetMode has to turn the root on again.
    button->SetMode(AppleButton::ButtonMode::Connected);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(button->Interactable());

    button->SetMode(AppleButton::ButtonMode::Connect);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_FALSE(Shown(root, "Waiting"));
    EXPECT_TRUE(button->Interactable());
    EXPECT_FLOAT_EQ(CaptionAlpha(root, "AppleCaption"), 1.0f);
}

} // namespace
} // namespace zuviva::testing
