#pragma once

#include "engine/anim/Clip.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {
class ClipPlayer;
namespace ui {
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

/// Asks whether to leave the match, showing the coins that leaving costs once the server has said how many; a
/// loader turns until then. Confirming reports `QuitConfirmed` once and closes; the close control only closes.
class QuitGameplayPopup : public engine::Component {
public:
    /// The server's answer to the quit-amount query.
    enum class AmountStatus { Applicable = 0, NotApplicable = 1 };

    static void Describe(engine::ComponentDescription<QuitGameplayPopup>& description);

    /// Hides the loader and shows the amount beside a coin.
    void SetAmount(std::int64_t amountToLose);
    /// The answer as it came: an amount shows, anything else is logged and closes the popup.
    void OnAmountAnswer(int status, std::int64_t amount);
    /// The confirm button.
    void QuitGameplay();
    /// The close control, and the end of a confirm.
    void Close();
    engine::Task<> CloseAsync();

    bool IsClosing() const { return _closing; }

    /// The match controller sends the quit.
    engine::Event<> QuitConfirmed;
    /// Raised once, as the popup goes: the quit button comes back unless the match has ended.
    engine::Event<> Closed;

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::Text> _loseAmountText;
    engine::Ref<engine::Node> _coinsIcon;
    engine::Ref<engine::Node> _loader;
    engine::ClipKey _outClip;
    engine::Ref<engine::ClipPlayer> _animation;
    bool _closing = false;
    bool _confirmed = false;
};

} // namespace zuviva
