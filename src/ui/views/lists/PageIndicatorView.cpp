/*
 * Shows a row of toggles as page dots cloned from a template. No page number is stored: the
 * current page is read from the dot that is on, and selecting a page switches its dot on, with the
 * shared toggle group tying the dots together. Dots are made again only when the count changes.
 */
#include "ui/views/lists/PageIndicatorView.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "ui/geometry/RectTransformExtensions.h"

namespace zuviva {

void PageIndicatorView::Describe(engine::ComponentDescription<PageIndicatorView>& description) {
    description.Required("_indicatorTemplate", &PageIndicatorView::_indicatorTemplate);
}

void PageIndicatorView::OnAdded() {
    BgViewBehaviour::OnAdded();
    Setup();
}

void PageIndicatorView::Setup() {
    auto node = GetNode();
    _fitter = node->GetComponent<engine::ui::ContentSizeFitter>();
    _layout = node->GetComponent<engine::ui::HorizontalLayoutGroup>();
    _group = node->GetComponent<engine::ui::ToggleGroup>();
}

// The first dot that is on wins; -1 means that none is, as with an empty row.
int PageIndicatorView::currentPage() const {
    for (std::size_t i = 0; i < _indicators.size(); ++i)
        if (auto dot = _indicators[i].Lock(); dot && dot->IsOn())
            return static_cast<int>(i);
    return -1;
}

void PageIndicatorView::SetCurrentPage(int page) {
    // A page outside the row leaves the present dot on.
    if (page < 0 || page >= indicatorCount())
        return;
    if (auto dot = _indicators[static_cast<std::size_t>(page)].Lock())
        dot->SetIsOn(true);
}

void PageIndicatorView::BuildIndicators(int count, int current) {
    // Looks the group and layout up again, so building does not depend on OnAdded having run.
    Setup();
    if (count != indicatorCount()) {
        ClearIndicators();
        auto dotTemplate = _indicatorTemplate.Lock();
        if (!dotTemplate && count > 0)
            engine::LogError("{} has no dot template", GetNode()->Name());
        for (int i = 0; dotTemplate && i < count; ++i) {
            auto dot = dotTemplate->GetNode()->Clone(GetNode());
            dot->SetName("Dot" + std::to_string(i));
            dot->SetActive(true);
            auto toggle = dot->GetComponent<engine::ui::Toggle>().Lock();
            // Switched off before it joins the group, so a template stored as on does not add a
            // row of lit dots.
            toggle->SetIsOn(false, false);
            toggle->SetGroup(_group);
            // The dots only display the page; the user cannot turn pages with them.
            toggle->SetInteractable(false);
            _indicators.emplace_back(toggle);
        }
    }
    SetCurrentPage(current);
    if (auto layout = _layout.Lock())
        RectTransformExtensions::RebuildOnce(*layout);
}

// Every child of this node is destroyed, not only the dots, so anything that must outlast a
// rebuild, the template included, has to live elsewhere.
void PageIndicatorView::ClearIndicators() {
    for (const auto& child : GetNode()->Children())
        child->DestroyAndDetach();
    _indicators.clear();
}

} // namespace zuviva
