/*
 * Lays out a list of sample texts and paints them one below the other into a single picture for a
 * person to look at. Each sample carries its own style and box, and its box is drawn as a thin
 * frame so that alignment, wrapping and cutting can be judged against it. The only automatic check
 * is that each sample produced some glyphs.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "dormant/engine/text/TextImage.h"
#include "engine/text/TextEngine.h"

namespace engine {
namespace {

struct Sample {
    const char* text;
    TextStyle style;
    glm::vec2 box;
};

TextStyle Style(float size) {
    TextStyle style;
    style.size = size;
    return style;
}

// Draws the kinds of text the app shows into pictures beside the tests, to be looked at.
TEST(TextPictures, DrawsLatinHebrewArabicMixedWrappedAutoSizedAndOutlined) {
    TextEngine engine(DefaultFontFolder());
    auto wrapped = Style(28);
    wrapped.wrap = true;
    wrapped.horizontal = HorizontalAlign::Center;
    // The styles build on copies, so the order counts: this one and justified further down take
    // over the size of 28 and the wrapping from wrapped and then replace its alignment.
    auto rightToLeft = wrapped;
    rightToLeft.horizontal = HorizontalAlign::Right;
    auto autoSized = Style(60);
    autoSized.autoSize = true;
    autoSized.minSize = 16;
    autoSized.maxSize = 60;
    autoSized.wrap = true;
    autoSized.vertical = VerticalAlign::Middle;
    autoSized.horizontal = HorizontalAlign::Center;
    auto button = Style(44);
    button.outlineWidth = 3;
    button.outlineColour = {0.12f, 0.35f, 0.1f, 1};
    button.shadow = TextShadow{};
    button.horizontal = HorizontalAlign::Center;
    button.vertical = VerticalAlign::Middle;
    auto amount = Style(40);
    amount.colour = {1, 0.886f, 0.478f, 1};
    amount.outlineWidth = 2.5f;
    auto ellipsis = Style(28);
    ellipsis.overflow = TextOverflow::Ellipsis;
    auto justified = wrapped;
    justified.horizontal = HorizontalAlign::Justified;
    auto literal = Style(28);
    literal.richText = false;

    const Sample samples[] = {
        {"Welcome to the table! Quick brown fox", Style(32), {600, 50}},
        {"שלום עולם, ברוכים הבאים", Style(32), {600, 50}},
        {"مرحبا بكم في اللعبة", Style(32), {600, 50}},
        {"Player דני joined 3 games", Style(32), {600, 50}},
        {"You won 1,250 coins and reached level 12 of the tour. Play again?", wrapped, {360, 130}},
        {"זכית ב-1,250 מטבעות והגעת לרמה 12. לשחק שוב?", rightToLeft, {360, 130}},
        {"لقد ربحت 1,250 قطعة نقدية ووصلت إلى المستوى 12", rightToLeft, {360, 130}},
        {"Are you sure you would like to quit the match now?", autoSized, {300, 90}},
        {"PLAY", button, {240, 80}},
        {"<sprite name=\"coin\"> 25,000 <color=#5cc2ff>+<b>10%</b></color> <size=24>bonus</size>", amount, {600, 60}},
        {"A very long player name that cannot fit", ellipsis, {260, 40}},
        {"Collect every card of a set to win its prize, and every set to win the album.", justified, {420, 100}},
        {"<b>Bob</b> & <size=9>", literal, {600, 40}},
    };
    // Goes two levels up from the font folder and puts the samples beside that tree.
    auto folder = DefaultFontFolder().parent_path().parent_path() / "text-samples";
    std::filesystem::create_directories(folder);
    // Adds up the sheet's height before anything is drawn: a margin of 20, then each box and a gap
    // of 20. The thirteen boxes come to 1000, so the sheet is 20 + 1000 + 260 = 1280 high. The
    // painting loop moves y by the same steps, so a change to one belongs in the other.
    int height = 20;
    for (const auto& sample : samples)
        height += static_cast<int>(sample.box.y) + 20;
    // An empty layout with no pages gives a plain background. The width of 640 is the widest box,
    // 600, with a margin of 20 on each side.
    auto sheet = TextImage::Draw({}, {}, 640, height, {0.1f, 0.13f, 0.31f, 1});
    float y = 20;
    for (const auto& sample : samples) {
        auto layout = engine.Layout(sample.text, sample.style, sample.box);
        sheet.Frame({20, y}, sample.box, {1, 1, 1, 0.25f});
        // The pages are asked for after Layout, which may have just drawn new glyphs into them.
        // Quads are placed relative to the box, so the box's corner is passed as the offset.
        sheet.Paint(layout, engine.Pages(), {20, y});
        EXPECT_FALSE(layout.quads.empty()) << sample.text;
        y += sample.box.y + 20;
    }
    sheet.WritePng(folder / "text.png");
}

} // namespace
} // namespace engine
