/*
 * Lays text out with real font files and checks the resulting quads, bounds, line counts and
 * sizes. A layout call goes from tags through shaping, line breaking and alignment to quads, each
 * pairing a rectangle in an atlas page with a place in the box, whose y grows downwards. Since
 * pixel positions depend on the fonts, the tests mostly compare one layout with another or allow a
 * small tolerance. Some compare whole paths through the engine, quick against full shaping and
 * kept against unkept runs, and the last ones feed it missing fonts, damaged files and malformed
 * text.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "engine/text/RichText.h"
#include "engine/text/TextEngine.h"

namespace engine {
namespace {

class TextEngineTest : public testing::Test {
protected:
    static TextStyle Style(float size = 32) {
        TextStyle style;
        style.size = size;
        return style;
    }

    /// The left edge of the fill glyph whose picture is that of `character` drawn alone.
    float LeftOf(const TextLayout& layout, std::string_view character, const TextStyle& style) {
        // Within one engine a glyph of the same font and size keeps its place in the atlas, so
        // page and source rectangle together identify it. The style must therefore be the one the
        // layout was made with, and must have no outline or shadow, which would add quads to the
        // lone character.
        auto alone = engine.Layout(character, style, {1000, 100});
        EXPECT_EQ(alone.quads.size(), 1u) << character;
        auto found = std::ranges::find_if(layout.quads, [&](const TextQuad& quad) {
            return quad.page == alone.quads[0].page && quad.source == alone.quads[0].source;
        });
        EXPECT_NE(found, layout.quads.end()) << character;
        // EXPECT_NE doesn't stop the test, so a glyph that isn't found gives -1 instead of reading
        // past the end.
        return found == layout.quads.end() ? -1 : found->destination.x;
    }

    // The test framework builds a new fixture for each test, so each starts with an engine that
    // has no cached runs or atlas pages from another.
    TextEngine engine{DefaultFontFolder()};
};

TEST_F(TextEngineTest, PutsTheFirstLogicalCharacterOfRightToLeftTextOnTheRight) {
    auto style = Style();
    auto hebrew = engine.Layout("אב", style, {1000, 100});
    EXPECT_GT(LeftOf(hebrew, "א", style), LeftOf(hebrew, "ב", style));

    // In mixed text the Latin part still runs left to right and the Hebrew part is reversed within
    // its own stretch, so from the left the order is A, b, bet, alef.
    auto mixed = engine.Layout("Ab אב", style, {1000, 100});
    EXPECT_LT(LeftOf(mixed, "A", style), LeftOf(mixed, "b", style));
    EXPECT_LT(LeftOf(mixed, "b", style), LeftOf(mixed, "ב", style));
    EXPECT_GT(LeftOf(mixed, "א", style), LeftOf(mixed, "ב", style));
}

TEST_F(TextEngineTest, DrawsAHebrewRunInsideLatinTextFromAFallbackFont) {
    auto style = Style();
    auto layout = engine.Layout("Hi אב", style, {1000, 100});
    EXPECT_NE(LeftOf(layout, "א", style), -1);
    auto alef = engine.Layout("א", style, {1000, 100}).quads.at(0);
    auto bet = engine.Layout("ב", style, {1000, 100}).quads.at(0);
    // Different pictures show that real letters were drawn: a font without them would draw the
    // same box for both, as the second half of this test demonstrates.
    EXPECT_NE(alef.source, bet.source);

    // This table gives the family one Latin font and nothing to fall back on, so neither letter
    // can be found.
    FontTable latinOnly;
    latinOnly.Add("main", {{{"Lato-Black.ttf"}}, {}});
    TextEngine withoutFallback(DefaultFontFolder(), latinOnly);
    auto missingAlef = withoutFallback.Layout("א", style, {1000, 100}).quads.at(0);
    auto missingBet = withoutFallback.Layout("ב", style, {1000, 100}).quads.at(0);
    EXPECT_EQ(missingAlef.source, missingBet.source) << "both should be the missing-glyph box";
}

TEST_F(TextEngineTest, WrapsAtSpacesWithinTheBoxWidth) {
    auto style = Style(24);
    style.wrap = true;
    const std::string text = "You won the match and reached the next level of the tour";
    auto wrapped = engine.Layout(text, style, {200, 400});
    EXPECT_GE(wrapped.lineCount, 3);
    EXPECT_FALSE(wrapped.overflows);
    // A glyph's picture may reach slightly past the space the line reserves for it, so the quads
    // get two pixels of slack on either side, while the bounds must stay within 200.
    for (const auto& quad : wrapped.quads) {
        EXPECT_GE(quad.destination.x, -2);
        EXPECT_LE(quad.destination.x + quad.destination.width, 202);
    }
    EXPECT_LE(wrapped.bounds.width, 200);

    // A box twice as wide must need fewer lines for the same text.
    auto lines = [&](float width) { return engine.Layout(text, style, {width, 400}).lineCount; };
    EXPECT_LT(lines(400), wrapped.lineCount);

    style.wrap = false;
    auto single = engine.Layout(text, style, {200, 400});
    EXPECT_EQ(single.lineCount, 1);
    EXPECT_TRUE(single.overflows);

    // A word wider than the box has to be broken inside itself, since it offers no space to break
    // at. A newline starts a new line however much room is left.
    style.wrap = true;
    EXPECT_GE(engine.Layout("Unbreakablewordthatisverylong", style, {100, 400}).lineCount, 2);
    EXPECT_EQ(engine.Layout("two\nlines", style, {1000, 400}).lineCount, 2);
}

TEST_F(TextEngineTest, AutoSizeChoosesTheLargestSizeThatFitsTheBox) {
    auto style = Style();
    style.autoSize = true;
    style.minSize = 12;
    style.maxSize = 60;
    style.wrap = true;
    const glm::vec2 box{300, 90};
    const std::string text = "Are you sure you would like to quit the match now?";
    auto fitted = engine.Layout(text, style, box);
    EXPECT_LT(fitted.fontSize, 60);
    EXPECT_GT(fitted.fontSize, 12);
    EXPECT_LE(fitted.bounds.height, box.y);
    EXPECT_FALSE(fitted.overflows);
    // Measure is given a width but no height, so nothing holds the size down for being too tall.
    // With the ceiling raised to one above the fitted size, the text must come out taller than the
    // box's 90, which shows that the search didn't stop too early.
    auto larger = engine.Measure(
        text,
        [&] {
            auto bigger = style;
            bigger.maxSize = fitted.fontSize + 1;
            return bigger;
        }(),
        box.x);
    EXPECT_GT(larger.y, box.y) << "one size larger should not fit";

    // Short text grows no further than maxSize, though the box has room.
    EXPECT_EQ(engine.Layout("OK", style, box).fontSize, 60);
    // Nothing fits a box of 40 by 10, so the size stops at minSize and the layout reports the
    // overflow instead of shrinking on.
    auto squeezed = engine.Layout(text, style, {40, 10});
    EXPECT_EQ(squeezed.fontSize, 12);
    EXPECT_TRUE(squeezed.overflows);

    // Without wrapping it is the width that limits the size: the name shrinks until its one line
    // fits into 200.
    style.wrap = false;
    auto oneLine = engine.Layout("A name that is much too long", style, {200, 200});
    EXPECT_LE(oneLine.bounds.width, 200);
    EXPECT_EQ(oneLine.lineCount, 1);
}

TEST_F(TextEngineTest, AlignsLinesInTheBox) {
    auto style = Style();
    const glm::vec2 box{400, 200};
    // The lambda writes to the shared style, so its last alignment stays set after each call. The
    // parts below therefore set both directions again before they lay anything out.
    auto extent = [&](HorizontalAlign horizontal, VerticalAlign vertical) {
        style.horizontal = horizontal;
        style.vertical = vertical;
        return engine.Layout("Play", style, box).bounds;
    };
    auto left = extent(HorizontalAlign::Left, VerticalAlign::Top);
    auto centre = extent(HorizontalAlign::Center, VerticalAlign::Middle);
    auto right = extent(HorizontalAlign::Right, VerticalAlign::Bottom);
    EXPECT_EQ(left.x, 0);
    EXPECT_EQ(left.y, 0);
    EXPECT_NEAR(centre.x, (box.x - left.width) / 2, 0.5f);
    EXPECT_NEAR(centre.y, (box.y - left.height) / 2, 0.5f);
    EXPECT_NEAR(right.x + right.width, box.x, 0.5f);
    EXPECT_NEAR(right.y + right.height, box.y, 0.5f);

    style.horizontal = HorizontalAlign::Justified;
    style.vertical = VerticalAlign::Top;
    style.wrap = true;
    // The newline makes "end" the last line of its text. Justifying stretches the spaces of lines
    // that were broken by wrapping and must leave this one at its natural width.
    auto justified = engine.Layout("one two three four five six seven\nend", style, {300, 400});
    ASSERT_GE(justified.lineCount, 3);
    // Finds how far right the glyphs reach whose top edge lies between the two heights, which
    // picks out one line of the layout.
    auto rightEdge = [&](float top, float bottom) {
        float right = 0;
        for (const auto& quad : justified.quads)
            if (quad.destination.y >= top && quad.destination.y < bottom)
                right = std::max(right, quad.destination.x + quad.destination.width);
        return right;
    };
    float lineHeight = justified.bounds.height / static_cast<float>(justified.lineCount);
    // The band is moved up by 10 so that glyph tops slightly above the box still count and the
    // second line's stay out.
    EXPECT_NEAR(rightEdge(-10, lineHeight - 10), 300, 3) << "a full line reaches both edges";
    EXPECT_LT(rightEdge(justified.bounds.height - lineHeight, 1e9f), 150) << "a paragraph's last line stays";
    style.wrap = false;

    style.horizontal = HorizontalAlign::Left;
    style.vertical = VerticalAlign::Midline;
    // Midline centres the drawn glyphs, not the line with its room above and below. If they are
    // centred in a height of 200, their top and bottom edges add up to 200, whatever the size of
    // the glyphs.
    auto midline = engine.Layout("Play", style, box);
    float top = 1e9f, bottom = -1e9f;
    for (const auto& quad : midline.quads) {
        top = std::min(top, quad.destination.y);
        bottom = std::max(bottom, quad.destination.y + quad.destination.height);
    }
    EXPECT_NEAR(top + bottom, box.y, 1.0f) << "the glyphs themselves are centred";
}

TEST_F(TextEngineTest, LineSpacingSpreadsTheLines) {
    auto style = Style();
    auto single = engine.Layout("a\nb\nc", style, {400, 400}).bounds.height;
    style.lineSpacing = 1.5f;
    auto spread = engine.Layout("a\nb\nc", style, {400, 400}).bounds.height;
    // The spacing applies from one line to the next, so the last line keeps its plain height:
    // three lines go from 1 + 1 + 1 to 1.5 + 1.5 + 1, which is 4/3 of the height.
    EXPECT_NEAR(spread, single * 4 / 3, 1.0f);
}

TEST_F(TextEngineTest, TagsSetColourSizeBoldAndLeaveRoomForSprites) {
    auto style = Style();
    auto red = engine.Layout("<color=#ff0000>A</color>A", style, {400, 100});
    ASSERT_EQ(red.quads.size(), 2u);
    EXPECT_EQ(red.quads[0].colour, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(red.quads[1].colour, style.colour);

    // Compares the height of the first glyph's picture. Tags are measured against the style's size
    // of 32, so 64 doubles it and 50% halves it, with two pixels allowed for rounding of the
    // picture's edges.
    auto height = [&](const char* text) {
        return engine.Layout(text, style, {400, 200}).quads.at(0).destination.height;
    };
    EXPECT_NEAR(height("<size=64>H"), 2 * height("H"), 2);
    EXPECT_NEAR(height("<size=50%>H"), height("H") / 2, 2);
    EXPECT_GT(engine.Measure("<b>Bold</b>", style).x, engine.Measure("Bold", style).x);

    auto coin = engine.Layout("<sprite name=\"coin\">100", style, {400, 100});
    ASSERT_EQ(coin.sprites.size(), 1u);
    EXPECT_EQ(coin.sprites[0].name, "coin");
    // Sprites are listed apart from the glyph quads: the layout only leaves a space, about as wide
    // as the font size, and says where it is. The digits have to start after that space.
    const auto& room = coin.sprites[0].destination;
    EXPECT_NEAR(room.width, 32, 1);
    for (const auto& quad : coin.quads)
        EXPECT_GE(quad.destination.x, room.x + room.width - 1) << "digits overlap the sprite";
    EXPECT_EQ(engine.Layout("<sprite=1>", style, {400, 100}).sprites.at(0).index, 1);
}

TEST_F(TextEngineTest, LiteralTextShowsTagsAsWritten) {
    auto style = Style();
    EXPECT_EQ(engine.Layout("<b>B</b>", style, {400, 100}).quads.size(), 1u);
    style.richText = false;
    auto literal = engine.Layout("<b>B</b><sprite=1>", style, {600, 100});
    // One quad for each character written: 3 for <b>, 1 for B, 4 for </b> and 10 for <sprite=1>.
    EXPECT_EQ(literal.quads.size(), 18u);
    EXPECT_TRUE(literal.sprites.empty());
}

TEST_F(TextEngineTest, DrawsShadowThenOutlineThenFill) {
    auto style = Style();
    style.outlineWidth = 3;
    style.outlineColour = {0, 0.5f, 0, 1};
    style.shadow = TextShadow{};
    auto layout = engine.Layout("OK", style, {400, 100});
    // Two letters in three layers. Quads 0 and 1 are the shadow, 2 and 3 the outline, 4 and 5 the
    // fill. Drawn in list order, a later layer covers an earlier one, so the whole text's outline
    // must come before its first fill or it would cut into a neighbouring letter.
    ASSERT_EQ(layout.quads.size(), 6u);
    EXPECT_TRUE(std::ranges::is_sorted(layout.quads, {}, &TextQuad::layer));
    const auto& outline = layout.quads[2];
    const auto& fill = layout.quads[4];
    EXPECT_EQ(outline.layer, TextLayer::Outline);
    EXPECT_EQ(outline.colour, style.outlineColour);
    // An outline of 3 adds 3 on each side, so the picture is 6 wider and starts 3 further left.
    EXPECT_NEAR(outline.destination.width, fill.destination.width + 6, 2);
    EXPECT_NEAR(outline.destination.x, fill.destination.x - 3, 1);
    // Middles are compared because they don't depend on how much larger one picture is than the
    // other.
    auto middle = [](const TextQuad& quad) { return quad.destination.y + quad.destination.height / 2; };
    EXPECT_NEAR(middle(layout.quads[0]), middle(outline) + style.shadow->offset.y, 1) << "the shadow falls below";
}

TEST_F(TextEngineTest, CutsTextThatDoesNotFit) {
    auto style = Style(24);
    style.overflow = TextOverflow::Ellipsis;
    auto name = engine.Layout("A very long player name", style, {150, 40});
    EXPECT_EQ(name.lineCount, 1);
    EXPECT_LE(name.bounds.width, 150);
    // The flag tells that the text was cut, although what is left fits the box; a name that needs
    // no cutting leaves it false.
    EXPECT_TRUE(name.overflows);
    EXPECT_FALSE(engine.Layout("Bob", style, {150, 40}).overflows);

    style.wrap = true;
    style.overflow = TextOverflow::Truncate;
    auto text = "one two three four five six seven eight nine ten";
    auto truncated = engine.Layout(text, style, {120, 70});
    // Truncating leaves out lines that would pass the bottom of the box. The same text with
    // Visible keeps them, hence its higher line count below.
    EXPECT_LE(truncated.bounds.height, 70);
    EXPECT_TRUE(truncated.overflows);
    style.overflow = TextOverflow::Visible;
    EXPECT_GT(engine.Layout(text, style, {120, 70}).lineCount, truncated.lineCount);
}

TEST_F(TextEngineTest, LaysTheSameTextOutAgainWithoutShapingOrDrawingItAgain) {
    auto style = Style();
    engine.Layout("Lobby 1,250", style, {400, 100});
    // The first call fills both caches. The second differs only in its box, so it may move glyphs
    // but must add no shaped run and change no atlas page; a page's version goes up when a glyph
    // is drawn into it.
    auto runs = engine.CachedRuns();
    std::vector<std::uint64_t> versions;
    for (const auto& page : engine.Pages())
        versions.push_back(page.version);
    auto moved = engine.Layout("Lobby 1,250", style, {800, 300});
    EXPECT_EQ(engine.CachedRuns(), runs);
    ASSERT_EQ(engine.Pages().size(), versions.size());
    for (std::size_t i = 0; i < versions.size(); ++i)
        EXPECT_EQ(engine.Pages()[i].version, versions[i]);
    // Eleven characters, of which the space draws nothing.
    EXPECT_EQ(moved.quads.size(), 10u);
}

TEST_F(TextEngineTest, PlainLatinShapesAsTheFullPathShapesIt) {
    // Kerning pairs, ligatures, accents, digits and timers, punctuation and currency, in plain, bold and outlined
    // styles, wrapped and auto-sized: each laid out the quick way must match the full path glyph for glyph.
    const std::vector<std::string> texts{"00:01:50",
                                         "1Day 00:59:56",
                                         "PLAY",
                                         "Level 6",
                                         "AVATAR To Wave",
                                         "office affix flow",
                                         "Tür Ça été",
                                         "\u201cQuoted\u201d \u2014 \u00a32,500.75 \u20ac",
                                         "Are you sure you would like to quit the match now?"};
    std::vector<TextStyle> styles{Style(), Style(18), Style(41)};
    styles[1].bold = true;
    styles[2].outlineWidth = 2;
    styles[2].wrap = true;
    styles[2].autoSize = true;
    styles[2].minSize = 12;
    styles[2].maxSize = 41;
    const glm::vec2 box{260, 120};
    // The quick results must be complete before the switch below, which sends later layouts down
    // the full path. Both passes use the same engine, so equal glyphs share an atlas place and
    // their source rectangles can be compared.
    std::vector<TextLayout> quick;
    for (const auto& style : styles)
        for (const auto& text : texts)
            quick.push_back(engine.Layout(text, style, box));
    engine.ShapeEveryTextInFull(true);
    // Walks the quick results in the order they were added: styles outside, texts inside. Changing
    // one pair of loops means changing the other.
    std::size_t at = 0;
    for (const auto& style : styles)
        for (const auto& text : texts) {
            const auto full = engine.Layout(text, style, box);
            const auto& laid = quick[at++];
            EXPECT_EQ(laid.fontSize, full.fontSize) << text;
            // Stops here on a difference in count, because the loop below uses one index for both
            // lists.
            ASSERT_EQ(laid.quads.size(), full.quads.size()) << text;
            for (std::size_t i = 0; i < full.quads.size(); ++i) {
                EXPECT_EQ(laid.quads[i].source, full.quads[i].source) << text << " glyph " << i;
                EXPECT_FLOAT_EQ(laid.quads[i].destination.x, full.quads[i].destination.x) << text << " glyph " << i;
                EXPECT_FLOAT_EQ(laid.quads[i].destination.y, full.quads[i].destination.y) << text << " glyph " << i;
            }
        }
}

TEST_F(TextEngineTest, ATextThatKeepsNothingComesOutAsAKeptOneAndLeavesNoRunBehind) {
    // Tags, a sprite, right-to-left, paragraphs, wrapping with auto-size and an ellipsis: laid out into one reused
    // layout keeping nothing, and measured, each must match the same text laid out and measured afresh by an engine
    // that keeps everything and meets the texts in the other order.
    const std::vector<std::string> texts{"00:01:50",
                                         "<b>Bold</b> and <size=60%>small</size> <color=#ff0000>red</color>",
                                         "Win <sprite name=\"coin\"> 1,200",
                                         "Ab אב 12",
                                         "two\nlines",
                                         "A sentence long enough to wrap onto lines and then be cut off with dots"};
    std::vector<TextStyle> styles{Style(), Style(24), Style(30)};
    styles[1].bold = true;
    styles[1].wrap = true;
    styles[1].autoSize = true;
    styles[1].minSize = 12;
    styles[1].maxSize = 30;
    styles[2].wrap = true;
    styles[2].overflow = TextOverflow::Ellipsis;
    const glm::vec2 box{220, 70};
    // One layout serves the whole loop, so anything a call fails to clear, such as quads, sprites
    // or flags of the text before, shows up as a difference. It is copied into the list before the
    // next call overwrites it.
    TextLayout reused;
    std::vector<TextLayout> once;
    std::vector<glm::vec2> measured;
    for (const auto& style : styles)
        for (const auto& text : texts) {
            engine.Layout(text, style, box, reused, TextEngine::Keep::Nothing);
            once.push_back(reused);
            measured.push_back(engine.Measure(text, style, box.x, TextEngine::Keep::Nothing));
        }
    // Neither Layout nor Measure may leave a run in the cache when told to keep nothing.
    EXPECT_EQ(engine.CachedRuns(), 0u);

    TextEngine kept{DefaultFontFolder()};
    // Tests before it decrements, so the unsigned index runs from 17 down to 0 and the loop ends
    // without using a wrapped value.
    for (std::size_t at = once.size(); at-- > 0;) {
        // Undoes the nesting of the loops above. With 6 texts a style, result 17 is style 17 / 6 =
        // 2 and text 17 % 6 = 5.
        const auto& style = styles[at / texts.size()];
        const auto& text = texts[at % texts.size()];
        EXPECT_EQ(kept.Measure(text, style, box.x), measured[at]) << text;
        const auto fresh = kept.Layout(text, style, box);
        const auto& laid = once[at];
        EXPECT_EQ(laid.fontSize, fresh.fontSize) << text;
        EXPECT_EQ(laid.lineCount, fresh.lineCount) << text;
        EXPECT_EQ(laid.overflows, fresh.overflows) << text;
        EXPECT_EQ(laid.bounds, fresh.bounds) << text;
        EXPECT_EQ(laid.sprites.size(), fresh.sprites.size()) << text;
        ASSERT_EQ(laid.quads.size(), fresh.quads.size()) << text;
        // Sources are not compared: the two engines met the glyphs in a different order, so the
        // same glyph may lie elsewhere in each atlas. Layer and destination don't depend on that
        // and must match exactly.
        for (std::size_t i = 0; i < fresh.quads.size(); ++i) {
            EXPECT_EQ(laid.quads[i].layer, fresh.quads[i].layer) << text << " glyph " << i;
            EXPECT_EQ(laid.quads[i].destination, fresh.quads[i].destination) << text << " glyph " << i;
        }
    }
    // Shows that runs are kept by default, without which the zero above would prove nothing.
    EXPECT_GT(kept.CachedRuns(), 0u);
}

TEST_F(TextEngineTest, MeasuresWithoutABox) {
    auto style = Style();
    const std::string text = "The quick brown fox jumps";
    auto natural = engine.Measure(text, style);
    // With no width given, the result is the text's natural width, the same as in a box too wide
    // to matter.
    EXPECT_NEAR(natural.x, engine.Layout(text, style, {2000, 100}).bounds.width, 0.01f);
    style.wrap = true;
    auto wrapped = engine.Measure(text, style, natural.x / 2);
    EXPECT_LE(wrapped.x, natural.x / 2);
    EXPECT_GT(wrapped.y, natural.y);
}

TEST_F(TextEngineTest, ReportsAnUnknownFontOrMissingFilesAndGoesOn) {
    std::vector<std::string> errors;
    // The hook is shared by the whole program and refers to a local list, so it has to be taken
    // off again before the test returns.
    SetLogHook([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error)
            errors.emplace_back(line);
    });
    auto style = Style();
    style.font = "Gotham Black";
    // An unknown family name still draws both letters, in some other font, and leaves an error in
    // the log.
    EXPECT_EQ(engine.Layout("Hi", style, {400, 100}).quads.size(), 2u);
    TextEngine nowhere("/nonexistent/fonts");
    // With no font file at all there is nothing to draw with, so the layout is empty but the call
    // returns normally.
    EXPECT_TRUE(nowhere.Layout("Hi", Style(), {400, 100}).quads.empty());
    SetLogHook({});
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("Gotham Black")));
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("missing")));
}

TEST_F(TextEngineTest, ADamagedFontFileIsReportedAndTheNextFontInItsChainDraws) {
    // The main family's own file is empty, its Hebrew fallback is not a font and its Arabic one is a folder; the
    // Latin fallback, a good file, draws the text.
    const auto folder = std::filesystem::temp_directory_path() / ("zuviva-fonts-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    // A folder with a font's name exists but can't be read as a file, a different failure from the
    // empty file and the one filled with text.
    std::filesystem::create_directories(folder / "NotoSansArabic-Bold.ttf");
    std::filesystem::copy_file(DefaultFontFolder() / "NotoSans-Bold.ttf", folder / "NotoSans-Bold.ttf");
    WriteFileAtomically(folder / "Lato-Black.ttf", "");
    WriteFileAtomically(folder / "NotoSansHebrew-Bold.ttf", std::string(4096, 'x'));
    std::vector<std::string> errors;
    SetLogHook([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error)
            errors.emplace_back(line);
    });
    {
        TextEngine damaged(folder);
        const auto layout = damaged.Layout("Hi", Style(), {400, 100});
        EXPECT_EQ(layout.quads.size(), 2u);
        // A second layout must give as many glyphs as the first, now that the bad files have
        // already been met.
        EXPECT_EQ(damaged.Layout("Hi", Style(), {400, 100}).quads.size(), layout.quads.size());
    }
    SetLogHook({});
    std::filesystem::remove_all(folder);
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("Lato-Black.ttf cannot be read")));
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("NotoSansHebrew-Bold.ttf cannot be read")));
    EXPECT_THAT(errors,
                testing::Contains(testing::HasSubstr("Cannot read " + (folder / "NotoSansArabic-Bold.ttf").string())));
}

TEST_F(TextEngineTest, WrapsRightToLeftTextWithItsFirstWordsOnTheFirstLine) {
    auto style = Style();
    style.wrap = true;
    style.horizontal = HorizontalAlign::Right;
    // Lines have to be filled in reading order and each one reversed afterwards. Reversing the
    // whole text first would put its last words on the first line.
    auto layout = engine.Layout("א ב ג ד ה ו ז ח ט", style, {70, 400});
    ASSERT_GE(layout.lineCount, 3);
    auto placeOf = [&](std::string_view letter) {
        auto alone = engine.Layout(letter, Style(), {1000, 100}).quads.at(0);
        auto found =
            std::ranges::find_if(layout.quads, [&](const TextQuad& quad) { return quad.source == alone.source; });
        EXPECT_NE(found, layout.quads.end()) << letter;
        return found->destination;
    };
    auto alef = placeOf("א");
    auto bet = placeOf("ב");
    auto tet = placeOf("ט");
    EXPECT_LT(alef.y, tet.y);
    // The tops of two letters on one line differ with their shapes, so 8 pixels are allowed, well
    // under the height of a line at size 32.
    EXPECT_NEAR(alef.y, bet.y, 8);
    EXPECT_GT(alef.x, bet.x);
    EXPECT_NEAR(alef.x + alef.width, 70, 4) << "the first letter ends the first line on the right";
}

TEST_F(TextEngineTest, EmptyTextDrawsNothing) {
    auto layout = engine.Layout("", Style(), {100, 100});
    EXPECT_TRUE(layout.quads.empty());
    // Empty text still counts as one line, so a field doesn't collapse while nothing has been
    // typed.
    EXPECT_EQ(layout.lineCount, 1);
    EXPECT_GT(engine.Measure("", Style()).y, 0) << "an empty field keeps its line's height";
}

TEST_F(TextEngineTest, SurvivesHostileText) {
    auto style = Style();
    style.wrap = true;
    style.autoSize = true;
    style.overflow = TextOverflow::Ellipsis;
    style.outlineWidth = 2;
    // Fifteen thousand tags opened and never closed, to see that deep nesting neither fails nor
    // shrinks the text below its minimum.
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<b><color=#f00><size=120%>";
    // Also here are sizes far out of range, accents with no letter to sit on, direction marks,
    // bytes that are not UTF-8 and a word of 3000 letters with nowhere to break.
    const std::string texts[] = {
        "<<<>>>",
        "<size=99999999>huge",
        "<size=0.0001>tiny",
        "<color=#>",
        "\n\n\n",
        "\xcc\x81\xcc\x81",
        "\xe2\x80\x8f\xe2\x80\x8e\xd7\x90",
        "\xf0\x28\x8c\x28",
        deep + "x",
        std::string(3000, 'w'),
    };
    for (const auto& text : texts) {
        // Coming back from the call is most of the test, since what such text should look like
        // isn't laid down. Only the lower limit on the size is checked.
        auto layout = engine.Layout(text, style, {120, 60});
        EXPECT_GE(layout.fontSize, style.minSize) << text.substr(0, 40);
    }
}

} // namespace
} // namespace engine
