/*
 * Pins down what a Json value keeps between parsing and dumping, how its lenient As reads differ
 * from the strict At and Require calls, and which texts the parser refuses.
 */
#include "engine/json/Json.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

TEST(JsonTest, KeepsOrderAndEveryDigitThroughTextAndBack) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: a detour through one would give
    // ...992.
    const std::string text = R"({"z":9007199254740993,"a":[1.5,true,null,"é\n"],"m":{}})";
    Json json = Json::Parse(text);

    EXPECT_EQ(json["z"].AsLong(), 9007199254740993);
    EXPECT_EQ(json.Dump(), text);

    // Widened to double, 4.99f is about 4.98999977, yet the dump must read 4.99.
    json.Set("z", 4.99f).Remove("a");
    json.Edit("m").Edit("list").Add("x");
    EXPECT_EQ(json.Dump(), R"({"z":4.99,"m":{"list":["x"]}})");
    // Members stand here in another order than in the dump, so equality must ignore order.
    EXPECT_EQ(json, Json::Object({{"m", Json::Object({{"list", Json::Array({"x"})}})}, {"z", 4.99}}));
}

TEST(JsonTest, TolerantReadsConvertOrFallBackWhereStrictOnesThrow) {
    const Json json = Json::Parse(R"({"text":"9007199254740993","price":4.99,"word":"x","huge":1e30,"on":"True"})");

    EXPECT_EQ(json["text"].AsLong(), 9007199254740993);
    // Too large for an int, so the given fallback comes back instead of a cut-off number.
    EXPECT_EQ(json["text"].AsInt(-1), -1);
    EXPECT_EQ(json["price"].AsString(), "4.99");
    EXPECT_EQ(json["price"].AsInt(), 4);
    EXPECT_EQ(json["huge"].AsLong(), 0);
    EXPECT_TRUE(json["on"].AsBool());
    EXPECT_EQ(json["missing"][3]["deeper"].AsString(), "");
    EXPECT_TRUE(json["word"].Items().empty());

    EXPECT_THROW(json.At("missing"), JsonError);
    EXPECT_THROW(json.At("word").RequireInt(), JsonError);
    EXPECT_THROW(json.RequireString(), JsonError);
}

TEST(JsonTest, RefusesBrokenAndBottomlessText) {
    // The 100,000 open brackets would exhaust the stack of a parser that recursed without a limit.
    for (const std::string& text :
         {std::string{}, std::string{"{\"a\":"}, std::string{"1 2"}, std::string(100'000, '[')}) {
        EXPECT_FALSE(Json::TryParse(text));
        EXPECT_THROW(Json::Parse(text), JsonError);
    }
}

} // namespace
} // namespace engine
