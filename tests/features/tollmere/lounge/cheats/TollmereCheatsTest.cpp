#include "features/tollmere/lounge/cheats/TollmereCheatsView.h"
#include "qa/features/TollmereTester.h"

#include "comms/codec/BgMessages.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "features/framework/host/adapter/NotImplementedError.h"
#include "tests/features/tollmere/lounge/LoungeFixture.h"

#include <gmock/gmock.h>

#include <limits>

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The cheats that the panel calls, as "name value"; with `refuse` each throws as the app's own host does.
class CheatComms final : public ITollmereCommunications {
public:
    void SendGetTollmerePlanCommand() override {}
    void SendGetPlanProgressCommand() override {}
    void SendGetTableConfigCommand() override {}
    void SendRollDiceCommand() override {}
    void SendCollectTierCommand() override {}
    void SendCollectPlanCommand() override {}
    void SendGoCollectCommand() override {}
    void SendPrisonPayGemCommand() override {}
    void SendFtueEndCommand() override {}
    void SendSetRollsCheatCommand(int value) override { Note("rolls", value); }
    void SendSetBossHpCheatCommand(int value) override { Note("boss", value); }
    void SendSetUserTierCheatCommand(int value) override { Note("tier", value); }
    void SendSetNextDiceValueCheatCommand(int value) override { Note("next", value); }
    void SendPurgeUserPlanCheatCommand() override { Note("purge", 0); }
    void SendSetGoBarFillPercentageCheatCommand(int value) override { Note("percent", value); }
    void SendSetGoBarFillWithItemsCheatCommand(int value) override { Note("items", value); }
    void SendFillInGameBarCheatCommand(int value) override { Note("bar", value); }

    bool refuse = false;
    std::vector<std::string> sent;

private:
    void Note(const char* name, int value) {
        if (refuse)
            throw NotImplementedError();
        sent.push_back(std::string(name) + " " + std::to_string(value));
    }
};

class TollmereCheatsTest : public LoungeFixture {
protected:
    void SetUp() override {
        LoungeFixture::SetUp();
        TollmereTester::Sender() = [this](const MMessage& message) {
            sent.push_back(message.ToString());
            return true;
        };
        controller->SetComms(&cheats);
    }
    void TearDown() override {
        TollmereTester::Sender() = {};
        LoungeFixture::TearDown();
    }
    static std::string Text(std::string_view message) { return Message(message).ToString(); }
    void MakePanel() {
        Make("features/tollmere/lounge/cheats/cheats_panel")->SetName("Cheats");
        RunFrames(1);
    }
    template <typename T>
    engine::Ref<T> At(std::string_view path) {
        return lounge->Find(path)->GetComponent<T>();
    }

    CheatComms cheats;
    std::vector<std::string> sent;
};

TEST_F(TollmereCheatsTest, TheTesterSendsItsCheatsAndAsksAgainForWhatTheyChanged) {
    GivePlan({});
    TollmereTester::SetBossHp(30);
    TollmereTester::SetBossHp(150);
    TollmereTester::SetBossHp(-20);
    EXPECT_THAT(sent, ElementsAre(Text("X8{1,70}"), Text("X8{1,0}"), Text("X8{1,100}")));
    sent.clear();
    RunFor(0.6);
    EXPECT_THAT(sent, ElementsAre(Text("Q4"), Text("Q4"), Text("Q4")));

    sent.clear();
    TollmereTester::SetDicesAmount(7);
    RunFor(0.6);
    EXPECT_THAT(sent, ElementsAre(Text("X8{0,7}"), Text("Q1")));
    RunFor(0.5);
    EXPECT_THAT(sent, ElementsAre(Text("X8{0,7}"), Text("Q1"), Text("Q4")));

    sent.clear();
    TollmereTester::SetGoBarFillPercentage(140);
    TollmereTester::SetTier(3);
    TollmereTester::PurgePlan();
    EXPECT_THAT(sent, ElementsAre(Text("X8{5,100}"), Text("X8{2,3}"), Text("X8{4}")));
    EXPECT_EQ(TollmereTester::instance()->GetNode()->Name(), "Tollmere");
}

TEST_F(TollmereCheatsTest, TheNextDiceValueHoldsTheControlsUntilTheRoll) {
    GivePlan({});
    TollmereTester::SetNextDiceValue(9);
    EXPECT_THAT(sent, ElementsAre(Text("X8{3,6}")));
    EXPECT_FALSE(controller->isInteractable());
    TollmereTester::SetNextDiceValue(0);
    EXPECT_THAT(sent, ElementsAre(Text("X8{3,6}")));
    EXPECT_THAT(errors, ElementsAre(HasSubstr("tollmere controller is currently not interactable")));
    controller->SetInteractable(true);
    TollmereTester::SetNextDiceValue(0);
    EXPECT_EQ(sent.back(), Text("X8{3,1}"));
}

TEST_F(TollmereCheatsTest, ResettingTheHintsShowsEachAgain) {
    const std::vector<std::string> flags{"tollmere ftue first go", "tollmere ftue go bar", "tollmere ftue gumball",
                                         "tollmere ftue prison"};
    for (const auto& flag : flags)
        host->SaveKeyValue(flag, true);
    TollmereTester::ResetLocalFtues();
    for (const auto& flag : flags)
        EXPECT_FALSE(host->LoadKeyValue(flag)) << flag;
}

TEST_F(TollmereCheatsTest, TheMockPlanRunsToTheLargestDateWithoutItsCountdownsOverflowing) {
    auto plan = TollmereTester::instance()->CreateMockPlan();
    EXPECT_EQ(plan->dates.endDate, std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(plan->isActive());
    ASSERT_TRUE(plan->goLegend);
    EXPECT_EQ(plan->goLegend->size(), 4U);
    EXPECT_EQ(plan->progress->tierState, "I");
    EXPECT_EQ(plan->progress->spinGoods.size(), 6U);
    controller->OnPlanMessageReceived(plan);
    RunFor(2);
    EXPECT_GT(controller->remainingSeconds(), 1'000'000'000);
    EXPECT_TRUE(controller->activePlan()->isActive());
}

TEST_F(TollmereCheatsTest, ThePanelStaysHiddenAndSendsOnlyWholeAmounts) {
    GivePlan({.tiers = 5});
    MakePanel();
    EXPECT_FALSE(ActiveAt("Cheats/Window"));
    EXPECT_FALSE(ActiveAt("Cheats/Toggle"));
    lounge->Find("Cheats/Window")->SetActive(true);
    RunFrames(1);

    auto field = At<engine::ui::InputField>("Cheats/Window/Box/Dice/Field");
    auto button = At<engine::ui::Button>("Cheats/Window/Box/Dice/Go");
    EXPECT_FALSE(button->IsInteractable());
    field->SetText("   ");
    EXPECT_FALSE(button->IsInteractable());
    field->SetText("12");
    EXPECT_TRUE(button->IsInteractable());
    button->Press();
    At<engine::ui::Button>("Cheats/Window/Box/Next/Go")->Press();
    At<engine::ui::Button>("Cheats/Window/Box/Purge")->Press();
    EXPECT_THAT(cheats.sent, ElementsAre("rolls 12", "next 1", "purge 0"));
    EXPECT_THAT(At<engine::ui::Dropdown>("Cheats/Window/Box/Tier/Field")->Options(),
                ElementsAre("1", "2", "3", "4", "5"));

    At<engine::ui::InputField>("Cheats/Window/Box/Boss/Field")->SetText("-");
    At<engine::ui::Button>("Cheats/Window/Box/Boss/Go")->Press();
    EXPECT_THAT(cheats.sent, ElementsAre("rolls 12", "next 1", "purge 0"));
    EXPECT_THAT(errors, ElementsAre("No valid int amount was given to cheat SetBossHpDamage! Value given was: '-'"));

    At<engine::ui::Button>("Cheats/Window/Box/Close")->Press();
    EXPECT_FALSE(ActiveAt("Cheats/Window"));
}

TEST_F(TollmereCheatsTest, InTheAppEveryCheatOfThePanelEndsInTheHostsRefusal) {
    GivePlan({});
    MakePanel();
    lounge->Find("Cheats/Window")->SetActive(true);
    RunFrames(1);
    cheats.refuse = true;
    At<engine::ui::InputField>("Cheats/Window/Box/Items/Field")->SetText("3");
    At<engine::ui::Button>("Cheats/Window/Box/Items/Go")->Press();
    At<engine::ui::Button>("Cheats/Window/Box/Purge")->Press();
    EXPECT_THAT(cheats.sent, IsEmpty());
    EXPECT_THAT(errors, ElementsAre(HasSubstr("The method or operation is not implemented."),
                                    HasSubstr("The method or operation is not implemented.")));
}

TEST_F(TollmereCheatsTest, AmountsAreWholeNumbers) {
    for (const auto& [text, value] :
         std::vector<std::pair<std::string, std::optional<int>>>{{"12", 12},
                                                                 {" -4 ", -4},
                                                                 {"+7", 7},
                                                                 {"", std::nullopt},
                                                                 {"  ", std::nullopt},
                                                                 {"1.5", std::nullopt},
                                                                 {"9999999999", std::nullopt},
                                                                 {"3a", std::nullopt}})
        EXPECT_EQ(TollmereCheatsView::ParseAmount(text), value) << "'" << text << "'";
}

} // namespace
} // namespace zuviva
