/*
 * Checks how a TextField drives the Text on its node: captions by key, a size that shrinks to fit,
 * and the direction and font of the current language. The text model and the font overrides are
 * static state of TextField, so they have to be put in place before a field uses them and taken
 * away after the test. Once the model's language has changed, a test calls UpdateLocale or
 * switches the node off and on to make the field take it up. The later tests cover containers that
 * mirror their children and the helpers that detect right-to-left letters and reverse lines.
 */
#include "ui/text/TextField.h"

#include "core/config/InitParams.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/UiComponents.h"
#include "ui/text/FontOverride.h"
#include "ui/text/LangTools.h"
#include "ui/text/RTLTextField.h"
#include "ui/text/TextFieldContainer.h"

namespace zuviva {
namespace {

/// Sets a field of a component as a template would.
template <typename T>
void Bind(const engine::Ref<T>& component, std::string_view field, std::string_view value) {
    // The fields bound in these tests are plain values, so this context finds no node and no
    // action and accepts each asset name.
    struct NoContext : engine::BindContext {
        std::shared_ptr<engine::Node> FindNode(std::string_view) override { return {}; }
        engine::Action FindAction(std::string_view) override { return {}; }
        bool HasAsset(std::string_view, std::string_view) override { return true; }
    } context;
    // The lookup goes by the ref's static type and its results are dereferenced directly, so the
    // type must be registered and must have the field. Tests that bind call RegisterUiComponents
    // first.
    engine::ComponentRegistry::Find(typeid(T))->FindField(field)->bind(*component.Lock(), value, context);
}

class TextFieldTest : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        model = std::make_shared<TextModel>(
            LocalDataModel(store),
            R"(<map><key label="win" text="Win {-} of {-}"/><key label="two" text="First\nSecond"/></map>)");
        ASSERT_TRUE(model->Load());
        TextField::UseTextModel(model);
    }
    void TearDown() override {
        // The pointer is static and would otherwise carry this test's model into the next test.
        TextField::UseTextModel(nullptr);
        UiTest::TearDown();
    }

    // Declared before the model, which is built from it: members are destroyed in reverse order,
    // so the store goes last.
    engine::StoredSettings store;
    std::shared_ptr<TextModel> model;
};

TEST_F(TextFieldTest, WritesTextsByKeyWithTheirTokens) {
    auto node = Box("Label", canvas, {0, 0}, {300, 60});
    node->AddComponent<engine::ui::Text>();
    auto field = node->AddComponent<TextField>();
    // The tokens are filled from left to right: 2 takes the first {-} and 5 the second.
    field->SetTextMapping("win", 2, 5);
    EXPECT_EQ(field->GetText(), "Win 2 of 5");
    field->SetTextMapping("two");
    // The map is a raw string, so its \n is a backslash and an n. The caption read here has a real
    // line break, so the two characters were converted on the way.
    EXPECT_EQ(field->GetText(), "First\nSecond") << "English lines keep their order";
    field->SetTextMapping("missing");
    // An unknown key clears the caption; the one written just before does not stay.
    EXPECT_EQ(field->GetText(), "");

    // A field can be added to a node without a text; it is the first write that throws.
    auto bare = Box("Bare", canvas, {0, 0}, {10, 10})->AddComponent<TextField>();
    EXPECT_THROW(bare->SetText("x"), std::logic_error) << "a field needs a text to drive";
}

TEST_F(TextFieldTest, AutoSizingShrinksFromTheFieldsOwnSizeBelowTheTemplatesLeastSize) {
    RegisterUiComponents();
    struct Case {
        float size;
        std::optional<std::string> templateMinSize;
        float smallest;
    };
    // The least size is 12, the template's when that is smaller, and ten under the field's own for a small field.
    const Case cases[] = {{36, "20", 12}, {24, "16", 12}, {36, "10", 10}, {20, std::nullopt, 10}, {8, "20", 1}};
    // In the first two cases 12 is the smallest candidate. In the third the template's 10 is
    // smaller, in the fourth 20 - 10 gives 10, and in the last 8 - 10 would be -2, so the size
    // stops at 1.
    for (const auto& c : cases) {
        auto node = Box("Label", canvas, {0, 0}, {300, 60});
        auto text = node->AddComponent<engine::ui::Text>();
        text->SetFontSize(c.size);
        // Bound before the field is added, so the field finds the template's value in place.
        if (c.templateMinSize)
            Bind(text, "minSize", *c.templateMinSize);
        auto field = node->AddComponent<TextField>();
        field->SetText("A caption that a translation made longer");
        const auto style = text->EffectiveStyle();
        EXPECT_TRUE(style.autoSize) << c.size;
        EXPECT_EQ(style.maxSize, c.size) << "a text never grows past its own size";
        EXPECT_EQ(style.minSize, c.smallest) << c.size;
        node->Destroy();
    }

    auto node = Box("Fixed", canvas, {0, 0}, {300, 60});
    auto text = node->AddComponent<engine::ui::Text>();
    // While the node is inactive the field does not start its work, so enableAutoSize is already
    // set when it is first enabled, as it would be from a template.
    node->SetActive(false);
    auto field = node->AddComponent<TextField>();
    Bind(field, "enableAutoSize", "false");
    node->SetActive(true);
    field->SetText("Stays at its size");
    EXPECT_FALSE(text->EffectiveStyle().autoSize);
}

TEST_F(TextFieldTest, TurnsRightToLeftForHebrewAndBackMirroringItsAlignment) {
    using H = engine::HorizontalAlign;
    using V = engine::VerticalAlign;
    struct Case {
        TextField::Alignment ltr, rtl;
    };
    const Case cases[] = {
        {{H::Left, V::Top}, {H::Right, V::Top}},
        {{H::Center, V::Top}, {H::Center, V::Top}},
        {{H::Left, V::Middle}, {H::Right, V::Midline}},
        {{H::Center, V::Middle}, {H::Center, V::Midline}},
    };
    for (const auto& c : cases) {
        // Reflecting swaps Left and Right and keeps Center; the correction then turns Middle into
        // Midline for right-to-left text, and back for left-to-right. Left and Middle thus become
        // Right and Midline, and the second check goes the other way.
        EXPECT_EQ(TextField::CorrectVerticalAlignment(TextField::ReflectAlignment(c.ltr), LangDir::RTL), c.rtl);
        EXPECT_EQ(TextField::CorrectVerticalAlignment(TextField::ReflectAlignment(c.rtl), LangDir::LTR), c.ltr);
    }

    auto node = Box("Label", canvas, {0, 0}, {300, 60});
    auto text = node->AddComponent<engine::ui::Text>();
    text->SetAlignment(H::Left, V::Middle);
    auto field = node->AddComponent<TextField>();
    field->SetText("שלום");
    // The Hebrew letters alone do not turn a localised field: its direction follows the model's
    // language.
    EXPECT_FALSE(field->IsRTL()) << "English is current";

    model->SetLang(&BgLang::Hebrew);
    field->UpdateLocale();
    ASSERT_TRUE(field->IsRTL());
    // The right-to-left side is a second component on the same node. It stays there after the
    // switch back to English and is just disabled.
    auto rtl = node->GetComponent<RTLTextField>();
    ASSERT_TRUE(rtl);
    EXPECT_EQ(field->GetText(), "שלום") << "the engine orders right-to-left text itself, so it goes in unchanged";
    EXPECT_EQ(text->EffectiveStyle().direction, engine::TextDirection::RightToLeft);
    const int updates = rtl->UpdateCount();
    field->SetText("שלום");
    EXPECT_EQ(rtl->UpdateCount(), updates) << "the same text is not written twice";
    field->SetTextMapping("two");
    EXPECT_EQ(field->GetText(), "First\nSecond") << "lines are not reordered: the engine lays Hebrew out";

    model->SetLang(&BgLang::English);
    field->UpdateLocale();
    EXPECT_FALSE(field->IsRTL());
    EXPECT_FALSE(rtl->Enabled());
    EXPECT_EQ(text->EffectiveStyle().direction, engine::TextDirection::LeftToRight);
}

TEST_F(TextFieldTest, ANonLocalisedFieldNeverSwitchesAndNamesPickTheirOwnDirection) {
    model->SetLang(&BgLang::Hebrew);
    auto node = Box("Name", canvas, {0, 0}, {300, 60});
    auto text = node->AddComponent<engine::ui::Text>();
    // Inactive while it is bound, so that nonLocalized is set before the field is enabled under
    // Hebrew.
    node->SetActive(false);
    auto field = node->AddComponent<TextField>();
    RegisterUiComponents();
    Bind(field, "nonLocalized", "true");
    node->SetActive(true);
    EXPECT_FALSE(field->IsRTL());

    // SetName goes by the letters and not by the language: one Hebrew word is enough to turn the
    // text. The second name turns it back, so a reused label does not keep the direction of the
    // name before.
    field->SetName("Dana דנה");
    EXPECT_EQ(text->EffectiveStyle().direction, engine::TextDirection::RightToLeft);
    field->SetName("Dana");
    EXPECT_EQ(text->EffectiveStyle().direction, engine::TextDirection::LeftToRight);
}

TEST_F(TextFieldTest, TheLanguagesFontReplacesTheFieldsOwnAndGoesBackWithoutIt) {
    auto overrides = std::make_shared<GlobalFontOverrides>();
    // Under Hebrew, a field whose own font is "main" gets "regular" instead.
    overrides->overrides.push_back({SystemLanguage::Hebrew, "main", "regular"});
    TextField::UseFontOverrides(overrides);
    model->SetLang(&BgLang::Hebrew);
    auto node = Box("Label", canvas, {0, 0}, {300, 60});
    auto text = node->AddComponent<engine::ui::Text>();
    node->AddComponent<TextField>();
    EXPECT_EQ(text->EffectiveStyle().font, "regular");
    // Enabling applies the font again while the text already carries the replacement. If the field
    // took "regular" for its own font here, the way back to "main" below would be lost.
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_EQ(text->EffectiveStyle().font, "regular") << "enabling again keeps the replacement";
    model->SetLang(&BgLang::English);
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_EQ(text->EffectiveStyle().font, "main") << "a language without a replacement restores the field's font";
    // TearDown resets the text model but not the overrides, so this test has to remove them
    // itself, or they would reach later tests.
    TextField::UseFontOverrides(nullptr);
}

TEST_F(TextFieldTest, TheTextTableAndTheLanguageCanNameAFieldsFont) {
    model = std::make_shared<TextModel>(LocalDataModel(store),
                                        R"(<map><key label="title" text="Win" font="Gotham Bold"/></map>)");
    ASSERT_TRUE(model->Load());
    // The field still uses the fixture's model until the new one is handed over.
    TextField::UseTextModel(model);
    RegisterUiComponents();

    auto node = Box("Title", canvas, {0, 0}, {300, 60});
    auto text = node->AddComponent<engine::ui::Text>();
    auto field = node->AddComponent<TextField>();
    field->SetTextMapping("title");
    EXPECT_EQ(text->EffectiveStyle().font, "main") << "only when content asks for it";
    Bind(field, "useTextMapLanguageFontInfo", "true");
    // The same key is written again, because the flag takes effect with a write. The caption does
    // not change, but the font must.
    field->SetTextMapping("title");
    // The table uses the font's own name, "Gotham Bold", which FontAssetManager::ResolveFont
    // refuses, so this name is translated to the asset's on the way.
    EXPECT_EQ(text->EffectiveStyle().font, BgFont::Gotham_Bold.path) << "the named font resolves to its asset";

    auto other = Box("Other", canvas, {0, 0}, {300, 60});
    auto otherText = other->AddComponent<engine::ui::Text>();
    other->SetActive(false);
    auto fontOverride = other->AddComponent<FontOverride>();
    Bind(fontOverride, "overrideSchemes", "Hebrew=regular; Arabic=bold");
    model->SetLang(&BgLang::Hebrew);
    other->SetActive(true);
    EXPECT_EQ(otherText->EffectiveStyle().font, "regular");
    model->SetLang(&BgLang::English);
    other->SetActive(false);
    other->SetActive(true);
    EXPECT_EQ(otherText->EffectiveStyle().font, "main") << "a language it does not list gets the text's own font";
    // "Klingon" is no known language, so its entry is dropped and the Greek one remains.
    EXPECT_EQ(FontOverride::ParseSchemes("Klingon=bold; Greek=regular").size(), 1u);
}

TEST_F(TextFieldTest, AContainerMirrorsItsRowOncePerChangeOfDirection) {
    auto row = Box("Row", canvas, {0, 0}, {400, 60});
    // A layout group places the children by their order, so mirroring this row means reversing
    // that order. The panel below has no group, so there the anchors and positions are mirrored.
    row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    for (auto name : {"Coin", "Amount", "Plus"})
        Box(name, row, {0, 0}, {40, 40});
    auto container = row->AddComponent<TextFieldContainer>();
    container->Layout(LangDir::RTL);
    EXPECT_EQ(row->Child(0)->Name(), "Plus");
    EXPECT_EQ(row->Child(2)->Name(), "Coin");
    // Reversing twice gives the first order back, so a repeated call has to be recognised, or it
    // would undo the mirroring.
    container->Layout(LangDir::RTL);
    EXPECT_EQ(row->Child(0)->Name(), "Plus") << "the same direction changes nothing";
    container->Layout(LangDir::LTR);
    EXPECT_EQ(row->Child(0)->Name(), "Coin");

    auto panel = Box("Panel", canvas, {0, 0}, {400, 60});
    auto icon = Box("Icon", panel, {-150, 0}, {40, 40});
    auto rect = icon->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0.5f}, {0.2f, 0.5f});
    auto plain = panel->AddComponent<TextFieldContainer>();
    plain->Layout(LangDir::RTL);
    // The x anchors are mirrored and trade places, since the smaller must stay the minimum: 1 -
    // 0.2 is 0.8 and 1 - 0 is 1. The y anchors stay, and the x position changes its sign.
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.8f, 0.5f));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(1, 0.5f));
    EXPECT_EQ(rect->AnchoredPosition().x, 150);
    plain->Layout(LangDir::LTR);
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0, 0.5f)) << "two changes restore the layout";
    EXPECT_EQ(rect->AnchoredPosition().x, -150);
}

TEST(LangTools, FindsRightToLeftLettersAndReversesLines) {
    EXPECT_FALSE(LangTools::IsRTLString(""));
    EXPECT_FALSE(LangTools::IsRTLString("Dana 42"));
    // One right-to-left letter anywhere in the text is enough; Latin letters, digits and spaces do
    // not count.
    EXPECT_TRUE(LangTools::IsRTLString("Dana ד"));
    EXPECT_TRUE(LangTools::IsRTLString("مرحبا"));

    EXPECT_EQ(LangTools::ReverseLines("a\nb\nc"), "c\nb\na");
    // Spaces next to a line break are dropped along with the reversal.
    EXPECT_EQ(LangTools::ReverseLines("a \n b"), "b\na");
    // A break at the end leaves an empty last line, which moves to the front. An empty line in the
    // middle, as below, stays in the middle.
    EXPECT_EQ(LangTools::ReverseLines("a\n"), "\na");
    EXPECT_EQ(LangTools::ReverseLines("a\n\nb"), "b\n\na");
}

} // namespace
} // namespace zuviva
