/*
 * Feeds text, key and pointer events to one input field and checks its value along with the
 * signals it sends. The fixture records valueChanged and endEdit in order, so the tests can also
 * prove that refused input announces nothing. A tap at the centre has to come before typing or
 * pasting, since an unfocused field ignores both.
 */
#include "engine/ui/controls/InputField.h"
#include "engine/window/Desktop.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto node = Panel("Field", canvas, {0, 0}, {400, 60});
        field = node->AddComponent<ui::InputField>();
        field->valueChanged.Subscribe(*node.Lock(), [this](const std::string& text) { changes.push_back(text); });
        field->endEdit.Subscribe(*node.Lock(), [this](const std::string& text) { ended.push_back(text); });
        Frame();
    }
    // Sends the whole string as one event, so the filter and the limit work within it and it gives
    // at most one change.
    static void Type(std::string_view text) { Ui().Events().Handle(TextEvent{std::string(text)}); }
    static void Press(Key key) { Ui().Events().Handle(KeyEvent{key}); }

    Ref<ui::InputField> field;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingGoesInOnlyWhileFocusedThroughTheFilterAndTheLimit) {
    field->SetContentType(ui::ContentType::Integer);
    field->SetCharacterLimit(4);
    Type("7");
    EXPECT_EQ(field->Value(), "") << "not focused yet";

    Tap(Centre);
    ASSERT_TRUE(field->IsFocused());
    // The letter and the point are dropped, leaving "-123", which fills the limit of 4 with the
    // sign counted.
    Type("-1a2.3");
    EXPECT_EQ(field->Value(), "-123");
    Type("4");
    EXPECT_EQ(field->Value(), "-123") << "at its limit";
    // Left puts the caret between 2 and 3, so Backspace removes the 2.
    Press(Key::Left);
    Press(Key::Backspace);
    EXPECT_EQ(field->Value(), "-13");
    Press(Key::Home);
    Type("5");
    EXPECT_EQ(field->Value(), "-13") << "nothing goes before the sign";
    Press(Key::End);
    Type("5");
    EXPECT_THAT(changes, ::testing::ElementsAre("-123", "-13", "-135"));

    Press(Key::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_THAT(ended, ::testing::ElementsAre("-135"));
}

TEST_F(InputFieldTest, APastedNameLosesWhatANameCannotHoldAndATapElsewhereEndsTheEdit) {
    field->SetContentType(ui::ContentType::Name);
    field->SetCharacterLimit(12);
    Tap(Centre);
    // The leading space goes and the double one shrinks to one. The limit counts characters, not
    // bytes: "ë" is one of the 12.
    Type(" Zoë  O'Neil-Smith<b>");
    EXPECT_EQ(field->Value(), "Zoë O'Neil-S");

    // Focusing again selects everything, so typing replaces it.
    Tap({10, 10});
    EXPECT_THAT(ended, ::testing::ElementsAre("Zoë O'Neil-S"));
    Tap(Centre);
    Type("Ana");
    EXPECT_EQ(field->Value(), "Ana");
    Ui().Events().Handle(KeyEvent{Key::Back});
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldTest, PasteTakesTheClipboardAsOneLineThroughTheFieldsRules) {
    field->SetContentType(ui::ContentType::Name);
    field->SetCharacterLimit(10);
    Clipboard::SetText("Dana\r\n\tCohen 42\n");
    Press(Key::Paste);
    EXPECT_EQ(field->Value(), "") << "not focused yet";

    Tap(Centre);
    Press(Key::Paste);
    EXPECT_EQ(field->Value(), "Dana Cohen") << "line breaks became one space, the digits stayed out";
    // The field is full at ten characters, so without a selection to replace there would be no
    // room for the paste.
    field->Select(0, 10);
    Clipboard::SetText("Ana-Maria Rosa");
    Press(Key::Paste);
    EXPECT_EQ(field->Value(), "Ana-Maria ") << "it replaces the selection and stops at the limit";
    EXPECT_EQ(field->Caret(), 10);
    // The paste made before focus is absent here: it changed nothing and announced nothing.
    EXPECT_THAT(changes, ::testing::ElementsAre("Dana Cohen", "Ana-Maria "));
}

} // namespace
} // namespace engine::testing
