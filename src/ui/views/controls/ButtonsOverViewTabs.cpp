/*
 * Shows the hand pointer and a highlight object while the pointer is over a tab, and takes both
 * away when it leaves.
 */
#include "ui/views/controls/ButtonsOverViewTabs.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "ui/views/controls/ButtonsOverView.h"
#include "ui/views/pointer/PointerCursor.h"

namespace zuviva {

void ButtonsOverViewTabs::Describe(engine::ComponentDescription<ButtonsOverViewTabs>& description) {
    description.Field("m_over_object", &ButtonsOverViewTabs::m_over_object)
        .Field("m_selectedTab", &ButtonsOverViewTabs::m_selectedTab);
}

void ButtonsOverViewTabs::ShowOver(bool over) {
    // The highlight is optional: without one, only the pointer changes.
    if (auto highlight = m_over_object.Lock())
        highlight->SetActive(over);
}

void ButtonsOverViewTabs::OnPointerEnter(engine::ui::PointerData&) {
    PointerCursor::Set(ButtonsOverView::kHandCursor);
    ShowOver(true);
}

void ButtonsOverViewTabs::OnPointerExit(engine::ui::PointerData&) {
    PointerCursor::SetDefault();
    ShowOver(false);
}

void ButtonsOverViewTabs::OnPointerClick(engine::ui::PointerData&) {
    // A click brings the default pointer back while still over the tab; the highlight stays until
    // the pointer leaves.
    PointerCursor::SetDefault();
    engine::LogInfo("OnPointerClick tab");
}

} // namespace zuviva
