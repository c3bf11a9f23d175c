#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/ui/events/PointerHandlers.h"
#include "engine/ui/graphics/Graphic.h"

#include <optional>

namespace zuviva {

/// A full-screen graphic on the top layer, normally click-through, that a flow arms to await the next click
/// anywhere. Clicks on the optional blocker's region reach that region's controls instead of ending the wait.
class UiClickCatcher : public engine::Component, public engine::ui::PointerClickHandler {
public:
    /// The one that the view root knows: the last to start.
    static engine::Ref<UiClickCatcher> Current();

    /// One wait at a time: a new one replaces the last, which then never completes. Its token's registration ends
    /// with the wait, so cancelling an old token later touches nothing.
    engine::Task<engine::ui::PointerData> WaitForClick(engine::CancellationToken cancellationToken = {},
                                                       engine::Ref<engine::Node> blocker = {});
    void CancelWaitForClick();
    bool IsWaiting() const;
    void OnPointerClick(engine::ui::PointerData& data) override;

protected:
    void OnStart() override;

private:
    void SetCatching(bool catching);

    std::optional<engine::TaskCompletionSource<engine::ui::PointerData>> _clickUTCS;
    engine::Ref<engine::ui::Graphic> _graphic;
    engine::Ref<engine::Node> _blocker;
    engine::CancellationRegistration _registration;
};

} // namespace zuviva
