#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "progression/stars/StarsModel.h"

#include <functional>

namespace zuviva {

class StarsBarView;

/// The stars bar that the match's info bar opens under its star: the point gap so far and the multiplier it earns.
/// It is not queued as a popup; a tap anywhere, the back key or the start of the round's end closes it.
class StarsBarTooltipPopup : public engine::Component {
public:
    /// Ties `close` to the back key and to the start of a round's end; gives back what undoes that.
    static inline std::function<std::function<void()>(std::function<void()> close)> closeTriggers;

    static void Describe(engine::ComponentDescription<StarsBarTooltipPopup>& description);

    /// Fills the bar and waits for a tap anywhere, then closes. A cancelled wait ends the task so and leaves the
    /// tooltip up for its owner to close.
    engine::Task<> Open(StarsBarData barData, bool shouldAnimate, engine::CancellationToken cancellationToken);
    /// Once only; later calls return at once.
    engine::Task<> Close();
    void UpdateBar(const StarsBarData& newBarData);
    bool IsClosing() const { return _isClosing; }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::Ref<StarsBarView> _bar;
    float _duration = 0.15f;
    bool _isClosing = false;
    std::function<void()> _releaseTriggers;
};

} // namespace zuviva
