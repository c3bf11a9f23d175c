/*
 * Decodes message text and fills plain structs from it, matching each member to a position through
 * the struct's MessageLayout. The tests separate three cases that are easy to confuse: an element
 * that is present, one that is present but empty, and one beyond the end of the message. They also
 * check which position is chosen by message code and which contents make TryDeserialize return
 * nothing.
 */
#include "dormant/comms/codec/MessageDeserializer.h"

#include "comms/codec/Decoder.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using ::testing::ElementsAre;

// The fixed underlying type makes any 32-bit number a valid value, so the 7 in the message below
// is kept though no enumerator has it.
enum class Kind : std::int32_t { First = 1, Second = 2 };

struct Item {
    int id = 0;
    std::string name;
    float weight = 0;

    static auto MessageLayout() {
        return std::tuple{Field(&Item::id, 0), Field(&Item::name, 1), Field(&Item::weight, 2)};
    }
};

struct Sample {
    // Defaults such as -1 here and 42 in beyond show whether a member was written or left alone.
    int number = -1;
    std::string text;
    bool flag = false;
    std::int64_t big = 0;
    std::vector<int> numbers;
    std::vector<std::vector<int>> matrix;
    std::optional<int> maybe;
    int plain = -1;
    std::vector<Item> items;
    Kind kind = Kind::First;
    std::optional<Item> item;
    std::tuple<int, bool, float> triple;
    std::vector<std::tuple<int, bool, float>> triples;
    std::optional<std::tuple<int, bool, float>> maybeTriple;
    int remapped = 0;
    int beyond = 42;

    // Members are tied to positions counted from 0. The remapped member has two marks: position 0
    // in a B3 message, and 14 for other codes.
    static auto MessageLayout() {
        return std::tuple{
            Field(&Sample::number, 0),   Field(&Sample::text, 1),         Field(&Sample::flag, 2),
            Field(&Sample::big, 3),      Field(&Sample::numbers, 4),      Field(&Sample::matrix, 5),
            Field(&Sample::maybe, 6),    Field(&Sample::plain, 7),        Field(&Sample::items, 8),
            Field(&Sample::kind, 9),     Field(&Sample::item, 10),        Field(&Sample::triple, 11),
            Field(&Sample::triples, 12), Field(&Sample::maybeTriple, 13), Field(&Sample::remapped, {{0, "B3"}, {14}}),
            Field(&Sample::beyond, 30)};
    }
};

TEST(MessageDeserializer, FillsARecordByPositionAndType) {
    const auto sample = MessageDeserializer::Deserialize<Sample>(
        Decoder().Decode("B2{666,txt,2,5000000000,{1,,3},{{1,2},{},{3}},,,{{9,a,1.5},{}},7,{765,b,3},{25,1,9.5},"
                         "{{1,0,1},{2,1,2}},{},9}"));
    EXPECT_EQ(sample.number, 666);
    EXPECT_EQ(sample.text, "txt");
    // The message holds 2 here, so a number other than 1 also reads as true.
    EXPECT_TRUE(sample.flag);
    EXPECT_EQ(sample.big, 5000000000);
    // Empty elements are left out of a list: {1,,3} gives two numbers, and the empty row of the
    // matrix vanishes. In a list of records, by contrast, {} yields an Item with its defaults.
    EXPECT_THAT(sample.numbers, ElementsAre(1, 3));
    EXPECT_THAT(sample.matrix, ElementsAre(ElementsAre(1, 2), ElementsAre(3)));
    EXPECT_FALSE(sample.maybe);
    // The empty element at position 7 overwrites the -1 with 0, while the optional at position 6
    // stays without a value.
    EXPECT_EQ(sample.plain, 0);
    ASSERT_EQ(sample.items.size(), 2U);
    EXPECT_EQ(sample.items[0].name, "a");
    EXPECT_FLOAT_EQ(sample.items[0].weight, 1.5F);
    EXPECT_EQ(sample.items[1].id, 0);
    EXPECT_EQ(static_cast<int>(sample.kind), 7);
    ASSERT_TRUE(sample.item);
    EXPECT_EQ(sample.item->id, 765);
    EXPECT_EQ(sample.triple, std::make_tuple(25, true, 9.5F));
    EXPECT_THAT(sample.triples, ElementsAre(std::make_tuple(1, false, 1.0F), std::make_tuple(2, true, 2.0F)));
    EXPECT_FALSE(sample.maybeTriple);
    EXPECT_EQ(sample.remapped, 9);
    EXPECT_EQ(sample.beyond, 42);
}

TEST(MessageDeserializer, ChoosesTheMarkOfTheMessageCodeAndReportsBadText) {
    EXPECT_EQ(MessageDeserializer::Deserialize<Sample>(Decoder().Decode("B3{5,6}")).remapped, 5);

    // Positions past the end leave their members untouched, so plain keeps its -1 instead of
    // becoming 0.
    const auto shortMessage = MessageDeserializer::Deserialize<Sample>(Decoder().Decode("B2{1}"));
    EXPECT_EQ(shortMessage.number, 1);
    EXPECT_EQ(shortMessage.plain, -1);

    // Three mismatches fail the whole record: letters for a number, a list for a number, and a
    // single value at position 4, where a list belongs.
    EXPECT_FALSE(MessageDeserializer::TryDeserialize<Sample>(Decoder().Decode("B2{x}")));
    EXPECT_FALSE(MessageDeserializer::TryDeserialize<Sample>(Decoder().Decode("B2{{1}}")));
    EXPECT_FALSE(MessageDeserializer::TryDeserialize<Sample>(Decoder().Decode("B2{1,a,1,1,5}")));
}

} // namespace
} // namespace zuviva
