/*
 * Moves the selected bet along the game's list of bets and keeps the footer's text and buttons in
 * step. The list and the selected index live in the SlotGameManager, which is looked up anew by
 * each method that needs it, so no copy of the bet is kept here.
 */
#include "slots/game/SlotsFooterManager.h"

#include "common/format/NumberFormat.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "slots/game/SlotGameManager.h"

namespace zuviva::slots {

void SlotsFooterManager::Describe(engine::ComponentDescription<SlotsFooterManager>& description) {
    using Self = SlotsFooterManager;
    description.Required("BetValuesText", &Self::BetValuesText)
        .Required("AllFooterButtons", &Self::AllFooterButtons)
        .Field("FooterSections", &Self::FooterSections)
        .Action("OnBetPlusClick", &Self::OnBetPlusClick)
        .Action("OnBetMinusClick", &Self::OnBetMinusClick)
        .Action("OnMaxBetButtonClick", &Self::OnMaxBetButtonClick);
}

// The search begins at the parent node, not the footer's own. Without a parent the result is an
// empty reference.
engine::Ref<SlotGameManager> SlotsFooterManager::Manager() const {
    auto parent = GetNode()->Parent().Lock();
    return parent ? parent->GetComponentInParent<SlotGameManager>(true) : engine::Ref<SlotGameManager>{};
}

void SlotsFooterManager::OnStart() {
    const glm::vec2 screen = engine::Service<engine::ui::Ui>().ScreenSize();
    // The ratio test passes below 1.334: 1024 by 768 gives 1.3333 and is laid out anew, 16:9 gives
    // 1.78 and is not. Testing the height first avoids dividing by zero.
    if (screen.y > 0 && screen.x / screen.y - 1.33F < 0.004F)
        SetFooterDimension();
}

void SlotsFooterManager::SetFooterDimension() {
    if (FooterSections.size() > 0)
        if (auto section = FooterSections[0].Lock())
            section->SetAnchoredPosition({-260, 80});
    if (FooterSections.size() > 1)
        if (auto section = FooterSections[1].Lock())
            section->SetAnchoredPosition({260, 80});
    auto manager = Manager().Lock();
    auto back = manager ? manager->GetNode()->FindChild("BackButton").Lock() : nullptr;
    if (auto rect = back ? back->GetComponent<engine::RectTransform>().Lock() : nullptr)
        rect->SetAnchoredPosition({850, -105});
}

// An index past the list or an expired reference is skipped, so callers can use the fixed indices
// 1 and 2 whatever the content supplies.
void SlotsFooterManager::SetButton(std::size_t index, bool interactable) {
    if (index < AllFooterButtons.size())
        if (auto button = AllFooterButtons[index].Lock())
            button->SetInteractable(interactable);
}

int SlotsFooterManager::BetCount() const {
    auto manager = Manager().Lock();
    return manager ? static_cast<int>(manager->Bets().size()) : 0;
}

void SlotsFooterManager::SetAllButtons(bool SetTo) {
    auto manager = Manager().Lock();
    // Also true without a manager or with no bets: a count of 0 makes the limit -1, which an index
    // of 0 already reaches.
    const bool atLastBet = !manager || manager->SelectedBetIndex >= BetCount() - 1;
    for (std::size_t i = 0; i < AllFooterButtons.size(); ++i)
        SetButton(i, i == 2 && atLastBet ? false : SetTo);
}

void SlotsFooterManager::SetValues() {
    auto manager = Manager().Lock();
    const int index = manager ? manager->SelectedBetIndex : 0;
    SetButton(1, index > 0);
    // With five bets, index 3 still allows a raise and index 4 does not.
    SetButton(2, index <= BetCount() - 2);
    UpdateBetValues();
}

void SlotsFooterManager::UpdateBetValues() {
    auto manager = Manager().Lock();
    auto text = BetValuesText.Lock();
    if (manager && text)
        text->SetText(NumberFormat::FormatLong(static_cast<double>(manager->SelectedBet()), -1));
}

void SlotsFooterManager::OnBetPlusMinusClick(bool IsPlus) {
    auto manager = Manager().Lock();
    if (!manager)
        return;
    manager->PlayButtonSound();
    const int last = BetCount() - 1;
    if (IsPlus && manager->SelectedBetIndex < last)
        ++manager->SelectedBetIndex;
    else if (!IsPlus && manager->SelectedBetIndex > 0)
        --manager->SelectedBetIndex;
    SetValues();
}

void SlotsFooterManager::OnMaxBetButtonClick() {
    auto manager = Manager().Lock();
    if (!manager)
        return;
    SetButton(1, true);
    SetButton(2, false);
    const auto& bets = manager->Bets();
    // The search runs from the end of the list: with bets of 10, 50 and 100 and a balance of 60,
    // 100 fails and 50 at index 1 is chosen.
    for (int i = static_cast<int>(bets.size()) - 1; i >= 1; --i)
        if (manager->MyCoinBalance >= bets[static_cast<std::size_t>(i)]) {
            manager->SelectedBetIndex = i;
            break;
        }
    UpdateBetValues();
    manager->StartSlots(false);
}

} // namespace zuviva::slots
