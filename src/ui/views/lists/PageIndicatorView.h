#pragma once

#include "ui/views/BgViewBehaviour.h"

#include <vector>

namespace engine::ui {
class ContentSizeFitter;
class HorizontalLayoutGroup;
class Toggle;
class ToggleGroup;
} // namespace engine::ui

namespace zuviva {

/// A row of dots, one per page, of which the current page's is on. The dot template lies outside the row: the row's
/// own children are its dots.
class PageIndicatorView : public BgViewBehaviour {
public:
    static void Describe(engine::ComponentDescription<PageIndicatorView>& description);

    /// Takes the row's fitter, layout and toggle group from its own node.
    void Setup();
    int indicatorCount() const { return static_cast<int>(_indicators.size()); }
    /// The first dot that is on, or -1.
    int currentPage() const;
    /// Switches that dot on; an index without a dot changes nothing.
    void SetCurrentPage(int page);
    /// Builds `count` dots, unless the row has that many already, and switches on the dot of `current`.
    void BuildIndicators(int count, int current);
    void ClearIndicators();

protected:
    void OnAdded() override;

private:
    engine::Ref<engine::ui::Toggle> _indicatorTemplate;
    std::vector<engine::Ref<engine::ui::Toggle>> _indicators;
    engine::Ref<engine::ui::ContentSizeFitter> _fitter;
    engine::Ref<engine::ui::HorizontalLayoutGroup> _layout;
    engine::Ref<engine::ui::ToggleGroup> _group;
};

} // namespace zuviva
