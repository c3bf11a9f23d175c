/*
 * Opens the cheats panel in a test lounge, types into its fields, presses its buttons and checks
 * which commands come out. The fixture puts a recording communications object into the controller
 * before the panel is made, and that object either notes each cheat or throws. The last test
 * checks the parsing of amounts alone, without a panel.
 */
#include "features/tollmere/lounge/cheats/TollmereCheatsView.h"

#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "features/framework/host/adapter/NotImplementedError.h"
#include "tests/features/tollmere/lounge/LoungeFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The cheats that the panel calls, as "name value"; with `refuse` each throws as the app's own host does.
class CheatComms final : public ITollmereCommunications {
public:
    // The ordinary commands do nothing, so a call to one leaves no trace in `sent` and cannot
    // upset the exact lists that the tests expect.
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
    // A purge carries no value, so it is noted with 0 and reads "purge 0".
    void SendPurgeUserPlanCheatCommand() override { Note("purge", 0); }
    void SendSetGoBarFillPercentageCheatCommand(int value) override { Note("percent", value); }
    void SendSetGoBarFillWithItemsCheatCommand(int value) override { Note("items", value); }
    void SendFillInGameBarCheatCommand(int value) override { Note("bar", value); }

    bool refuse = false;
    std::vector<std::string> sent;

private:
    // The refusal comes before the note, so a refused cheat never appears in `sent`.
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
        // The controller is given the address of the fixture's own member, so tests can switch
        // `refuse` or read `sent` at any moment, even after the panel is bound.
        controller->SetComms(&cheats);
    }
    void MakePanel() {
        // The new name is the root of the paths the tests use, such as "Cheats/Window".
        Make("features/tollmere/lounge/cheats/cheats_panel")->SetName("Cheats");
        RunFrames(1);
    }
    // Finds a component by its node's path from the lounge. The path must lead to an existing
    // node, as the result is used without a check.
    template <typename T>
    engine::Ref<T> At(std::string_view path) {
        return lounge->Find(path)->GetComponent<T>();
    }

    CheatComms cheats;
};

TEST_F(TollmereCheatsTest, ThePanelStaysHiddenAndSendsOnlyWholeAmounts) {
    // The number of tiers in the plan sets the choices of the tier dropdown, which must run from 1
    // to 5 below.
    GivePlan({.tiers = 5});
    MakePanel();
    EXPECT_FALSE(ActiveAt("Cheats/Window"));
    EXPECT_FALSE(ActiveAt("Cheats/Toggle"));
    // The window is switched on directly, because the toggle is hidden as well.
    lounge->Find("Cheats/Window")->SetActive(true);
    RunFrames(1);

    auto field = At<engine::ui::InputField>("Cheats/Window/Box/Dice/Field");
    auto button = At<engine::ui::Button>("Cheats/Window/Box/Dice/Go");
    EXPECT_FALSE(button->IsInteractable());
    // Spaces alone count as empty, so the button stays closed until there is some other text.
    field->SetText("   ");
    EXPECT_FALSE(button->IsInteractable());
    field->SetText("12");
    EXPECT_TRUE(button->IsInteractable());
    button->Press();
    // Nothing was chosen for the next dice value, so the command carries the panel's starting
    // value of 1.
    At<engine::ui::Button>("Cheats/Window/Box/Next/Go")->Press();
    At<engine::ui::Button>("Cheats/Window/Box/Purge")->Press();
    EXPECT_THAT(cheats.sent, ElementsAre("rolls 12", "next 1", "purge 0"));
    EXPECT_THAT(At<engine::ui::Dropdown>("Cheats/Window/Box/Tier/Field")->Options(),
                ElementsAre("1", "2", "3", "4", "5"));

    // A lone minus sign is not a number. The press logs an error that names the cheat and the
    // text, and the list of sent commands stays as it was.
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
    // The exception does not leave Press: the test goes on to the second button, and each of the
    // two presses leaves one logged error.
    At<engine::ui::Button>("Cheats/Window/Box/Items/Go")->Press();
    At<engine::ui::Button>("Cheats/Window/Box/Purge")->Press();
    EXPECT_THAT(cheats.sent, IsEmpty());
    EXPECT_THAT(errors, ElementsAre(HasSubstr("The method or operation is not implemented."),
                                    HasSubstr("The method or operation is not implemented.")));
}

TEST_F(TollmereCheatsTest, AmountsAreWholeNumbers) {
    // Spaces around the number and a leading sign are accepted. A fraction, trailing letters or
    // blank text give no value, and neither does 9999999999, which is above the largest 32-bit
    // int, 2147483647; it is refused and not cut down to fit.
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
