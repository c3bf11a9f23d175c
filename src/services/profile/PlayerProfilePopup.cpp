#include "services/profile/PlayerProfilePopup.h"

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
        .Required("_trophiesPopup", &PlayerProfilePopup::_trophiesPopup)
        .Required("_albumsToggle", &PlayerProfilePopup::_albumsToggle)
        .Required("_toggleGroup", &PlayerProfilePopup::_toggleGroup)
        .Action("OnClosePopupClicked", &PlayerProfilePopup::OnClosePopupClicked);
}

void PlayerProfilePopup::OnStart() {
    GameplayPopup::OnStart();
    _tabs = {{_profileToggle, TabType::Profile}, {_albumsToggle, TabType::Albums}, {_tilesToggle, TabType::Tiles}};
    for (const auto& tab : _tabs)
        tab.Toggle->valueChanged.Subscribe(*this, [this, type = tab.Tab](bool on) {
            if (on)
                OnTabClicked(type);
        });
    // The tab asked for before the start, or the profile tab for openers that never ask.
    Initialize(_selectedTabType);
}

void PlayerProfilePopup::Initialize(TabType tab) {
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
    _trophiesPopup->SetActive(_selectedTabType == TabType::Albums);
    _tileSkinSelectionView->SetActive(_selectedTabType == TabType::Tiles);
}

engine::Ref<EditProfilePopup> PlayerProfilePopup::Editor() const {
    return _editProfilePopup ? _editProfilePopup->GetComponentInChildren<EditProfilePopup>(true) : nullptr;
}

void PlayerProfilePopup::OnClosePopupClicked() {
    if (auto editor = Editor(); editor && _selectedTabType == TabType::Profile && editor->HasPlayerDataChanged()) {
        editor->CloseBottunOnClick();
        return;
    }
    ClosePopup();
}

} // namespace zuviva
