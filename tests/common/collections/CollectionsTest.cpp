/*
 * Pins down the edge cases of the collection, number, random and tree helpers: what they give for
 * empty input, missing items, limits and repeated values. Most tests call free functions on small
 * literal lists and compare the results directly. The tree tests share one small tree, given as a
 * function from a node to its children, and also count how often that function is called.
 */
#include "dormant/common/collections/Collections.h"
#include "common/collections/RandomExtensions.h"
#include "dormant/common/collections/BiDictionary.h"
#include "dormant/common/collections/Trees.h"

#include <map>
#include <unordered_set>

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using testing::ElementsAre;

TEST(EnumerableExtensions, JoinsFindsAndFilters) {
    using namespace EnumerableExtensions;
    EXPECT_EQ(Join(std::vector<int>{1, 2, 3}, ", "), "1, 2, 3");
    // A missing value is written as empty text but keeps its place, so both separators remain.
    EXPECT_EQ(Join(std::vector<std::optional<std::string>>{"a", std::nullopt, "b"}, ","), "a,,b");
    EXPECT_EQ(Join(std::map<std::string, int>{{"k", 1}}, ";"), "[k, 1]");
    EXPECT_EQ(Join(std::vector<bool>{true}, ","), "True");
    // The first separator goes between the lists and the second between the items of one list.
    EXPECT_EQ(JoinMany(std::vector<std::vector<int>>{{1, 2}, {3}}, "|", ","), "1,2|3");
    EXPECT_EQ(FindIndex(std::vector<std::string>{}, [](auto&) { return true; }), -1);
    EXPECT_EQ(FindIndex(std::vector<std::string>{"a", "b", "c"}, [](auto& s) { return s == "b"; }), 1);
    EXPECT_EQ(IndexOf(std::vector<int>{4, 5}, 5), 1);
    // Without a predicate, None asks whether the list is empty; with one, whether no item matches.
    EXPECT_TRUE(None(std::vector<int>{}));
    EXPECT_TRUE(None(std::vector<int>{1, 3}, [](int n) { return n % 2 == 0; }));
    std::vector<std::pair<int, int>> indexed;
    Each(std::vector<int>{7, 8}, [&](int n, int32_t i) { indexed.emplace_back(n, i); });
    EXPECT_THAT(indexed, ElementsAre(std::pair(7, 0), std::pair(8, 1)));
    const std::vector<std::shared_ptr<int>> pointers = {std::make_shared<int>(1), nullptr, std::make_shared<int>(2)};
    EXPECT_EQ(std::ranges::distance(NotNull(pointers)), 2);
    struct Item {
        int key;
        char tag;
    };
    std::vector<char> tags;
    // The sort must be stable: both items with key 2 keep their order, so 'a' stays before 'c'
    // once 'b' with key 1 has moved to the front.
    for (const Item& item : OrderByAscending(std::vector<Item>{{2, 'a'}, {1, 'b'}, {2, 'c'}}, &Item::key))
        tags.push_back(item.tag);
    EXPECT_THAT(tags, ElementsAre('b', 'a', 'c'));
}

TEST(ListExtensions, StepsLooksUpAndResets) {
    using namespace ListExtensions;
    const std::vector<std::string> list = {"a", "b", "c"};
    // The last argument says whether to wrap around. Without it, the last item is its own
    // successor.
    EXPECT_EQ(Next(list, std::string("a"), false), "b");
    EXPECT_EQ(Next(list, std::string("c"), true), "a");
    EXPECT_EQ(Next(list, std::string("c"), false), "c");
    try {
        Next(list, std::string("d"), true);
        FAIL();
    } catch (const std::invalid_argument& failure) {
        // The message lists the whole content, so it is compared in full.
        EXPECT_STREQ(failure.what(), "current:d is not a part of list:a,b,c");
    }
    EXPECT_THROW(Next(std::vector<int>{}, 1, true), std::invalid_argument);
    // Indexes on either side of the list give the default, which is an empty string when none is
    // passed.
    EXPECT_EQ(GetOrDefault(list, -1), "");
    EXPECT_EQ(GetOrDefault(list, 3, std::string("z")), "z");
    EXPECT_TRUE(IsNullOrEmpty<int>(nullptr));

    std::vector<int> numbers = {1, 2, 3};
    // Both removers return what they removed. {1, 2, 3} becomes {1, 3} and then {1}, so index 1 is
    // out of range on the third call.
    EXPECT_EQ(RemoveItem(numbers, 2), 2);
    EXPECT_EQ(RemoveItemAt(numbers, 1), 3);
    EXPECT_THROW(RemoveItemAt(numbers, 1), std::out_of_range);
    EXPECT_THAT(Reset(numbers, std::vector<int>{5, 6}), ElementsAre(5, 6));
    // Resetting a list with itself leaves it empty, so a caller who wants to keep the content must
    // pass a copy.
    EXPECT_TRUE(Reset(numbers, numbers).empty());
}

TEST(ListExtensions, MergesOnlyWhatIsThere) {
    struct Entry {
        std::string id;
        int version;
        // Equality looks at the id only. Merge can thus find the old "b" by the new one and
        // replace it, although the versions differ.
        bool operator==(const Entry& other) const { return id == other.id; }
    };
    std::vector<Entry> me = {{"a", 1}, {"b", 1}, {"c", 1}};
    ListExtensions::Merge(me, {{"b", 2}, {"d", 2}});
    // "d" has no counterpart in the list and is not added, so the size stays 3. The dictionary
    // version below differs: it overwrites "a" and also adds "b".
    ASSERT_EQ(me.size(), 3u);
    EXPECT_EQ(me[1].version, 2);

    std::map<std::string, int> dictionary = {{"a", 1}};
    DictionaryExtensions::Merge(dictionary, {{"a", 2}, {"b", 3}});
    EXPECT_THAT(dictionary,
                ElementsAre(std::pair<const std::string, int>("a", 2), std::pair<const std::string, int>("b", 3)));
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(dictionary, "z"), 0);
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(dictionary, "z", -1), -1);
    EXPECT_TRUE(DictionaryExtensions::Reset(dictionary, dictionary).empty());
}

TEST(NumberExtensions, ConvertsAndTests) {
    using namespace NumberExtensions;
    // A negative number becomes 0 and does not wrap to a huge unsigned value.
    EXPECT_EQ(ToUint(-5), 0u);
    EXPECT_EQ(ToHex(255), "0xFF");
    EXPECT_EQ(ToHex(0), "0x0");
    // Negative numbers are written as their 32-bit two's complement pattern, and small ones are
    // not padded with zeros.
    EXPECT_EQ(ToHex(-1), "0xFFFFFFFF");
    // Clamped tests whether a value lies within the limits, both included, and does not change it.
    // NaN compares false with everything, so it is never inside.
    EXPECT_TRUE(Clamped(5, 1, 5));
    EXPECT_FALSE(Clamped(6, 1, 5));
    EXPECT_FALSE(Clamped(std::nan(""), 0.0, 1.0));
    // Conversion cuts toward zero, so -2.9 gives -2 where rounding down would give -3.
    EXPECT_EQ(ToInt(-2.9), -2);
    EXPECT_EQ(ToInt(true), 1);
    EXPECT_TRUE(ToBool(-3));
}

TEST(RandomExtensions, DrawsWithinTheirRules) {
    // The fixed seed gives the engine the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        // The ends must be exact: probability 0 never succeeds and 1 never fails, whatever number
        // is drawn.
        EXPECT_FALSE(RandomExtensions::CheckProbability(random, 0));
        EXPECT_TRUE(RandomExtensions::CheckProbability(random, 1));
        const double t = RandomExtensions::NextTriangular(random, 1, 3, 2);
        EXPECT_TRUE(t >= 1 && t <= 3) << t;
    }
    // The arguments are lowest, highest and peak. The first call has its limits reversed, and the
    // second puts the peak 4 above the highest value 3.
    EXPECT_THROW(RandomExtensions::NextTriangular(random, 3, 1, 2), std::invalid_argument);
    EXPECT_THROW(RandomExtensions::NextTriangular(random, 1, 3, 4), std::invalid_argument);
    EXPECT_THROW(RandomExtensions::NextBoolean(random, 1.5), std::invalid_argument);
    std::vector<int> cards = {1, 2, 3, 4, 5, 6};
    RandomExtensions::Shuffle(random, cards);
    // Only the content is checked: a shuffle must neither lose nor repeat a card, and any order is
    // accepted.
    EXPECT_THAT(cards, testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_THROW(RandomExtensions::RandomFromList(random, std::span<const int>{}), std::invalid_argument);
}

TEST(BiDictionary, KeepsBothDirections) {
    BiDictionary<int, std::string> map;
    map.Add(1, "x");
    map.Add(2, "y");
    EXPECT_EQ(map.KeyOf("x"), 1);
    // Key 1 belongs to "x", yet this is true: the key and the value are each looked up alone, so
    // it does not prove that they form a pair.
    EXPECT_TRUE(map.Contains({1, "y"}));
    // Set only replaces the value of a key that exists. A value already held by another key is
    // refused too, since "y" could not then lead back to one key.
    EXPECT_THROW(map.Set(3, "z"), std::out_of_range);
    EXPECT_THROW(map.Set(1, "y"), std::invalid_argument);
    EXPECT_THROW(map.Add(1, "w"), std::invalid_argument);
    map.Set(1, "w");
    EXPECT_EQ(map[1], "w");
    int key = 0;
    // After the change from "x" to "w", the old value must also be gone from the reverse
    // direction, or it would still lead to key 1.
    EXPECT_FALSE(map.TryGetValue("x", key));
    EXPECT_TRUE(map.Remove(2));
    EXPECT_EQ(map.size(), 1u);
}

TEST(LambdaComparer, DecidesMembershipByItsFunctions) {
    const LambdaComparer<std::string> caseless(
        [](const std::string& a, const std::string& b) { return std::ranges::equal(a, b, {}, ::tolower, ::tolower); });
    // With no hash function given, every item hashes to 0. That is what lets "Hello" and "HELLO"
    // meet in one bucket, where the equality function decides. The price is a lookup that compares
    // items one by one.
    EXPECT_EQ(caseless.GetHashCode("anything"), 0);
    // The comparer is passed twice because it serves as both the hash and the equality of the set;
    // 4 is the least number of buckets to start with.
    std::unordered_set<std::string, LambdaComparer<std::string>, LambdaComparer<std::string>> set(4, caseless,
                                                                                                  caseless);
    set.insert("Hello");
    EXPECT_TRUE(set.contains("HELLO"));
    EXPECT_THROW(LambdaComparer<int>(nullptr, [](const int&) { return 1; }), std::invalid_argument);
}

// A has B and C, B has D and E, C has F, D has G.
std::vector<std::string> Children(const std::string& node) {
    static const std::map<std::string, std::vector<std::string>> tree = {
        {"A", {"B", "C"}}, {"B", {"D", "E"}}, {"C", {"F"}}, {"D", {"G"}}};
    const auto found = tree.find(node);
    // Nodes missing from the table, such as "G", are leaves and give an empty list.
    return found != tree.end() ? found->second : std::vector<std::string>{};
}

TEST(Trees, WalksInEachOrder) {
    EXPECT_THAT(Trees::AsDFS<std::string>("A", Children).ToVector(), ElementsAre("A", "B", "D", "G", "E", "C", "F"));
    EXPECT_THAT(Trees::AsBFS<std::string>("A", Children).ToVector(), ElementsAre("A", "B", "C", "D", "E", "F", "G"));
    // Descendants leaves out the root and lists all children of a node before going into each in
    // turn: B C, then D E below B, G below D, and last F below C. A breadth-first walk would give
    // F before G.
    EXPECT_THAT(Trees::Descendants<std::string>("A", Children).ToVector(), ElementsAre("B", "C", "D", "E", "G", "F"));
    EXPECT_THAT(Trees::AsDFS<std::string>("G", Children).ToVector(), ElementsAre("G"));
    EXPECT_THAT(Trees::AsBFS<std::string>("G", Children).ToVector(), ElementsAre("G"));
    EXPECT_TRUE(Trees::Descendants<std::string>("G", Children).ToVector().empty());
}

TEST(Trees, AsksForChildrenOnlyAsTheReadingGoes) {
    int asked = 0;
    const Trees::ChildrenFunc<std::string> counting = [&](const std::string& node) {
        ++asked;
        return Children(node);
    };
    const auto bfs = Trees::AsBFS<std::string>("A", counting);
    // Reading the first node of either walk needs only the root, so no children have been asked
    // for yet.
    EXPECT_EQ(*bfs.begin(), "A");
    EXPECT_EQ(*Trees::AsDFS<std::string>("A", counting).begin(), "A");
    EXPECT_EQ(asked, 0);
    // A walk can be read again from the start and gives the same nodes. These reads raise the
    // count, so it is set back to 0 before the last check.
    EXPECT_EQ(bfs.ToVector(), bfs.ToVector());
    asked = 0;
    (void)Trees::Descendants<std::string>("A", counting);
    // Descendants is not as lazy as the two walks: making it already asks for children twice, even
    // though the result is dropped unread.
    EXPECT_EQ(asked, 2);
}

} // namespace
} // namespace zuviva
