/*
 * Checks how text is parsed into a tile's flight settings: a number of seconds, then up to two
 * eases. The tests pass their strings through ParseMove, which runs the engine's codec, and look
 * either at the three parsed fields or at the BindError that refuses the text.
 */
#include "zuviva/screen/tiles/TileViewSettings.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

// Node and action lookups throw here, so a flight that parses proves that its text needs neither.
struct NoContext : engine::BindContext {
    std::shared_ptr<engine::Node> FindNode(std::string_view) override { throw engine::BindError("no nodes"); }
    engine::Action FindAction(std::string_view) override { throw engine::BindError("no actions"); }
    bool HasAsset(std::string_view, std::string_view) override { return false; }
};

TileMoveToBoardSettings ParseMove(std::string_view text) {
    NoContext context;
    return engine::FieldCodec<TileMoveToBoardSettings>::Parse(text, context);
}

TEST(TileViewSettings, AFlightReadsItsSecondsAndTheEasesGiven) {
    struct Case {
        std::string_view text;
        float seconds;
        engine::Ease acrossTheTable;
        engine::Ease towardsIt;
    };
    // An ease left out is compared with a default-constructed settings object, so these cases
    // still hold when the default eases change.
    const TileMoveToBoardSettings defaults;
    for (const Case& flight : {
             Case{"0.45 OutCubic OutQuad", 0.45F, engine::Ease::OutCubic, engine::Ease::OutQuad},
             Case{"  0.3   InQuad  ", 0.3F, engine::Ease::InQuad, defaults.MoveToBoardEasingZ},
             Case{"2", 2, defaults.MoveToBoardEasingXY, defaults.MoveToBoardEasingZ},
         }) {
        const TileMoveToBoardSettings parsed = ParseMove(flight.text);
        EXPECT_FLOAT_EQ(parsed.MoveToBoardDurationInSeconds, flight.seconds) << flight.text;
        EXPECT_EQ(parsed.MoveToBoardEasingXY, flight.acrossTheTable) << flight.text;
        EXPECT_EQ(parsed.MoveToBoardEasingZ, flight.towardsIt) << flight.text;
    }
}

TEST(TileViewSettings, AFlightWithoutSecondsOrWithTooMuchIsRefused) {
    using testing::HasSubstr;
    // The first two texts lack the seconds and the last has three eases, yet they share one
    // message.
    for (const std::string_view text : {"", "   ", "0.4 OutQuad OutQuad OutQuad"})
        EXPECT_THAT([&] { ParseMove(text); }, testing::ThrowsMessage<engine::BindError>(HasSubstr("up to two eases")))
            << '"' << text << '"';
    EXPECT_THROW(ParseMove("soon"), engine::BindError);
    EXPECT_THROW(ParseMove("0.4 Wobbly"), engine::BindError);
}

} // namespace
} // namespace zuviva
