/*
 * Fills the row from a list of prizes and passes control on to whichever selector sits on the same
 * node. InitializePrizeViews must come first: it collects the child views, fills the leading ones
 * and hands them to the selector, and the other methods work on that shown list. StartPicker and
 * StopPickerAndGetPrize only forward to the selector. The caller then passes the chosen view back
 * to have the row lit or darkened around it.
 */
#include "progression/boost/views/EndGameCoinsBoostPrizeViewsHolder.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "progression/boost/selection/IEndGameRVPrizeSelector.h"
#include "progression/boost/views/EndGameCoinsBoostPrizeView.h"

#include <algorithm>

namespace zuviva {

void EndGameCoinsBoostPrizeViewsHolder::OnCreated() {
    auto node = GetNode().Lock();
    // The reference is kept as a component and cast to the interface when needed. With several
    // selectors on the node the last one wins.
    for (const auto& component : node->Components())
        if (auto object = component.Lock(); dynamic_cast<IEndGameRVPrizeSelector*>(object.get()))
            _prizeSelector = component;
    _viewFactory = node->GetComponent<EndGameCoinsBoostPrizeViewsFactory>();
}

IEndGameRVPrizeSelector* EndGameCoinsBoostPrizeViewsHolder::Selector() const {
    auto selector = _prizeSelector.Lock();
    return selector ? dynamic_cast<IEndGameRVPrizeSelector*>(selector.get()) : nullptr;
}

void EndGameCoinsBoostPrizeViewsHolder::InitializePrizeViews(const Data& viewData) {
    // The components beside the holder exist only once its whole template is built.
    if (!_prizeSelector || !_viewFactory)
        OnCreated();
    _prizeViews.clear();
    // Children without a prize view are skipped, so a prize index counts views and not children.
    for (const auto& child : GetNode()->Children())
        if (auto view = child->GetComponent<EndGameCoinsBoostPrizeView>())
            _prizeViews.push_back(view);
    // With 3 prizes and 5 views, 3 are shown and views 3 and 4 are hidden; with 7 prizes and 5
    // views, the last 2 prizes get no view.
    const std::size_t shown = std::min(viewData.GoodsList.size(), _prizeViews.size());
    _shown.assign(_prizeViews.begin(), _prizeViews.begin() + static_cast<std::ptrdiff_t>(shown));
    for (std::size_t i = 0; i < _prizeViews.size(); ++i) {
        auto& view = _prizeViews[i];
        view->GetNode()->SetActive(i < shown);
        if (i >= shown)
            continue;
        const int index = static_cast<int>(i);
        const auto size = GetSizeForIndex(index);
        view->Initialize({.Background = _viewFactory ? _viewFactory->GetBackgroundImage(viewData.State, size)
                                                     : engine::ui::SpriteKey{},
                          .GoodsList = viewData.GoodsList[i],
                          .PrizeViewSize = size,
                          .PrizeViewState = viewData.State,
                          .PrizeIndex = index});
    }
    // Handed over only after the loop, so the selector receives views that are already filled and
    // never a hidden one.
    if (auto* selector = Selector())
        selector->SetPrizeViews(_shown, viewData.StageTime);
    else
        engine::LogError("[CoinsBoost] the prize row {} has no prize selector", GetNode()->Name());
}

engine::Ref<EndGameCoinsBoostPrizeView> EndGameCoinsBoostPrizeViewsHolder::PrizeAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _shown.size())
        return {};
    return _shown[static_cast<std::size_t>(index)];
}

void EndGameCoinsBoostPrizeViewsHolder::StartPicker() {
    if (auto* selector = Selector())
        selector->StartPrizeSelection();
}

engine::Task<engine::Ref<EndGameCoinsBoostPrizeView>> EndGameCoinsBoostPrizeViewsHolder::StopPickerAndGetPrize() {
    auto* selector = Selector();
    // Without a selector the caller gets an empty reference, so the result must be checked before
    // use.
    if (!selector)
        co_return engine::Ref<EndGameCoinsBoostPrizeView>{};
    co_return co_await selector->StopPrizeSelectionAndGetPrize();
}

void EndGameCoinsBoostPrizeViewsHolder::SetPrizeViewsAccordingToSelectedPrize(
    const engine::Ref<EndGameCoinsBoostPrizeView>& selectedPrizeView) {
    // An empty selection matches no view, so the whole row goes dark. The Small size marks the
    // jackpot: only that prize is given particles, in the dress it was filled with.
    for (const auto& view : _shown) {
        if (!view)
            continue;
        if (view != selectedPrizeView)
            view->SetToDarkState();
        else if (view->Size() == EndGameCoinsBoostPrizeViewSize::Small && _viewFactory)
            view->SetSelectedPrizeView(_viewFactory->GetJackpotParticleEffect(view->State()));
        else
            view->SetSelectedPrizeView();
    }
}

// Ends a selection with no winner: the selector is told to stop, the prize it yields is dropped,
// and every shown view is darkened.
void EndGameCoinsBoostPrizeViewsHolder::SetAllPrizeViewsToDisabledState() {
    if (auto* selector = Selector())
        std::ignore = selector->StopPrizeSelectionAndGetPrize();
    for (const auto& view : _shown)
        if (view)
            view->SetToDarkState();
}

} // namespace zuviva
