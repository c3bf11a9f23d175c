/*
 * Runs a popup in which each toggle shows one page. The start lists the two built-in toggles,
 * appends those made from a registry of feature tabs shared by the whole program, and then
 * subscribes to them all. A tap and a call of Initialize both store the chosen tab and end in
 * UpdateContent, which derives the visibility of the pages from that one value. A started popup
 * does not read the registry again, so a tab has to be registered before the popup starts.
 */
#include "services/profile/PlayerProfilePopup.h"

#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Toggle.h"
#include "services/profile/EditProfilePopup.h"

#include <algorithm>

namespace zuviva {

void PlayerProfilePopup::Describe(engine::ComponentDescription<PlayerProfilePopup>& description) {
    description.Required("_editProfilePopup", &PlayerProfilePopup::_editProfilePopup)
        .Required("_tileSkinSelectionView", &PlayerProfilePopup::_tileSkinSelectionView)
        .Required("_profileToggle", &PlayerProfilePopup::_profileToggle)
        .Required("_tilesToggle", &PlayerProfilePopup::_tilesToggle)
        .Required("_featurePages", &PlayerProfilePopup::_featurePages)
        .Required("_tabRow", &PlayerProfilePopup::_tabRow)
        .Required("_toggleGroup", &PlayerProfilePopup::_toggleGroup)
        .Action("OnClosePopupClicked", &PlayerProfilePopup::OnClosePopupClicked);
}

namespace {

// A static inside the function is built on first use, so registering a tab does not depend on the
// order in which other statics are initialised.
std::vector<PlayerProfilePopup::FeatureTab>& FeatureTabs() {
    static std::vector<PlayerProfilePopup::FeatureTab> tabs;
    return tabs;
}

} // namespace

void PlayerProfilePopup::AddTab(FeatureTab tab) {
    auto& tabs = FeatureTabs();
    // Replacing in place keeps the earlier entry's position, and with it the order in which the
    // buttons are inserted.
    if (const auto found = std::ranges::find(tabs, tab.tab, &FeatureTab::tab); found != tabs.end())
        *found = std::move(tab);
    else
        tabs.push_back(std::move(tab));
}

void PlayerProfilePopup::MakeFeatureTabs() {
    auto* app = engine::Application::Current();
    if (!app)
        return;
    // The pages are made out of sight, so that none starts before its tab is chosen.
    _featurePages->SetActive(false);
    for (const auto& feature : FeatureTabs()) {
        const auto button = app->Library().Instantiate(feature.buttonTemplate, _tabRow);
        const auto toggle = button ? button->GetComponent<engine::ui::Toggle>() : engine::Ref<engine::ui::Toggle>();
        const auto page = app->Library().Instantiate(feature.pageTemplate, _featurePages);
        if (!toggle || !page) {
            // One of the two may exist even so. It is destroyed, so that no button is left without
            // a page and no page without a button.
            engine::LogError("The profile's tab {} has no toggle or no page", static_cast<int>(feature.tab));
            for (const auto& made : {button, page})
                if (made)
                    made->Destroy();
            continue;
        }
        // The new button is already counted in the row, so ChildCount() - 1 is its last index:
        // with two buttons before it, an order of 9 becomes 2.
        button->SetSiblingIndex(std::min(feature.order, _tabRow->ChildCount() - 1));
        toggle->SetGroup(_toggleGroup);
        page->SetActive(false);
        _tabs.push_back({toggle, feature.tab});
        _pages.emplace_back(feature.tab, page);
    }
    _featurePages->SetActive(true);
}

void PlayerProfilePopup::OnStart() {
    GameplayPopup::OnStart();
    _tabs = {{_profileToggle, TabType::Profile}, {_tilesToggle, TabType::Tiles}};
    MakeFeatureTabs();
    for (const auto& tab : _tabs)
        tab.Toggle->valueChanged.Subscribe(*this, [this, type = tab.Tab](bool on) {
            if (on)
                OnTabClicked(type);
        });
    // The tab asked for before the start, or the profile tab for openers that never ask.
    Initialize(_selectedTabType);
}

void PlayerProfilePopup::Initialize(TabType tab) {
    // OnStart fills the list before anything else can use it, so an empty list means that the
    // popup has not started.
    if (_tabs.empty()) {
        // Not started yet: the start shows this tab.
        _selectedTabType = tab;
        return;
    }
    const auto found = std::ranges::find(_tabs, tab, &ToggleTab::Tab);
    if (found == _tabs.end()) {
        engine::LogWarning("The profile popup has no tab {}", static_cast<int>(tab));
        return;
    }
    _selectedTabType = tab;
    // Each toggle is set, since the group may not know its toggles before they have started.
    for (const auto& each : _tabs)
        each.Toggle->SetIsOn(each.Tab == tab, false);
    UpdateContent();
}

void PlayerProfilePopup::OnTabClicked(TabType tab) {
    _selectedTabType = tab;
    UpdateContent();
}

void PlayerProfilePopup::UpdateContent() {
    _editProfilePopup->SetActive(_selectedTabType == TabType::Profile);
    for (const auto& [tab, page] : _pages)
        if (page)
            page->SetActive(_selectedTabType == tab);
    _tileSkinSelectionView->SetActive(_selectedTabType == TabType::Tiles);
}

engine::Ref<EditProfilePopup> PlayerProfilePopup::Editor() const {
    return _editProfilePopup ? _editProfilePopup->GetComponentInChildren<EditProfilePopup>(true) : nullptr;
}

void PlayerProfilePopup::OnClosePopupClicked() {
    // The editor takes over the close only while its tab is selected and it holds changes. This
    // popup then does not close itself here.
    if (auto editor = Editor(); editor && _selectedTabType == TabType::Profile && editor->HasPlayerDataChanged()) {
        editor->CloseBottunOnClick();
        return;
    }
    ClosePopup();
}

} // namespace zuviva
