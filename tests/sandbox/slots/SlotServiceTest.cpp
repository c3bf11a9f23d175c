#include "sandbox/slots/SlotService.h"

#include <gmock/gmock.h>

namespace sandbox {
namespace {

using testing::ElementsAreArray;

struct Case {
    const char* what;
    int machine;
    std::vector<std::string> codes;
    std::vector<int> payouts;
    int freeSpins = 0;
};

// Bets of 200: a three-reel line pays tenths of the bet times its multiplier, a five-reel line twentieths.
TEST(SlotServiceTest, EachLinePaysWhatItsSymbolsShow) {
    const Case cases[] = {
        {"three sevens on the centre line",
         SlotService::ThreeReels,
         {"Ch", "Sv", "Le", "Pl", "Sv", "Be", "Le", "Sv", "Dm"},
         {4000, 0, 0, 0, 0}},
        {"the centre line needs every reel on a symbol",
         SlotService::ThreeReels,
         {"Ch", "Sv", "Le", "Sv", "Z", "Be", "Le", "Sv", "Dm"},
         {0, 0, 0, 0, 0}},
        {"between symbols, the upper and the lower row",
         SlotService::ThreeReels,
         {"Be", "Z", "Ch", "Be", "Z", "Ch", "Be", "Z", "Ch"},
         {0, 600, 200, 0, 0}},
        {"the outer reels between and the middle one on a symbol",
         SlotService::ThreeReels,
         {"Dm", "Z", "Pl", "Le", "Dm", "Ch", "Dm", "Z", "Br"},
         {0, 0, 0, 2000, 0}},
        {"five alike along the middle",
         SlotService::FiveReels,
         {"Te", "Cr", "Ja", "Qu", "Cr", "Ki", "Ac", "Cr", "Do", "Te", "Cr", "Ja", "Qu", "Cr", "Ki"},
         {4000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a wild stands in, and the run ends at the first other symbol",
         SlotService::FiveReels,
         {"Te", "Ki", "Ja", "Qu", "Wi", "Te", "Ac", "Ki", "Do", "Te", "Ja", "Qu", "Qu", "Ki", "Ac"},
         {100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Wilds along the middle of the first three reels: the middle line pays three wilds rather than four tens,
        // and every line through two of them pays the symbol they stand for.
        {"wilds stand in for the symbol after them, or pay as wilds when that pays more",
         SlotService::FiveReels,
         {"Te", "Wi", "Qu", "Ja", "Wi", "Ac", "Ki", "Wi", "Do", "Cr", "Te", "Ja", "Qu", "Ki", "Ac"},
         {500, 0, 0, 0, 0, 0, 0, 0, 0, 50, 150, 0, 0, 100, 200, 150, 100, 0, 0, 0}},
        {"free-spin symbols pay nothing on a line, three anywhere win free spins",
         SlotService::FiveReels,
         {"Te", "Fr", "Ja", "Qu", "Fr", "Ki", "Ac", "Fr", "Do", "Te", "Ja", "Ja", "Qu", "Te", "Ki"},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         SlotService::FreeSpinsWon},
    };
    for (const auto& test : cases) {
        const auto outcome = SlotService::Evaluate(test.machine, test.codes, 200);
        EXPECT_THAT(outcome.linePayouts, ElementsAreArray(test.payouts)) << test.what;
        EXPECT_EQ(outcome.freeSpins, test.freeSpins) << test.what;
    }
}

} // namespace
} // namespace sandbox
