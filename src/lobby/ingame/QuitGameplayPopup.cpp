#include "lobby/ingame/QuitGameplayPopup.h"

#include "common/format/Currency.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "zuviva/screen/hud/HudEffects.h"

namespace zuviva {

void QuitGameplayPopup::Describe(engine::ComponentDescription<QuitGameplayPopup>& description) {
    description.Required("_loseAmountText", &QuitGameplayPopup::_loseAmountText)
        .Required("_coinsIcon", &QuitGameplayPopup::_coinsIcon)
        .Required("_loader", &QuitGameplayPopup::_loader)
        .Field("_outClip", &QuitGameplayPopup::_outClip)
        .Action("QuitGameplay", &QuitGameplayPopup::QuitGameplay)
        .Action("Close", &QuitGameplayPopup::Close);
}

void QuitGameplayPopup::OnCreated() {
    _animation = GetNode()->GetComponent<engine::ClipPlayer>();
}

void QuitGameplayPopup::SetAmount(std::int64_t amountToLose) {
    _loader->SetActive(false);
    _loseAmountText->SetText(Currency::Format(static_cast<double>(amountToLose), "", CurrencyFormat::LONG));
    _loseAmountText->GetNode()->SetActive(true);
    _coinsIcon->SetActive(true);
}

void QuitGameplayPopup::OnAmountAnswer(int status, std::int64_t amount) {
    if (_closing)
        return;
    if (status == static_cast<int>(AmountStatus::Applicable)) {
        SetAmount(amount);
        return;
    }
    engine::LogError("QuitGameAmountCommand status not applicable, closing quit popup");
    Close();
}

void QuitGameplayPopup::QuitGameplay() {
    if (_confirmed || _closing)
        return;
    _confirmed = true;
    QuitConfirmed.Raise();
    Close();
}

void QuitGameplayPopup::Close() {
    (void)CloseAsync();
}

engine::Task<> QuitGameplayPopup::CloseAsync() {
    if (_closing)
        co_return;
    _closing = true;
    co_await HudClips::Play(_animation, _outClip);
    Closed.Raise();
    GetNode()->Destroy();
}

} // namespace zuviva
