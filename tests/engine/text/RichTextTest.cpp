/*
 * Turns tagged UTF-8 text into UTF-32 characters with a parallel list of formats and a list of
 * sprites, and checks the three against each other. Parse takes out the tags it understands, while
 * Literal passes the text through untouched. Character i is described by formats[i], and a sprite
 * takes up one character whose format points into the sprite list.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"

namespace engine {
namespace {

struct TagCase {
    const char* text;
    const char32_t* shown;
};

TEST(RichText, TakesOutTheTagsItKnowsAndKeepsAnyOtherAsWritten) {
    // A sprite leaves U+FFFC in its place, and here each undecodable byte becomes one U+FFFD. A
    // tag with a bad value stays visible, yet a closing tag that matches nothing open is still
    // removed, as the </color> after <color=#zz> shows.
    const TagCase cases[] = {
        {"<b>Go</b>!", U"Go!"},
        {"Get <size=85><sprite=1><b>5</b></size> now", U"Get \uFFFC5 now"},
        {"<color=#ff0000>red</color> <color=white>w</color>", U"red w"},
        {"one<br>two", U"one\ntwo"},
        {"<i>x</i> and <color=#zz>y</color>", U"<i>x</i> and <color=#zz>y"},
        {"a < b > c", U"a < b > c"},
        {"<size=-3>small", U"<size=-3>small"},
        {"<sprite>", U"<sprite>"},
        {"<b>unclosed", U"unclosed"},
        {"\xff\xfeok", U"\uFFFD\uFFFDok"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(RichText::Parse(text).characters, shown) << text;
}

TEST(RichText, GivesEachCharacterTheFormatOfTheTagsAroundIt) {
    // Closing a tag restores what surrounded it: 'e' loses the colour of 'd' but keeps size 40,
    // and 'f' is still bold at half size.
    auto text = RichText::Parse("a<b>b<size=40>c<color=#00ff0080>d</color>e</size><size=50%>f</size></b>g");
    ASSERT_EQ(text.characters, U"abcdefg");
    EXPECT_EQ(text.formats[0], RichText::Format{});
    EXPECT_TRUE(text.formats[1].bold);
    EXPECT_EQ(text.formats[2].size, 40.0f);
    // The fourth pair of hex digits is alpha: 0x80 is 128 of 255.
    EXPECT_EQ(text.formats[3].colour, glm::vec4(0, 1, 0, 128 / 255.0f));
    EXPECT_EQ(text.formats[4].colour, std::nullopt);
    EXPECT_EQ(text.formats[4].size, 40.0f);
    EXPECT_TRUE(text.formats[5].sizeIsFraction);
    EXPECT_EQ(text.formats[5].size, 0.5f);
    EXPECT_FALSE(text.formats[6].bold);
    // In the short form each digit is doubled, so #abc reads as #aabbcc, opaque.
    EXPECT_EQ(RichText::Parse("<color=#abc>x").formats[0].colour, glm::vec4(0xaa, 0xbb, 0xcc, 0xff) / 255.0f);
}

TEST(RichText, ReadsEveryFormOfTheSpriteTag) {
    auto text =
        RichText::Parse("<sprite=1><sprite=1 ><sprite name=\"coin\"><sprite=\"Album\" index=3><sprite index=2>");
    ASSERT_EQ(text.sprites.size(), 5u);
    ASSERT_EQ(text.characters.size(), 5u);
    EXPECT_EQ(text.sprites[0].index, 1);
    EXPECT_EQ(text.sprites[1].index, 1);
    EXPECT_EQ(text.sprites[2].name, "coin");
    EXPECT_EQ(text.sprites[3].atlas, "Album");
    EXPECT_EQ(text.sprites[3].index, 3);
    EXPECT_EQ(text.sprites[4].index, 2);
    // The format holds the position in text.sprites, not the index written in the tag: the first
    // two tags both say 1 but get 0 and 1.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(text.formats[i].sprite, i);
}

TEST(RichText, LiteralTextKeepsEveryCharacter) {
    auto text = RichText::Literal("<b>Bob</b><sprite=1>");
    EXPECT_EQ(text.characters, U"<b>Bob</b><sprite=1>");
    EXPECT_TRUE(text.sprites.empty());
    EXPECT_EQ(text.formats.size(), text.characters.size());
}

TEST(RichText, FindsRightToLeftLetters) {
    // Digits and spaces have no direction of their own that counts here; one Hebrew letter is
    // enough.
    EXPECT_FALSE(HasRightToLeft(""));
    EXPECT_FALSE(HasRightToLeft("Bob 123"));
    EXPECT_TRUE(HasRightToLeft("Bob\xd7\x90"));
    EXPECT_TRUE(HasRightToLeft("مرحبا"));
}

} // namespace
} // namespace engine
