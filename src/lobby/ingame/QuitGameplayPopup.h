#pragma once

#include "engine/async/Event.h"
#include "ui/popups/base/GameplayPopup.h"

#include <cstdint>

namespace engine::ui {
class Text;
}

namespace zuviva {

/// Asks whether to leave the match, showing the coins that leaving costs once the server has said how many; a
/// loader turns until then. Confirming reports `QuitConfirmed` once and closes; the close control only closes.
class QuitGameplayPopup : public GameplayPopup {
public:
    static void Describe(engine::ComponentDescription<QuitGameplayPopup>& description);

    /// Hides the loader and shows the amount beside a coin.
    void SetAmount(std::int64_t amountToLose);
    /// The confirm button.
    void QuitGameplay();

    /// The match controller sends the quit.
    engine::Event<> QuitConfirmed;

private:
    engine::Ref<engine::ui::Text> _loseAmountText;
    engine::Ref<engine::Node> _coinsIcon;
    engine::Ref<engine::Node> _loader;
    bool _confirmed = false;
};

} // namespace zuviva
