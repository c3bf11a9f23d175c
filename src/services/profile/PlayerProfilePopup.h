#pragma once

#include "services/profile/AccountScreens.h"
#include "ui/popups/base/GameplayPopup.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine::ui {
class Toggle;
class ToggleGroup;
} // namespace engine::ui

namespace zuviva {

class EditProfilePopup;

/// The player's profile on tabs: the profile editor, the tile skins and the tabs that features add. It opens on the
/// profile tab unless its opener names another.
class PlayerProfilePopup : public GameplayPopup {
public:
    using TabType = ProfileTab;

    /// A feature's tab: its button, a toggle at its template's root made in the tab row at `order` (its index in the
    /// row, the profile's own tabs counted), and its page, made in the popup's place for pages.
    struct FeatureTab {
        TabType tab;
        std::string buttonTemplate;
        std::string pageTemplate;
        std::size_t order = 0;
    };
    /// Adds a tab to every profile popup made from then on, or replaces the one of that number. A feature adds it
    /// as it registers its components, so that a profile drawn alone shows it too.
    static void AddTab(FeatureTab tab);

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

    void MakeFeatureTabs();

    engine::Ref<engine::Node> _editProfilePopup;
    engine::Ref<engine::Node> _tileSkinSelectionView;
    engine::Ref<engine::Node> _featurePages;
    engine::Ref<engine::Node> _tabRow;
    engine::Ref<engine::ui::Toggle> _profileToggle;
    engine::Ref<engine::ui::Toggle> _tilesToggle;
    engine::Ref<engine::ui::ToggleGroup> _toggleGroup;
    std::vector<ToggleTab> _tabs;
    std::vector<std::pair<TabType, engine::Ref<engine::Node>>> _pages;
    TabType _selectedTabType = TabType::Profile;
};

} // namespace zuviva
