/*
 * Checks that a skin, a map from sprite names to sprites, reaches the images, markers,
 * multi-images, animations and buttons below a node. Each test builds panels with known sprite
 * names, binds component fields from strings through the registry, and calls PopulateDynamicImages
 * once the tree is complete. It then runs frames or pointer events and reads the sprite name on
 * the Image, because animations and buttons go on changing that name after the skin is applied.
 */
#include "ui/assets/images/DynamicImage.h"

#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/UiComponents.h"
#include "ui/assets/images/MultiImage.h"
#include "ui/widgets/FrameAnimations.h"

namespace zuviva {
namespace {

using SkinTest = engine::testing::UiTest;

// Only the key and the size are filled in, which is enough here because the checks compare sprite
// names and draw nothing they look at.
engine::Sprite Named(std::string key, glm::vec2 size = {10, 10}) {
    engine::Sprite sprite;
    sprite.key = std::move(key);
    sprite.size = size;
    return sprite;
}

TEST_F(SkinTest, ReskinsImagesMarkersMultiImagesAndAnimationsHiddenOnesToo) {
    const Skin skin{{"coin", Named("coin")},
                    {"coin_big", Named("coin_big", {64, 32})},
                    {"spin_01", Named("spin_01")},
                    {"spin_02", Named("spin_02")},
                    {"spin_03", Named("spin_03")}};
    auto root = engine::Node::Create("View", canvas);
    auto plain = Panel("Plain", root, {0, 0}, {10, 10});
    plain->GetComponent<engine::ui::Image>()->SetSprite(std::string("coin"));
    auto hidden = Panel("Hidden", root, {0, 0}, {10, 10});
    hidden->GetComponent<engine::ui::Image>()->SetSprite(std::string("coin"));
    hidden->SetActive(false);
    auto marked = Panel("Marked", root, {0, 0}, {10, 10});
    marked->GetComponent<engine::ui::Image>()->SetSprite(std::string("coin"));
    marked->SetActive(false);
    marked->AddComponent<DynamicImage>();
    // Registration has to come before the Find calls, whose results are used without a null check.
    RegisterUiComponents();
    const auto* description = engine::ComponentRegistry::Find(typeid(DynamicImage));
    struct NoContext : engine::BindContext {
        std::shared_ptr<engine::Node> FindNode(std::string_view) override { return {}; }
        engine::Action FindAction(std::string_view) override { return {}; }
        bool HasAsset(std::string_view, std::string_view) override { return true; }
    } context;
    // The image says coin and the marker says coin_big. The skin holds both, so the name shown
    // afterwards tells which of the two was followed.
    description->FindField("spriteNameInAtlas")
        ->bind(*marked->GetComponent<DynamicImage>().Lock(), "coin_big", context);
    // The skin has no entry for kit/star, so this image has to come through unchanged.
    auto keep = Panel("Keep", root, {0, 0}, {10, 10});
    keep->GetComponent<engine::ui::Image>()->SetSprite(std::string("kit/star"));

    auto multi = Panel("Multi", root, {0, 0}, {10, 10})->AddComponent<MultiImage>();
    // One of the two values is in the skin and the other is not. The map is held here as well as
    // by the image, so a change made in place would show through this pointer.
    auto shared = std::make_shared<SpriteMap>(SpriteMap({{"rich", "coin"}, {"poor", "kit/gem"}}));
    multi->SetSprites(shared);
    auto animated = Panel("Spinner", root, {0, 0}, {10, 10});
    auto animation = animated->AddComponent<DynamicAnimation>();
    description = engine::ComponentRegistry::Find(typeid(DynamicAnimation));
    // Three skin keys begin with spin, and these become the animation's frames in the order 01,
    // 02, 03.
    description->FindField("key")->bind(*animation.Lock(), "spin", context);

    ImageUtils::PopulateDynamicImages(*root.Lock(), &skin);
    EXPECT_EQ(plain->GetComponent<engine::ui::Image>()->SpriteName(), "coin");
    // The image was already called coin before the skin came, so its name alone proves little;
    // having a sprite shows that the skin's own was handed over.
    EXPECT_TRUE(plain->GetComponent<engine::ui::Image>()->CurrentSprite());
    EXPECT_EQ(hidden->GetComponent<engine::ui::Image>()->SpriteName(), "coin") << "hidden images are re-skinned too";
    EXPECT_EQ(marked->GetComponent<engine::ui::Image>()->SpriteName(), "coin_big") << "the marker's name wins";
    EXPECT_EQ(keep->GetComponent<engine::ui::Image>()->SpriteName(), "kit/star");
    multi->SetSprite("rich");
    EXPECT_EQ(multi->GetNode()->GetComponent<engine::ui::Image>()->SpriteName(), "coin");
    EXPECT_EQ(shared->GetSprite("rich"), "coin") << "the shared map stays as it was";

    // A name from outside the animation is put on the image first, so that spin_01 below can only
    // come from the animation running.
    animated->GetComponent<engine::ui::Image>()->SetSprite(std::string("kit/star"));
    Frame();
    Frame();
    EXPECT_EQ(animated->GetComponent<engine::ui::Image>()->SpriteName(), "spin_01");
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_EQ(animated->GetComponent<engine::ui::Image>()->SpriteName(), "spin_02") << "a frame every 0.05 s";
    // Three sprites of 0.05 s make a round of 0.15 s. Eleven frames have run by the next check; at
    // a sixtieth of a second each that is about 0.18 s, which is past one round and still within
    // the first sprite of the second.
    for (int frame = 0; frame < 6; ++frame)
        Frame();
    EXPECT_EQ(animated->GetComponent<engine::ui::Image>()->SpriteName(), "spin_01") << "and round again";

    const Skin oneFrame{{"spin_01", Named("spin_01")}};
    auto other = Panel("Other", root, {0, 0}, {10, 10})->AddComponent<DynamicAnimation>();
    other->SetImages({Named("a"), Named("b")});
    // The description was switched to DynamicAnimation further up, so this binds the animation's
    // key and not the marker's field.
    description->FindField("key")->bind(*other.Lock(), "spin", context);
    ImageUtils::PopulateDynamicImages(*root.Lock(), &oneFrame);
    Frame();
    EXPECT_EQ(other->GetNode()->GetComponent<engine::ui::Image>()->SpriteName(), "a") << "one match keeps the frames";
}

TEST_F(SkinTest, AButtonThatSwapsSpritesKeepsItsSkinInEveryState) {
    RegisterUiComponents();
    struct NoContext : engine::BindContext {
        std::shared_ptr<engine::Node> FindNode(std::string_view) override { return {}; }
        engine::Action FindAction(std::string_view) override { return {}; }
        bool HasAsset(std::string_view, std::string_view) override { return true; }
    } context;
    auto node = Panel("Buy", canvas, {0, 0}, {100, 100});
    node->GetComponent<engine::ui::Image>()->SetSprite(std::string("kit/button/green"));
    auto button = node->AddComponent<engine::ui::Button>();
    const auto* buttonFields = engine::ComponentRegistry::Find(typeid(engine::ui::Button));
    // The button has to be told to swap sprites; its pressed sprite is given by its atlas name,
    // which the skin then has to translate.
    buttonFields->FindField("transition")->bind(*button.Lock(), "sprites", context);
    buttonFields->FindField("pressedSprite")->bind(*button.Lock(), "kit/button/green_pressed", context);
    auto marker = node->AddComponent<DynamicImage>();
    engine::ComponentRegistry::Find(typeid(DynamicImage))
        ->FindField("spriteName_buttonDisabled")
        ->bind(*marker.Lock(), "locked", context);
    // A frame passes under the old sprites first, so the skin has to take over from a button
    // already in use.
    Frame();

    // The sprites' own keys differ from the names they are filed under, so a name such as face can
    // only be shown if it came out of the skin.
    const Skin skin{{"kit/button/green", Named("face")},
                    {"kit/button/green_pressed", Named("face_pressed")},
                    {"locked", Named("face_locked")}};
    ImageUtils::PopulateDynamicImages(*node.Lock(), &skin);
    const auto shown = [&node] { return node->GetComponent<engine::ui::Image>()->SpriteName(); };
    Frame();
    EXPECT_EQ(shown(), "face");
    Pointer(engine::PointerPhase::Move, {640, 360});
    Pointer(engine::PointerPhase::Down, {640, 360});
    Frame();
    EXPECT_EQ(shown(), "face_pressed");
    // Letting go makes the button return to its normal sprite. Had the skin changed the image
    // alone, kit/button/green would come back here.
    Pointer(engine::PointerPhase::Up, {640, 360});
    Frame();
    EXPECT_EQ(shown(), "face") << "released, it shows the skin's face, not the atlas's";
    button->SetInteractable(false);
    Frame();
    EXPECT_EQ(shown(), "face_locked") << "the marker names the disabled state's sprite";
}

} // namespace
} // namespace zuviva
