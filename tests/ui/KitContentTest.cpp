/*
 * Checks the built kit content against the code that uses it. The fixture loads the atlas and a
 * template library from the content folder, and the tests instantiate templates under the UI
 * fixture's canvas, drive their components and read the resulting nodes. Sprite names are checked
 * against the same atlas that the UI draws from.
 */
#include "engine/content/TemplateLibrary.h"
#include "engine/render/Atlas.h"
#include "engine/storage/ContentFolder.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/UiComponents.h"
#include "ui/text/TextField.h"
#include "ui/widgets/SimpleNotificationView.h"

namespace zuviva {
namespace {

/// The kit's templates, loaded strictly from the built content with the app's components.
class KitContentTest : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The components are registered before a template is instantiated, since the templates
        // name them.
        RegisterUiComponents();
        engine::ContentFolder folder;
        atlas = std::make_shared<engine::Atlas>(engine::Atlas::Load(folder.Path()));
        Ui().SetAtlas(atlas);
        templates.AddSource(std::make_shared<engine::FolderSource>(folder.Path()));
        // The check reads the fixture's atlas through `this`, so the atlas has to be loaded before
        // templates are.
        templates.SetAssetCheck("sprite", [this](std::string_view key) { return atlas->Has(key); });
        // Style names are accepted unchecked; this fixture has no list to hold them against.
        templates.SetAssetCheck("style", [](std::string_view) { return true; });
    }

    std::shared_ptr<engine::Atlas> atlas;
    engine::TemplateLibrary templates;
};

TEST_F(KitContentTest, TheBadgeAndTheSpinnerLoadAndWork) {
    auto badge = templates.Instantiate("ui/badge", canvas);
    ASSERT_TRUE(badge);
    auto view = badge->GetComponent<SimpleNotificationView>();
    ASSERT_TRUE(view);
    view->SetText(3);
    EXPECT_EQ(badge->FindDescendant("Count")->GetComponent<engine::ui::Text>()->Value(), "3");
    EXPECT_EQ(badge->FindDescendant("Background")->GetComponent<engine::ui::Image>()->SpriteName(), "kit/badge");
    // Zero does not show as "0": it switches off the badge's own node.
    view->SetText(0);
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_TRUE(atlas->Has(SimpleNotificationView::SpriteFor(NotificationColor::Blue)));

    auto spinner = templates.Instantiate("ui/spinner", canvas);
    ASSERT_TRUE(spinner);
    auto wheel = spinner->FindDescendant("Wheel");
    Frame();
    Frame();
    // Two frames bring the wheel to -45 degrees. The angle is compared as a negative number, so a
    // reading of 315 would fail.
    EXPECT_NEAR(wheel->LocalEulerAngles().z, -45, 0.01);
}

TEST_F(KitContentTest, AmountsShowTheCoinBeforeThem) {
    // Both marks with index 1 become the coin's name and the text around them stays. Index 7 has
    // no sprite, so its mark is left as written.
    EXPECT_EQ(TextField::ExpandInlineSprites("<sprite=1>1,000 and <sprite=1>5"),
              "<sprite name=\"kit/coin\">1,000 and <sprite name=\"kit/coin\">5");
    EXPECT_EQ(TextField::ExpandInlineSprites("<sprite=7>"), "<sprite=7>");
    EXPECT_TRUE(atlas->Has("kit/coin"));
}

} // namespace
} // namespace zuviva
