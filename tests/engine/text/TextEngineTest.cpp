#include <algorithm>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/Log.h"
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
        auto alone = engine.Layout(character, style, {1000, 100});
        EXPECT_EQ(alone.quads.size(), 1u) << character;
        auto found = std::ranges::find_if(layout.quads, [&](const TextQuad& quad) {
            return quad.page == alone.quads[0].page && quad.source == alone.quads[0].source;
        });
        EXPECT_NE(found, layout.quads.end()) << character;
        return found == layout.quads.end() ? -1 : found->destination.x;
    }

    TextEngine engine{DefaultFontFolder()};
};

TEST_F(TextEngineTest, PutsTheFirstLogicalCharacterOfRightToLeftTextOnTheRight) {
    auto style = Style();
    auto hebrew = engine.Layout("אב", style, {1000, 100});
    EXPECT_GT(LeftOf(hebrew, "א", style), LeftOf(hebrew, "ב", style));

    auto mixed = engine.Layout("Ab אב", style, {1000, 100});
    EXPECT_LT(LeftOf(mixed, "A", style), LeftOf(mixed, "b", style));
    EXPECT_LT(LeftOf(mixed, "b", style), LeftOf(mixed, "ב", style));
    EXPECT_GT(LeftOf(mixed, "א", style), LeftOf(mixed, "ב", style));
}

} // namespace
} // namespace engine
