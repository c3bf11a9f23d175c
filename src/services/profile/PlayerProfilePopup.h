#pragma once

#include "services/profile/AccountScreens.h"
#include "ui/popups/base/GameplayPopup.h"

#include <vector>

namespace engine::ui {
class Toggle;
class ToggleGroup;
} // namespace engine::ui

namespace zuviva {

class EditProfilePopup;

/// The player's profile on tabs: the profile editor and the tile skins. It opens on the profile tab unless its
/// opener names another.
class PlayerProfilePopup : public GameplayPopup {
public:
    using TabType = ProfileTab;

    struct ToggleTab {
        engine::Ref<engine::ui::Toggle> Toggle;
        TabType Tab;
    };

    static void Describe(engine::ComponentDescription<PlayerProfilePopup>& description);

    /// Switches the tab's toggle on, which shows its content. A tab that the popup does not have is ignored.
    void Initialize(TabType tab);
    /// The outer close: asks about unsaved profile changes first, else closes.
    void OnClosePopupClicked();

    TabType SelectedTab() const { return _selectedTabType; }
    engine::Ref<EditProfilePopup> Editor() const;

protected:
    void OnStart() override;

private:
    void OnTabClicked(TabType tab);
    void UpdateContent();

    engine::Ref<engine::Node> _editProfilePopup;
    engine::Ref<engine::Node> _tileSkinSelectionView;
    engine::Ref<engine::ui::Toggle> _profileToggle;
    engine::Ref<engine::ui::Toggle> _tilesToggle;
    engine::Ref<engine::ui::ToggleGroup> _toggleGroup;
    std::vector<ToggleTab> _tabs;
    TabType _selectedTabType = TabType::Profile;
};

} // namespace zuviva
