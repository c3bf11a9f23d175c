/*
 * Drives the rematch and tips controllers through plain callbacks, with no connection and no
 * screen. Rematch requests are encoded to text and kept in a list, beside the event names and a
 * count of sounds, so one run of calls can be judged at its end. The tips tests follow a tip from
 * the XML that describes it, through the choice by variant and player level, to the text as it is
 * displayed.
 */
#include "lobby/matchmaking/RematchController.h"
#include "lobby/matchmaking/TipsController.h"

#include "comms/codec/Encoder.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using testing::ElementsAre;

TEST(RematchControllerTest, RequestsNameTheSeriesAndTheirAction) {
    std::vector<std::string> sent;
    std::vector<std::string> events;
    int sounds = 0;
    RematchController rematch({[&sent](MMessage message) { sent.push_back(Encoder().Encode(message)); },
                               [] { return std::int64_t{5'000'000'000}; },
                               [&events](std::string_view name) { events.emplace_back(name); },
                               [&sounds] { ++sounds; }});
    // The order of the calls is the order of the expected messages. The second field tells them
    // apart: 0 for the offer, 1 for the accept, 4 for Leave(true) and 3 for Leave(false).
    rematch.OfferRematch();
    rematch.AcceptRematch();
    rematch.Leave(true);
    rematch.Leave(false);
    EXPECT_THAT(sent, ElementsAre("L6{5000000000,0}", "L6{5000000000,1}", "L6{5000000000,4}", "L6{5000000000,3}"));
    // Leaving adds no event, and the four calls together play a single sound.
    EXPECT_THAT(events, ElementsAre("Rematch Offered", "Rematch Accepted"));
    EXPECT_EQ(sounds, 1);
}

TEST(TipsControllerTest, TipsFollowTheVariantAndThePlayersLevel) {
    // The fields are the text, the general flag, the variants and the lowest level. A tip that is
    // neither general nor tied to a variant is not picked for any of the variants asked for below.
    auto tips = std::make_shared<Tips>(Tips{{
        {"general", true, {}, 0},
        {"draw only", false, {ZuvivaGameVariant::Draw}, 0},
        {"never", false, {}, 0},
        {"level five", true, {}, 5},
    }});
    int level = 4;
    TipsController controller(tips, [&level] { return level; });
    EXPECT_THAT(*controller.GetSearchOpponentTipsForVariant(ZuvivaGameVariant::Block), ElementsAre("general"));
    EXPECT_THAT(*controller.GetSearchOpponentTipsForVariant(ZuvivaGameVariant::Draw),
                ElementsAre("general", "draw only"));
    // The level is read through the callback at query time, so the same controller lets "level
    // five" in once the player reaches 5. The bound is inclusive.
    level = 5;
    EXPECT_THAT(*controller.GetSearchOpponentTipsForVariant(ZuvivaGameVariant::AllFives),
                ElementsAre("general", "level five"));

    TipsController none(std::make_shared<Tips>(Tips{{{"draw only", false, {ZuvivaGameVariant::Draw}, 0}}}),
                        [] { return 1; });
    // With no match the result itself tests false instead of pointing to an empty list, so a
    // caller has to check it before dereferencing.
    EXPECT_FALSE(none.GetSearchOpponentTipsForVariant(ZuvivaGameVariant::Block));
    EXPECT_FALSE(TipsController(std::make_shared<Tips>(), [] {
                     return 1;
                 }).GetSearchOpponentTipsForVariant(ZuvivaGameVariant::Block));
    EXPECT_FALSE(none.ValidateTipList(TipsController::TipType::InGame));

    // The input holds a backslash and the letter n, which become one line break. A backslash at
    // the very end has no letter to pair with and stays as it is.
    EXPECT_EQ(TipsController::ToDisplayText("two\\nlines"), "two\nlines");
    EXPECT_EQ(TipsController::ToDisplayText("ends in \\"), "ends in \\");
}

TEST(TipsControllerTest, TheTipsFileGivesTheTipsAndRefusesWhatItDoesNotKnow) {
    // Inside the raw string \n is two characters, just as it would stand in a file, which is why
    // the text is compared after ToDisplayText.
    const auto tips = TipsController::Parse(R"(<Tips>
        <Tip general="true" minLevel="2" text="first\nline"/><Tip variants="Draw AllFives" text="scoring"/></Tips>)");
    ASSERT_EQ(tips.SearchOpponentTips.size(), 2u);
    EXPECT_TRUE(tips.SearchOpponentTips[0].IsGeneralTip);
    EXPECT_EQ(tips.SearchOpponentTips[0].MinLevelForTip, 2);
    EXPECT_EQ(TipsController::ToDisplayText(tips.SearchOpponentTips[0].TipText), "first\nline");
    EXPECT_THAT(tips.SearchOpponentTips[1].SupportedVariants,
                ElementsAre(ZuvivaGameVariant::Draw, ZuvivaGameVariant::AllFives));
    // In turn: an unknown variant name, a tip without text, a wrong root element and a root that
    // is not closed.
    for (const char* bad :
         {"<Tips><Tip text=\"x\" variants=\"Dominoes\"/></Tips>", "<Tips><Tip/></Tips>", "<List/>", "<Tips>"})
        EXPECT_THROW(TipsController::Parse(bad), std::runtime_error) << bad;
}

} // namespace
} // namespace zuviva
