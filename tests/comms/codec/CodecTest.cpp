/*
 * Checks the decoder and encoder on literal text, in both directions. Shape turns decoded
 * parameters into a short string, so that nesting and empty items can be compared at a glance. The
 * decoder forgives a sloppy end but refuses a bad start or too deep nesting, and the encoder
 * writes text from which structural characters have been removed.
 */
#include "comms/codec/Decoder.h"
#include "comms/codec/Encoder.h"
#include "comms/codec/MessageWriteExtension.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

// Shows the structure that was read: plain items as text, blocks in parentheses, items joined by "|".
std::string Shape(const ParamList& params) {
    std::string text;
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i > 0)
            text += '|';
        // Empty items are spelled out, as otherwise one empty item would look the same as no items
        // at all.
        if (const auto* block = dynamic_cast<const CompositeParam*>(params[i].get()))
            text += "(" + Shape(block->Params()) + ")";
        else
            text += params[i]->Value().empty() ? "<empty>" : params[i]->Value();
    }
    return text;
}

// An item counts only once a comma or closing brace ends it, so "{a,b" loses its b. Text directly
// before or after a block within the same item is dropped, reading ends at the brace that closes
// the first block, and spaces inside items are kept.
TEST(Decoder, ReadsTheForgivingTextForm) {
    const struct {
        std::string_view behindCode;
        std::string_view shape;
    } cases[] = {
        {"", ""},
        {"{a,b}", "a|b"},
        {"{a,,b}", "a|<empty>|b"},
        {"{a,}", "a|<empty>"},
        {"{}", "<empty>"},
        {"{a,{b,c},d}", "a|(b|c)|d"},
        {"{a,{b}}", "a|(b)"},
        {"{a,{b}x,c}", "a|(b)|c"},
        {"{x{a},b}", "(a)|b"},
        {"{a,b", "a"},
        {"{", ""},
        {"{a}{b}", "a"},
        {"{a}junk", "a"},
        {" { a ,b }", " a |b "},
    };
    for (const auto& [behindCode, shape] : cases) {
        const MMessage message = Decoder().Decode("L3" + std::string(behindCode));
        EXPECT_EQ(message.Code(), "L3") << behindCode;
        EXPECT_EQ(Shape(message.Params()), shape) << behindCode;
    }
}

TEST(Decoder, RefusesWhatIsNoMessage) {
    // A frame needs a code of two characters, and letters or a closing brace directly behind it
    // are refused.
    for (const std::string_view frame : {"", "L", "L3abc", "L3}", "L3abc,{x}"})
        EXPECT_THROW(Decoder().Decode(frame), DecodeError) << frame;
}

TEST(Decoder, RefusesDeepNestingWithoutExhaustingTheStack) {
    // The largest frame the wire carries, all opening braces.
    const std::string hostile = "L3" + std::string(65533, '{');
    EXPECT_THROW(Decoder().Decode(hostile), DecodeError);

    std::string deepButFine = "L3";
    // The limit itself is still allowed: exactly MaxDepth blocks around one item.
    deepButFine += std::string(Decoder::MaxDepth, '{') + "x" + std::string(Decoder::MaxDepth, '}');
    EXPECT_NO_THROW(Decoder().Decode(deepButFine));
}

TEST(Decoder, ReplacesInvalidUtf8) {
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    const MMessage message = Decoder().Decode("L3{caf\xC3\xA9,a\xFF"
                                              "b}");
    EXPECT_EQ(message.Params()[0]->Value(), "caf\xC3\xA9");
    EXPECT_EQ(message.Params()[1]->Value(), "a\xEF\xBF\xBD"
                                            "b");
}

TEST(Encoder, WritesLiteralBytes) {
    MMessage message("G2");
    EXPECT_EQ(Encoder().Encode(message), "G2");

    using namespace MessageWriteExtension;
    Add(message, 17);
    Add(message, "ab");
    auto block = std::make_shared<CompositeParam>();
    block->AddValueParam("x");
    AddEmpty(*block);
    AddComp(message, block);
    // The wire form has no escapes, so commas and braces in a text are dropped and abc is sent;
    // the display form below keeps them.
    Add(message, "a,b}c{");
    AddEmptyComp(message);
    AddEmptyComp(message);
    Add(message, std::int64_t{-9000000000});
    Add(message, std::uint32_t{4294967295});
    AddMatrix(message.Params(), {{1, 2}, {}, {3}});
    EXPECT_EQ(Encoder().Encode(message), "G2{17,ab,{x,},abc,{},{},-9000000000,4294967295,{{1,2},{},{3}}}");
    EXPECT_EQ(message.ToString(),
              "[Message: code=G2, params=17,ab,{x,},a,b}c{,{},{},-9000000000,4294967295,{{1,2},{},{3}}]");
    // Every empty block written is the one shared object.
    EXPECT_EQ(message.Params()[4], message.Params()[5]);
}

TEST(Encoder, RoundTripKeepsStructureButNotEmptyBlocks) {
    MMessage message("A1");
    using namespace MessageWriteExtension;
    Add(message, " spaced ");
    AddComp(message, std::vector<std::string>{"1", "", "3"});
    AddEmptyComp(message);
    const MMessage back = Decoder().Decode(Encoder().Encode(message));
    // The empty block is written as {}, which reads back as a block with one empty item.
    EXPECT_EQ(Shape(back.Params()), " spaced |(1|<empty>|3)|(<empty>)");
}

} // namespace
} // namespace zuviva
