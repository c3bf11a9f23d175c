/*
 * Moves the cash back's highlight along the row and reports where it stood at the stop.
 * SetPrizeViews comes first, then StartPrizeSelection launches the Rotate loop, which
 * CashBackStepper guides. The loop and the stop share _highlighted, _rotatePrizes and a routine
 * number.
 */
#include "progression/boost/selection/EndGameCashBackPrizeSelector.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "progression/boost/selection/BoostPrizeSelection.h"
#include "progression/boost/views/EndGameCoinsBoostPrizeView.h"

namespace zuviva {

void EndGameCashBackPrizeSelector::Describe(engine::ComponentDescription<EndGameCashBackPrizeSelector>& description) {
    description.Field("defaultOnTimeForEachPrize", &EndGameCashBackPrizeSelector::defaultOnTimeForEachPrize);
}

void EndGameCashBackPrizeSelector::SetPrizeViews(std::vector<engine::Ref<EndGameCoinsBoostPrizeView>> prizeViews,
                                                 float stageTime) {
    _prizeViews = std::move(prizeViews);
    // A stage time of zero or less falls back to the component's own default.
    _waitBetweenStages = stageTime > 0 ? stageTime : defaultOnTimeForEachPrize;
    engine::LogInfo("[CoinsBoost] timer for each stage: {}", _waitBetweenStages);
    // Forgets the old row's highlight, so a stop before the first step takes the front prize.
    _highlighted.reset();
}

void EndGameCashBackPrizeSelector::StartPrizeSelection() {
    if (_prizeViews.empty() || _rotatePrizes)
        return;
    _rotatePrizes = true;
    std::ignore = Rotate();
}

engine::Task<> EndGameCashBackPrizeSelector::Rotate() {
    // The number tells loops apart. If loop 1 is stopped, the number becomes 2, and a restart
    // takes 3; should loop 1 wake only then, it finds _rotatePrizes true again but its number
    // outdated, and ends.
    const int routine = ++_routine;
    CashBackStepper stepper(static_cast<int>(_prizeViews.size()));
    int index = 0;
    while (_rotatePrizes && routine == _routine) {
        EnablePrizeByIndex(index);
        // index already names the next prize during the wait, which is why the stop reads
        // _highlighted instead.
        index = stepper.GetNextPrizeIndex(index);
        // Real time: the game's time scale does not hurry the highlight.
        const auto until = engine::Time::Realtime() + engine::Seconds(_waitBetweenStages);
        while (_rotatePrizes && routine == _routine && engine::Time::Realtime() < until)
            co_await engine::NextFrame(DestroyToken());
    }
}

void EndGameCashBackPrizeSelector::EnablePrizeByIndex(int index) {
    _highlighted = index;
    // An empty view is skipped but keeps its place, so index still counts positions in the full
    // row.
    for (std::size_t i = 0; i < _prizeViews.size(); ++i) {
        const auto& view = _prizeViews[i];
        if (!view)
            continue;
        if (static_cast<int>(i) == index) {
            view->EnableFrame();
            view->SetGraphicsToState(false);
        } else {
            view->SetToDarkState();
        }
    }
}

engine::Task<engine::Ref<EndGameCoinsBoostPrizeView>> EndGameCashBackPrizeSelector::StopPrizeSelectionAndGetPrize() {
    _rotatePrizes = false;
    ++_routine;
    // Covers a stop before any highlight and an index past the row; an empty row yields an empty
    // Ref.
    if (!_highlighted || *_highlighted >= static_cast<int>(_prizeViews.size()))
        co_return _prizeViews.empty() ? engine::Ref<EndGameCoinsBoostPrizeView>{} : _prizeViews.front();
    co_return _prizeViews[static_cast<std::size_t>(*_highlighted)];
}

} // namespace zuviva
