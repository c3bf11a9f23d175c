#pragma once

#include "engine/scene/Component.h"
#include "slots/game/SlotGameFields.h"

#include <vector>

namespace engine {
class Node;
class RectTransform;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva::slots {

class SlotGameManager;

/// The slot machine's footer: the selected bet with the buttons that lower and raise it and the maximum-bet button
/// that spins at once. Button 1 lowers the bet and button 2 raises it.
class SlotsFooterManager : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<SlotsFooterManager>& description);

    /// Every button takes `SetTo`, except that raising stays off at the last bet.
    void SetAllButtons(bool SetTo);
    /// The two bet buttons as the selected bet allows them, and the bet shown.
    void SetValues();
    void UpdateBetValues();
    void OnBetPlusMinusClick(bool IsPlus);
    void OnBetPlusClick() { OnBetPlusMinusClick(true); }
    void OnBetMinusClick() { OnBetPlusMinusClick(false); }
    void OnMaxBetButtonClick();
    /// Lays the footer out for screens no wider than 4:3.
    void SetFooterDimension();

    engine::Ref<engine::ui::Text> BetValuesText;
    std::vector<engine::Ref<engine::ui::Button>> AllFooterButtons;
    std::vector<engine::Ref<engine::RectTransform>> FooterSections;

protected:
    void OnStart() override;

private:
    engine::Ref<SlotGameManager> Manager() const;
    void SetButton(std::size_t index, bool interactable);
    /// How many bets the game offers, and the selected one's index; none before the game is initialised.
    int BetCount() const;
};

} // namespace zuviva::slots
