/*
 * Checks the typed readers for message parameters against frames decoded from literal text. The
 * Get forms throw a different error for a missing position, a wrong kind, a bad format or a number
 * out of range. The TryGet forms replace some of these with a default, and the list and matrix
 * forms convert a whole block. Message and block overloads do not always agree, so several tests
 * read both.
 */
#include "comms/codec/MessageReadExtensions.h"

#include "comms/codec/Decoder.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using namespace MessageReadExtensions;
using testing::ElementsAre;
using testing::IsEmpty;

MMessage Read(std::string_view frame) {
    return Decoder().Decode(frame);
}

TEST(MessageReadExtensions, ReadsNumbersAndFlags) {
    const MMessage message = Read("T1{ 12 ,-3,1.5,2147483648,true,0,2,,+7}");
    // Spaces around a number and a leading plus are accepted.
    EXPECT_EQ(GetInt(message, 0), 12);
    EXPECT_EQ(GetInt(message, 1), -3);
    EXPECT_THROW(GetInt(message, 2), ParamFormatError);
    EXPECT_FLOAT_EQ(GetFloat(message, 2), 1.5F);
    // One more than the largest 32-bit int, so only the long reader takes it.
    EXPECT_THROW(GetInt(message, 3), ParamOverflowError);
    EXPECT_EQ(GetLong(message, 3), 2147483648);
    // Flags are numbers on the wire: 0 is false, another number such as 2 is true, and the word is
    // refused.
    EXPECT_THROW(GetBool(message, 4), ParamFormatError);
    EXPECT_FALSE(GetBool(message, 5));
    EXPECT_TRUE(GetBool(message, 6));
    EXPECT_THROW(GetInt(message, 7), ParamFormatError);
    EXPECT_EQ(GetInt(message, 8), 7);
    EXPECT_THROW(GetInt(message, 9), ParamIndexError);
    EXPECT_THROW(GetInt(message, -1), ParamIndexError);
}

TEST(MessageReadExtensions, ReadsNestedPositionsAndRefusesTheWrongKind) {
    const MMessage message = Read("T1{a,{5,{x}},}");
    // Further indexes step into blocks: item 1 is the block {5,{x}}, and its item 0 is 5.
    EXPECT_EQ(GetInt(message, 1, 0), 5);
    EXPECT_EQ(GetString(GetComp(message, 1, 1), 0), "x");
    EXPECT_THROW(GetString(message, 1), ParamKindError);
    EXPECT_THROW(GetComp(message, 0), ParamKindError);
    EXPECT_THROW(GetInt(message, 1, 1), ParamKindError);
    // The inner block has items 0 and 1 only; a missing inner position is an index error, not a
    // kind error.
    EXPECT_THROW(GetInt(message, 1, 2), ParamIndexError);
}

TEST(MessageReadExtensions, TryGetFormsForgiveOnlyWhatTheyPromise) {
    const MMessage message = Read("T1{7,,{},{3}}");
    // The same four items, once directly in the message and once inside a block, because the two
    // forms forgive different things.
    const MMessage outer = Read("T1{{7,,{},{3}}}");
    const CompositeParam& block = GetComp(outer, 0);

    EXPECT_EQ(TryGetInt(message, 4), 0);
    EXPECT_THROW(TryGetInt(message, 1), ParamFormatError);

    // Only the block form of TryGetInt takes an empty item or an empty block for missing.
    EXPECT_EQ(TryGetInt(block, 0, 5), 7);
    EXPECT_EQ(TryGetInt(block, 1, 5), 5);
    EXPECT_EQ(TryGetInt(block, 2, 5), 5);
    EXPECT_EQ(TryGetInt(block, 4, 5), 5);
    // A block that holds something is the wrong kind and not a missing value, so the default is
    // not used.
    EXPECT_THROW(TryGetInt(block, 3, 5), ParamKindError);

    EXPECT_EQ(TryGetLong(message, 4, 9), 9);
    EXPECT_THROW(TryGetLong(block, 1, 9), ParamFormatError);
    EXPECT_FALSE(TryGetBool(message, 4));
    EXPECT_THROW(TryGetBool(block, 1, true), ParamFormatError);
    // An empty item is a valid string, so it is returned in place of the default.
    EXPECT_EQ(TryGetString(block, 1, "x"), "");
    EXPECT_EQ(TryGetString(message, 4), "");
    // A negative index throws even here; only positions past the end count as missing.
    EXPECT_THROW(TryGetInt(block, -1, 5), ParamIndexError);
}

TEST(MessageReadExtensions, ConvertsWholeBlocks) {
    const MMessage message = Read("T1{{1,,3},{1,{2}},{a,,{b},c},{{1,2},{},{3}},{{a},{}}}");
    // The empty item is skipped, so 3 moves from position 2 to 1 and positions no longer match the
    // wire.
    EXPECT_THAT(ToIntList(GetComp(message, 0)), ElementsAre(1, 3));
    EXPECT_THAT(ToLongList(GetComp(message, 0)), ElementsAre(1, 3));
    EXPECT_THAT(ToBoolList(GetComp(message, 0)), ElementsAre(true, true));
    EXPECT_THROW(ToIntList(GetComp(message, 1)), ParamKindError);
    EXPECT_THAT(ToStringList(GetComp(message, 2)), ElementsAre("a", "c"));
    // Both the empty item and the nested block become empty strings, which keeps c at its position
    // 3.
    EXPECT_THAT(ToStringListWithEmpty(GetComp(message, 2)), ElementsAre("a", "", "", "c"));
    // The number matrix drops the empty row, while the string matrix below keeps it.
    EXPECT_THAT(ToIntMatrix(GetComp(message, 3)), ElementsAre(ElementsAre(1, 2), ElementsAre(3)));
    EXPECT_THAT(ToStringMatrix(GetComp(message, 4)), ElementsAre(ElementsAre("a"), IsEmpty()));
    EXPECT_THROW(ToIntMatrix(GetComp(message, 0)), ParamKindError);
}

TEST(MessageReadExtensions, TestsEmptinessAndKind) {
    const MMessage message = Read("T1{a,,{},{{},x},{,}}");
    const MMessage outer = Read("T1{{a,{}}}");
    const CompositeParam& block = GetComp(outer, 0);
    // The full name is needed, because plain IsEmpty is the gmock matcher brought in above.
    EXPECT_TRUE(MessageReadExtensions::IsEmpty(message, -1));
    EXPECT_TRUE(MessageReadExtensions::IsEmpty(message, 9));
    EXPECT_TRUE(MessageReadExtensions::IsEmpty(message, 1));
    EXPECT_TRUE(MessageReadExtensions::IsEmpty(message, 2));
    // A block that holds only empty items counts as empty; item 3 does not, because of its x.
    EXPECT_TRUE(MessageReadExtensions::IsEmpty(message, 4));
    EXPECT_FALSE(MessageReadExtensions::IsEmpty(message, 3));
    EXPECT_TRUE(IsEmptyComp(message, 3, 0));
    EXPECT_THROW(IsEmptyComp(message, 0), ParamKindError);

    EXPECT_TRUE(IsComp(message, 2));
    // For a missing position the message form throws, while the block form answers false.
    EXPECT_THROW(IsComp(message, 9), ParamIndexError);
    EXPECT_FALSE(IsComp(block, 9));
    EXPECT_TRUE(IsComp(block, 1));
    EXPECT_FALSE(ContainsComp(message, 9));
    EXPECT_TRUE(ContainsComp(message, 3, 0));
    EXPECT_FALSE(IsFullComp(message, 2));
    EXPECT_TRUE(IsFullComp(message, 3));
    EXPECT_THROW(IsFullComp(message, 9), ParamIndexError);
    EXPECT_FALSE(IsFullComp(block, 1));
}

TEST(MessageReadExtensions, AsIntListSkipsNothing) {
    const auto message = Read("XX{{1,,3},{},{,},{a,{b}},{4,-5}}");
    // Unlike ToIntList, an empty item among numbers is an error here. A block with nothing but
    // empty items still gives an empty list.
    EXPECT_THROW(AsIntList(GetComp(message, 0)), ParamFormatError);
    EXPECT_THAT(AsIntList(GetComp(message, 1)), IsEmpty());
    EXPECT_THAT(AsIntList(GetComp(message, 2)), IsEmpty());
    EXPECT_THROW(AsIntList(GetComp(message, 3)), ParamFormatError);
    EXPECT_THAT(AsIntList(GetComp(message, 4)), ElementsAre(4, -5));
    EXPECT_EQ(ToLong(GetSimple(message, 4, 1)), -5);
    EXPECT_TRUE(ToBool(GetSimple(message, 4, 0)));
    // The message has five items, so index 5 is the first one past the end.
    EXPECT_FALSE(ContainsIndex(message.Params(), 5));
    EXPECT_TRUE(IsNullOrEmpty(nullptr));
}

} // namespace
} // namespace zuviva
