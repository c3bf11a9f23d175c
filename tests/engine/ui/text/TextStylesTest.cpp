/*
 * Loads style sheets from text and checks both the styles they yield and the errors they raise.
 * The name passed with the sheet serves the messages, which put it and the line before the
 * complaint.
 */
#include "engine/ui/text/TextStyles.h"

#include <gmock/gmock.h>

namespace engine::ui {
namespace {

using ::testing::HasSubstr;

TEST(TextStylesTest, ASheetNamesStylesThatMayBuildOnEachOther) {
    TextStyles styles;
    styles.Load(R"(<Styles>
  <Style name="button" font="main" size="30" color="#ffffff" outline="2.5" outlineColor="#1a2050"/>
  <Style name="button_green" base="button" outlineColor="#1f6a2a80"/>
</Styles>)",
                "ui/styles.xml");
    ASSERT_TRUE(styles.Has("button_green"));
    // Font, size and outline width come from the base, while the outline colour is its own. Its
    // last two hex digits are the alpha: 0x80 is 128, so 128 / 255 is about 0.502.
    const auto& green = styles.Get("button_green");
    EXPECT_EQ(green.font, "main");
    EXPECT_FLOAT_EQ(green.size, 30);
    EXPECT_FLOAT_EQ(green.outlineWidth, 2.5f);
    EXPECT_NEAR(green.outlineColour.g, 0x6a / 255.0f, 1e-3f);
    EXPECT_NEAR(green.outlineColour.a, 0x80 / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(green.maxSize, 30) << "auto-size never grows past the style's size";
    EXPECT_FALSE(styles.Has("missing"));
}

TEST(TextStylesTest, ABadSheetIsRefusedWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Styles>\n<Style name=\"tiny\" size=\"12\"/></Styles>", "ui/styles.xml:2: style tiny is 12 px"},
        {"<Styles>\n\n<Style name=\"odd\" weight=\"9\"/></Styles>",
         "ui/styles.xml:3: style odd: unknown attribute weight"},
        {"<Styles><Style size=\"20\"/></Styles>", "a style needs a name"},
        {"<Styles><Style name=\"x\" color=\"gold\"/></Styles>", "style x:"},
        {"<Sheet/>", "the root element must be <Styles>"},
        {"<Styles>", "ui/styles.xml:"},
    };
    // Each case needs only a part of the message, so the unclosed sheet is checked for the file's
    // name and not for the wording that follows. A new object for each case keeps styles of one
    // sheet out of the next.
    for (const auto& [sheet, message] : cases) {
        TextStyles styles;
        try {
            styles.Load(sheet, "ui/styles.xml");
            // Reached only if Load returns without throwing.
            ADD_FAILURE() << sheet << " was taken";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(message)) << sheet;
        }
    }
}

} // namespace
} // namespace engine::ui
