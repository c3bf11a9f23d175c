/*
 * Turns what is typed or picked in the cheat window into commands for the board game's
 * communications. Text from a field or dropdown goes through ParseAmount in CallWithAmount and
 * then, as an int, through Call to a send method; the purge has no value and enters at Call
 * directly. Both components wire their buttons on the first enable and keep a flag so that later
 * enables leave the wiring and the window alone. The controller is looked up again for each
 * command, so none is stored here. Bad text, missing communications and unimplemented cheats end
 * as log lines.
 */
#include "features/tollmere/lounge/cheats/TollmereCheatsView.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "features/framework/host/adapter/NotImplementedError.h"
#include "features/tollmere/controllers/BaseTollmereController.h"

#include <charconv>
#include <utility>

namespace zuviva {

namespace {

// Tells only blank from non-blank: "  " gives false, while "abc" gives true and is refused later
// by ParseAmount.
bool HasText(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

/// Replaces the button's listeners by `onClick`.
void Rebind(const engine::Ref<engine::ui::Button>& button, engine::Object& owner, std::function<void()> onClick) {
    auto live = button.Lock();
    if (!live)
        return;
    // Clearing drops the listeners that others added too, so one click runs exactly the action
    // bound here.
    live->clicked.Clear();
    live->clicked.Subscribe(owner, std::move(onClick));
}

} // namespace

void TollmereCheatsButtonView::Describe(engine::ComponentDescription<TollmereCheatsButtonView>& description) {
    description.Required("cheatsButton", &TollmereCheatsButtonView::cheatsButton)
        .Required("cheatsWindow", &TollmereCheatsButtonView::cheatsWindow);
}

void TollmereCheatsButtonView::OnEnabled() {
    // The exchange hands back the old flag: false on the first enable, which goes on, and true
    // afterwards, which returns before the window could be hidden again.
    if (std::exchange(_bound, true))
        return;
    if (auto button = cheatsButton.Lock())
        button->GetNode()->SetActive(false);
    if (auto window = cheatsWindow.Lock())
        window->SetActive(false);
    // The click inverts the window's own active flag, so there is no separate open state to keep
    // in step when something else hides the window.
    Rebind(cheatsButton, *this, [this] {
        if (auto window = cheatsWindow.Lock())
            window->SetActive(!window->ActiveSelf());
    });
}

void TollmereCheatsView::Describe(engine::ComponentDescription<TollmereCheatsView>& description) {
    description.Required("diceAmountInputField", &TollmereCheatsView::diceAmountInputField)
        .Required("diceAmountButton", &TollmereCheatsView::diceAmountButton)
        .Required("nextDiceValueDropdown", &TollmereCheatsView::nextDiceValueDropdown)
        .Required("nextDiceValueButton", &TollmereCheatsView::nextDiceValueButton)
        .Required("bossHpInputField", &TollmereCheatsView::bossHpInputField)
        .Required("bossHpButton", &TollmereCheatsView::bossHpButton)
        .Required("tierDropdown", &TollmereCheatsView::tierDropdown)
        .Required("tierButton", &TollmereCheatsView::tierButton)
        .Required("goBarFillPercentageInputField", &TollmereCheatsView::goBarFillPercentageInputField)
        .Required("goBarFillPercentageButton", &TollmereCheatsView::goBarFillPercentageButton)
        .Required("goBarFillWithItemsInputField", &TollmereCheatsView::goBarFillWithItemsInputField)
        .Required("goBarFillWithItemsButton", &TollmereCheatsView::goBarFillWithItemsButton)
        .Required("mainCheatsWindow", &TollmereCheatsView::mainCheatsWindow)
        .Required("closeWindowButton", &TollmereCheatsView::closeWindowButton)
        .Required("purgeButton", &TollmereCheatsView::purgeButton);
}

void TollmereCheatsView::OnEnabled() {
    if (!std::exchange(_bound, true))
        Bind();
}

// Expects to run once, from the first enable. The dropdown buttons and the purge stay out of the
// disabling loop below, as they need no typed text.
void TollmereCheatsView::Bind() {
    Rebind(diceAmountButton, *this, [this] { SetDiceAmount(); });
    Rebind(nextDiceValueButton, *this, [this] { SetNextDiceValue(); });
    Rebind(bossHpButton, *this, [this] { SetBossHpDamage(); });
    Rebind(tierButton, *this, [this] { SetTier(); });
    Rebind(goBarFillPercentageButton, *this, [this] { SetGoBarFillPercentage(); });
    Rebind(goBarFillWithItemsButton, *this, [this] { SetGoBarFillWithItems(); });
    Rebind(purgeButton, *this, [this] { PurgePlan(); });
    // A button that sends a typed amount waits for the amount.
    for (const auto& [field, button] :
         {std::pair{diceAmountInputField, diceAmountButton}, std::pair{bossHpInputField, bossHpButton},
          std::pair{goBarFillPercentageInputField, goBarFillPercentageButton},
          std::pair{goBarFillWithItemsInputField, goBarFillWithItemsButton}}) {
        // Off from the start, because the listener below runs only when the text changes.
        if (auto live = button.Lock())
            live->SetInteractable(false);
        if (auto input = field.Lock()) {
            input->valueChanged.Clear();
            // The button reference is captured by copy: the pairs of this loop are gone by the
            // time the player types.
            input->valueChanged.Subscribe(*this, [button](const std::string& text) {
                if (auto live = button.Lock())
                    live->SetInteractable(HasText(text));
            });
        }
    }
    // The option texts are themselves the values sent, since DropdownText returns the text and
    // ParseAmount reads it: "3" becomes 3.
    if (auto dropdown = nextDiceValueDropdown.Lock())
        dropdown->SetOptions({"1", "2", "3", "4", "5", "6"});
    if (auto dropdown = tierDropdown.Lock()) {
        std::vector<std::string> tiers;
        auto controller = BaseTollmereController::Instance();
        // Without a controller or its progress the count is 0 and the dropdown gets an empty list.
        // The list is built with the binding, so later enables don't rebuild it.
        const int count = controller && controller->progress() ? controller->tiersAmount() : 0;
        // Tiers count from 1: an amount of 3 gives "1", "2" and "3".
        for (int tier = 1; tier <= count; ++tier)
            tiers.push_back(std::to_string(tier));
        dropdown->SetOptions(std::move(tiers));
    }
    Rebind(closeWindowButton, *this, [this] {
        if (auto window = mainCheatsWindow.Lock())
            window->SetActive(false);
    });
}

// Trims, drops one leading plus, then demands that the whole rest is a number. " +12 " becomes
// "+12", then "12", and gives 12; "-5" gives -5.
std::optional<int> TollmereCheatsView::ParseAmount(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    // This must come before the substr, which throws when it starts at npos.
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, last - first + 1);
    // std::from_chars accepts a minus but no plus. A lone "+" leaves an empty text, which it then
    // refuses.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error covers text without digits and values too big for an int, such as "3000000000".
    // The end check catches a tail: "12a" parses as 12 but stops before the "a".
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string TollmereCheatsView::FieldText(const engine::Ref<engine::ui::InputField>& field) {
    auto live = field.Lock();
    return live ? live->Value() : std::string();
}

// A missing dropdown or a selection outside the options gives an empty text, which CallWithAmount
// logs as no valid amount instead of sending. The sign is tested before the cast, which would turn
// -1 into a huge index.
std::string TollmereCheatsView::DropdownText(const engine::Ref<engine::ui::Dropdown>& dropdown) {
    auto live = dropdown.Lock();
    if (!live || live->Value() < 0 || static_cast<std::size_t>(live->Value()) >= live->Options().size())
        return {};
    return live->Options()[static_cast<std::size_t>(live->Value())];
}

void TollmereCheatsView::Call(const std::function<void(ITollmereCommunications&)>& call) {
    auto controller = BaseTollmereController::Instance();
    auto comms = controller ? controller->comms() : nullptr;
    if (!comms) {
        engine::LogError("TollmereCheatsView: the board game has no communications");
        return;
    }
    try {
        // Only the not-implemented error ends here as a log line; other exceptions pass on to the
        // button's click.
        call(*comms);
    } catch (const NotImplementedError& error) {
        engine::LogError("TollmereCheatsView: {}", error.what());
    }
}

// Parses before it looks for communications, so bad text never reaches them. The operation name
// serves the log line alone.
void TollmereCheatsView::CallWithAmount(std::string_view operation, const std::string& text,
                                        const std::function<void(ITollmereCommunications&, int)>& call) {
    const auto amount = ParseAmount(text);
    if (!amount) {
        engine::LogError("No valid int amount was given to cheat {}! Value given was: '{}'", operation, text);
        return;
    }
    // Capturing by reference holds because Call runs the function before it returns and doesn't
    // keep it.
    Call([&](ITollmereCommunications& comms) { call(comms, *amount); });
}

void TollmereCheatsView::SetDiceAmount() {
    CallWithAmount("SetDiceAmount", FieldText(diceAmountInputField),
                   [](ITollmereCommunications& comms, int amount) { comms.SendSetRollsCheatCommand(amount); });
}

// Sends the option's text, not its index: the first entry is at index 0 but sends 1.
void TollmereCheatsView::SetNextDiceValue() {
    CallWithAmount("SetNextDiceValue", DropdownText(nextDiceValueDropdown),
                   [](ITollmereCommunications& comms, int value) { comms.SendSetNextDiceValueCheatCommand(value); });
}

void TollmereCheatsView::SetBossHpDamage() {
    CallWithAmount("SetBossHpDamage", FieldText(bossHpInputField),
                   [](ITollmereCommunications& comms, int value) { comms.SendSetBossHpCheatCommand(value); });
}

void TollmereCheatsView::SetTier() {
    CallWithAmount("SetTier", DropdownText(tierDropdown),
                   [](ITollmereCommunications& comms, int tier) { comms.SendSetUserTierCheatCommand(tier); });
}

void TollmereCheatsView::SetGoBarFillPercentage() {
    CallWithAmount(
        "SetGoBarFillPercentage", FieldText(goBarFillPercentageInputField),
        [](ITollmereCommunications& comms, int value) { comms.SendSetGoBarFillPercentageCheatCommand(value); });
}

void TollmereCheatsView::SetGoBarFillWithItems() {
    CallWithAmount(
        "SetGoBarFillWithItems", FieldText(goBarFillWithItemsInputField),
        [](ITollmereCommunications& comms, int amount) { comms.SendSetGoBarFillWithItemsCheatCommand(amount); });
}

void TollmereCheatsView::PurgePlan() {
    Call([](ITollmereCommunications& comms) { comms.SendPurgeUserPlanCheatCommand(); });
}

} // namespace zuviva
