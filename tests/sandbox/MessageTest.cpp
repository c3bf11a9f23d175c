/*
 * Decodes and encodes wire text, including malformed frames that are repaired or refused.
 */
#include "sandbox/wire/Message.h"

#include <gmock/gmock.h>

namespace sandbox {
namespace {

TEST(SandboxMessageTest, ReadsFramesAsTheClientDoes) {
    struct Case {
        std::string text;
        std::string reencoded;
    };
    // Text beside an inner block is dropped, an item cut off by a missing brace is lost, and a
    // second block is ignored.
    const Case cases[] = {
        {"L3", "L3"},
        {"L3{}", "L3{}"},
        {"G1{a,,b}", "G1{a,,b}"},
        {"G1{a,{b,c},d}", "G1{a,{b,c},d}"},
        {"G1{a,{b}x,c}", "G1{a,{b},c}"},
        {"G1{x{a},b}", "G1{{a},b}"},
        {"G1{a,b", "G1{a}"},
        {"G1{a}{b}", "G1{a}"},
    };
    for (const auto& [text, reencoded] : cases)
        EXPECT_EQ(Encode(Decode(text)), reencoded) << text;
    EXPECT_THROW(Decode("L"), std::runtime_error);
    EXPECT_THROW(Decode("L1abc"), std::runtime_error);
    EXPECT_THROW(Decode("L1" + std::string(200, '{')), std::runtime_error);
}

TEST(SandboxMessageTest, WritesNumbersBlocksAndAFramedLength) {
    const Message message{"F1", {7, "a,b}c", Item::Block({"x", ""})}};
    // Commas and braces inside a text are removed, since they would split it: "a,b}c" becomes
    // "abc".
    EXPECT_EQ(Encode(message), "F1{7,abc,{x,}}");
    EXPECT_EQ(Decode("F1{7,abc,{x,}}")[2][0].Text(), "x");
    EXPECT_EQ(Decode("F1{7}")[0].Number(), 7);
    // The two length bytes, high byte first, don't count themselves; the explicit 4 keeps the
    // leading zero byte.
    EXPECT_EQ(Frame("XX"), std::string("\0\2XX", 4));
}

} // namespace
} // namespace sandbox
