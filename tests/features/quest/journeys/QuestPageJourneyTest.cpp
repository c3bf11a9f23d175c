#include "tests/journeys/CheatsJourney.h"

#include "engine/ui/controls/InputField.h"
#include "features/quest/models/QuestModel.h"
#include "qa/features/QuestCheats.h"

namespace zuviva {
namespace {

/// A quester in the lobby of a test build, with the debug view's quest page.
class QuestPageJourneyTest : public testing::CheatPagesJourney {};

TEST_F(QuestPageJourneyTest, TheQuestPageSetsTheLevelClearsTheQuestAndNearlyFinishesAStage) {
    auto& j = StartAtLevel("quest_page", 12, "Quester");
    OpenPage(j, "Quest");
    const auto page = Page(j, "Quest");
    ASSERT_TRUE(page->ActiveInHierarchy());
    j.Picture("quest_page");
    // The page opens on the quest that runs, and its stage in progress.
    const auto live = QuestsCheatsView::LiveQuest();
    ASSERT_TRUE(live);
    ASSERT_TRUE(live->currentStage());
    const auto shown = [&](std::string_view field) {
        return std::string(
            page->FindDescendant(field)->FindChild("Field")->GetComponent<engine::ui::InputField>()->Value());
    };
    EXPECT_EQ(shown("Quest"), std::to_string(live->id));
    EXPECT_EQ(shown("StageId"), std::to_string(live->currentStage()->stageId));

    auto type = [&](std::string_view field, std::string_view text) {
        // Each cheat starts the app again: the page is found anew every time.
        const auto node = Page(j, "Quest")->FindDescendant(field)->FindChild("Field");
        // A tap selects what the field holds, so that the typing replaces it.
        j.TapAt(j.ScreenCentre(*node));
        j.Type(text);
    };
    type("Level", "3");
    auto logins = LinesWith("RCVD LoginCommand");
    j.Tap("Set level");
    EXPECT_EQ(SentCheats("X2", "9,3"), 1u);
    j.WaitUntil([&] { return LinesWith("RCVD LoginCommand") > logins; }, "the login after the level",
                engine::Seconds(20));
    WaitForLobby();

    OpenPage(j, "Quest");
    logins = LinesWith("RCVD LoginCommand");
    j.Tap("Clear quest");
    EXPECT_EQ(SentCheats("X2", "10"), 1u);
    j.WaitUntil([&] { return LinesWith("RCVD LoginCommand") > logins; }, "the login after the clear",
                engine::Seconds(20));
    WaitForLobby();

    OpenPage(j, "Quest");
    type("Quest", "4");
    type("StageId", "2");
    j.Tap("Almost stage");
    EXPECT_EQ(SentCheats("X2", "11,{4,2}"), 1u);
    j.CheckLog();
}

} // namespace
} // namespace zuviva
