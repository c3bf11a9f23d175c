/*
 * Runs the popup that confirms leaving a match. SetAmount swaps the loader for the formatted
 * amount and its icon, while QuitGameplay and ClosePopup are registered as named actions for the
 * template to call.
 */
#include "lobby/ingame/QuitGameplayPopup.h"

#include "common/format/Currency.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"

namespace zuviva {

void QuitGameplayPopup::Describe(engine::ComponentDescription<QuitGameplayPopup>& description) {
    description.Required("_loseAmountText", &QuitGameplayPopup::_loseAmountText)
        .Required("_coinsIcon", &QuitGameplayPopup::_coinsIcon)
        .Required("_loader", &QuitGameplayPopup::_loader)
        .Action("QuitGameplay", &QuitGameplayPopup::QuitGameplay)
        .Action("ClosePopup", &QuitGameplayPopup::ClosePopup);
}

void QuitGameplayPopup::SetAmount(std::int64_t amountToLose) {
    _loader->SetActive(false);
    _loseAmountText->SetText(Currency::Format(static_cast<double>(amountToLose), "", CurrencyFormat::LONG));
    _loseAmountText->GetNode()->SetActive(true);
    _coinsIcon->SetActive(true);
}

void QuitGameplayPopup::QuitGameplay() {
    if (_confirmed || IsClosing())
        return;
    // Set before the event is raised, so a second press, even one made from inside a handler,
    // reports nothing.
    _confirmed = true;
    QuitConfirmed.Raise();
    ClosePopup();
}

} // namespace zuviva
