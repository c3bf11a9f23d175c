#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Node;
namespace ui {
class Button;
class Dropdown;
class InputField;
} // namespace ui
} // namespace engine

namespace zuviva {

class ITollmereCommunications;

/// The lounge's hidden toggle of its cheat window: no code shows it.
class TollmereCheatsButtonView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TollmereCheatsButtonView>& description);

protected:
    void OnEnabled() override;

private:
    engine::Ref<engine::ui::Button> cheatsButton;
    engine::Ref<engine::Node> cheatsWindow;
    bool _bound = false;
};

/// The lounge's cheat window: typed amounts and picked values sent through the feature's communications. The app's
/// own communications offer none of these cheats, so in the app each ends in their not-implemented error.
class TollmereCheatsView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TollmereCheatsView>& description);

    void SetDiceAmount();
    void SetNextDiceValue();
    void SetBossHpDamage();
    void SetTier();
    void SetGoBarFillPercentage();
    void SetGoBarFillWithItems();
    void PurgePlan();

    /// The whole number that the text holds, none when it holds anything else.
    static std::optional<int> ParseAmount(std::string_view text);

protected:
    void OnEnabled() override;

private:
    void Bind();
    void CallWithAmount(std::string_view operation, const std::string& text,
                        const std::function<void(ITollmereCommunications&, int)>& call);
    void Call(const std::function<void(ITollmereCommunications&)>& call);
    static std::string DropdownText(const engine::Ref<engine::ui::Dropdown>& dropdown);
    static std::string FieldText(const engine::Ref<engine::ui::InputField>& field);

    engine::Ref<engine::ui::InputField> diceAmountInputField;
    engine::Ref<engine::ui::Button> diceAmountButton;
    engine::Ref<engine::ui::Dropdown> nextDiceValueDropdown;
    engine::Ref<engine::ui::Button> nextDiceValueButton;
    engine::Ref<engine::ui::InputField> bossHpInputField;
    engine::Ref<engine::ui::Button> bossHpButton;
    engine::Ref<engine::ui::Dropdown> tierDropdown;
    engine::Ref<engine::ui::Button> tierButton;
    engine::Ref<engine::ui::InputField> goBarFillPercentageInputField;
    engine::Ref<engine::ui::Button> goBarFillPercentageButton;
    engine::Ref<engine::ui::InputField> goBarFillWithItemsInputField;
    engine::Ref<engine::ui::Button> goBarFillWithItemsButton;
    engine::Ref<engine::Node> mainCheatsWindow;
    engine::Ref<engine::ui::Button> closeWindowButton;
    engine::Ref<engine::ui::Button> purgeButton;
    bool _bound = false;
};

} // namespace zuviva
