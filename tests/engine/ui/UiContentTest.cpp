/*
 * Builds views from XML held in the tests and drives them with taps and typed text, to prove that
 * attributes, "#name" references and onClick reach live components. Build instantiates the
 * template under the fixture's canvas and runs a frame, so that rectangles are laid out before a
 * tap is aimed. SetUp must come first, as it registers the Counter tag and adds the style a
 * template names.
 */
#include "engine/content/TemplateLibrary.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

/// A source of one template, written in the test.
class OneFile final : public ContentSource {
public:
    OneFile(std::string name, std::string text) : _name(std::move(name)), _text(std::move(text)) {}
    std::optional<std::string> Read(std::string_view path) const override {
        return path == _name ? std::optional(_text) : std::nullopt;
    }
    std::vector<std::string> List() const override { return {_name}; }
    std::string Label() const override { return "test"; }

private:
    std::string _name;
    std::string _text;
};

/// A view with one action, as screens have.
class Counter : public Component {
public:
    static void Describe(ComponentDescription<Counter>& description) {
        description.Action("Count", &Counter::Count).Field("_label", &Counter::_label);
    }
    // Dereferences _label, so a template with this component has to point it at a node holding a
    // Text.
    void Count() {
        ++count;
        _label->SetText(std::to_string(count));
    }
    int count = 0;

private:
    Ref<ui::Text> _label;
};

class UiContentTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterComponent<Counter>("Counter");
        Ui().Styles().Add("amount", {.size = 32});
    }

    Ref<Node> Build(std::string xml) {
        TemplateLibrary library;
        library.AddSource(std::make_shared<OneFile>("test/view.xml", std::move(xml)));
        // The fixture has no atlas, so one sprite key is accepted by hand, while style names are
        // looked up in the live styles.
        library.SetAssetCheck("sprite", [](std::string_view key) { return key == "kit/panel"; });
        library.SetAssetCheck("style", [](std::string_view name) { return Ui().Styles().Has(name); });
        auto view = library.Instantiate("test/view", canvas);
        Frame();
        return view;
    }
};

TEST_F(UiContentTest, TemplatesSetTheComponentsFieldsAndWireButtonsToActions) {
    auto view = Build(R"(<Node name="View" anchor="stretch" size="0 0">
  <Counter _label="#Count"/>
  <Node name="Back" size="600 400"><Image sprite="kit/panel" sliced="true" color="#ffffff80"/></Node>
  <Node name="Count" size="200 50" y="150"><Text style="amount" text="0" align="left" rich="false"/></Node>
  <Node name="Add" size="200 80"><Image/><Button onClick="Count" sink="4" transition="none"/></Node>
  <Node name="Tabs" size="400 60" y="-100">
    <ToggleGroup/>
    <HorizontalLayout controlWidth="true" expandWidth="true" spacing="10"/>
    <Node name="A"><Image/><Toggle group="#Tabs" isOn="true"/></Node>
    <Node name="B"><Image/><Toggle group="#Tabs"/></Node>
  </Node>
  <Node name="Field" size="300 60" y="-170">
    <Image/><InputField textComponent="#Typed" characterLimit="3" contentType="integer"/>
    <Node name="Typed" anchor="stretch" size="0 0"><Text raycastTarget="false"/></Node>
  </Node>
</Node>)");
    auto back = view->FindDescendant("Back")->GetComponent<ui::Image>();
    EXPECT_EQ(back->Type(), ui::ImageType::Simple);
    EXPECT_FLOAT_EQ(back->Alpha(), 128 / 255.0f);

    // Add comes after Back in the tree and so lies over it at the centre, taking both taps.
    Tap(Centre);
    Tap(Centre);
    EXPECT_EQ(view->GetComponent<Counter>()->count, 2);
    EXPECT_EQ(view->FindDescendant("Count")->GetComponent<ui::Text>()->Value(), "2");

    // The row gives each tab half its width, less the spacing: B's centre lies 105 right of the row's.
    Tap(Centre + glm::vec2(105, -100));
    // Each tab is (400 - 10) / 2 = 195 wide, so B spans 5 to 200 right of the middle. Turning it
    // on turns A off through their shared group.
    EXPECT_FALSE(view->FindDescendant("A")->GetComponent<ui::Toggle>()->IsOn());
    EXPECT_TRUE(view->FindDescendant("B")->GetComponent<ui::Toggle>()->IsOn());

    Tap(Centre + glm::vec2(0, -170));
    // The tap gave the field focus. All five digits come in one event, and the limit of 3 keeps
    // the first three.
    Ui().Events().Handle(TextEvent{"12345"});
    EXPECT_EQ(view->FindDescendant("Typed")->GetComponent<ui::Text>()->Value(), "123");
}

TEST_F(UiContentTest, AScrollViewNeedsItsContent) {
    // With no content named, building has to fail rather than return a view.
    EXPECT_THROW(Build(R"(<Node name="View" size="100 100"><ScrollView/></Node>)"), ContentError);
}

} // namespace
} // namespace engine::testing
