/*
 * Builds messages from typed arguments and compares their wire text. Create finds the code of a
 * command type through a lookup that the fixture installs, appends the arguments as parameters,
 * and the encoder turns the result into text. Feature messages take their code from the command
 * object, and the last test goes the other way, from wire or display text back to a message.
 */
#include "comms/codec/BgMessages.h"

#include "comms/codec/Encoder.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

struct PlayCommand {};
struct UnknownCommand {};
struct FeatureCommand {
    std::string Code() const { return "Q5"; }
};
enum class Mode : std::int32_t { Fast = 3 };

class BgMessagesTest : public testing::Test {
protected:
    void SetUp() override {
        // Only PlayCommand has a code here; the empty answer for other types makes Create throw.
        BgMessages::SetCodeLookup([](std::type_index type) -> std::optional<std::string> {
            if (type == typeid(PlayCommand))
                return "F1";
            return std::nullopt;
        });
    }
    // The lookup is static and would otherwise stay in place for later tests.
    void TearDown() override { BgMessages::SetCodeLookup({}); }

    static std::string Wire(const MMessage& message) { return Encoder().Encode(message); }
};

// The bool, the enum, the double and the unsigned number leave no trace, not even an empty item,
// so the items behind them move up.
TEST_F(BgMessagesTest, AppendsValuesByKindAndSkipsTheRest) {
    const auto block = std::make_shared<CompositeParam>();
    block->AddValueParam("b");
    const MMessage message = BgMessages::Create<PlayCommand>(
        5, "a", true, std::int64_t{1} << 40, 1.5F, block, std::vector<std::string>{"x", "y"}, std::vector<int>{1, 2},
        Mode::Fast, 2.5, std::make_shared<SimpleParam>("s"), std::string("t"), std::uint32_t{4});
    EXPECT_EQ(Wire(message), "F1{5,a,1099511627776,1.5,{b},{x,y},{1,2},s,t}");
}

TEST_F(BgMessagesTest, RefusesAbsentValuesAndUnregisteredCommands) {
    try {
        BgMessages::Create<PlayCommand>(1, "a", std::shared_ptr<CompositeParam>());
        FAIL();
    } catch (const UnsupportedParamError& error) {
        // The index counts the arguments from zero: 1, "a", then the null at 2.
        EXPECT_STREQ(error.what(), "null params are invalid. index:2");
    }
    EXPECT_THROW(BgMessages::Create<PlayCommand>(static_cast<const char*>(nullptr)), UnsupportedParamError);
    EXPECT_THROW(BgMessages::Create<UnknownCommand>(), std::out_of_range);
}

TEST_F(BgMessagesTest, MakesEchoesAndFeatureMessages) {
    EXPECT_EQ(Wire(BgMessages::CreateEcho()), "XX");
    EXPECT_EQ(Wire(BgMessages::CreateEcho("123")), "XX{123}");
    EXPECT_EQ(Wire(QuorvaleMessages::Create(FeatureCommand{})), "Q5");
    EXPECT_EQ(Wire(QuorvaleMessages::Create(FeatureCommand{}, 1, "b")), "Q5{1,b}");
}

TEST_F(BgMessagesTest, ReadsTextAndDisplayFormsBack) {
    EXPECT_EQ(Wire(*BgMessages::FromString("L3{1,{a,b}}")), "L3{1,{a,b}}");
    // Text that cannot be read gives an empty result here and no exception.
    EXPECT_FALSE(BgMessages::FromString("L3abc"));

    MMessage message("LZ");
    MessageWriteExtension::Add(message, 4);
    MessageWriteExtension::AddEmptyComp(message);
    MessageWriteExtension::AddComp(message, std::vector<std::string>{"p", "q"});
    const auto back = BgMessages::FromDisplayString(message.ToString());
    ASSERT_TRUE(back);
    // An empty block comes back holding one empty item, and so does a message without parameters.
    EXPECT_EQ(back->ToString(), message.ToString());
    EXPECT_EQ(Wire(*back), "LZ{4,{},{p,q}}");
    // The text of both forms is the same, so only the number of parameters shows the extra empty
    // item.
    EXPECT_EQ(BgMessages::FromDisplayString(MMessage("XX").ToString())->Params().size(), 1U);
    EXPECT_FALSE(BgMessages::FromDisplayString("no message"));
}

} // namespace
} // namespace zuviva
