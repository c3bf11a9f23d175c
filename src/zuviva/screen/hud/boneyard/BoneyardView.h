#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class ClipPlayer;
class RectTransform;
namespace ui {
class CanvasGroup;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class BoneyardTileElementView;
class InGameSettingsView;

/// The sliding boneyard panel of the variants that draw: its face-down slots, the number of tiles left, the pips
/// open on the board while it is open, and a tab that stays at the screen's edge while it is closed. The server
/// chooses the tile; the player only picks a slot, which `TileSelected` reports.
class BoneyardView : public engine::Component {
public:
    static constexpr std::string_view ANIMATION_CLIP_BONEYARD_IN = "zuviva/screen/hud/Boneyard_In";
    static constexpr std::string_view ANIMATION_CLIP_BONEYARD_OUT = "zuviva/screen/hud/Boneyard_Out";
    static constexpr std::string_view ANIMATION_CLIP_BONEYARD_TAB_IN = "zuviva/screen/hud/Boneyard_Tab_In";
    static constexpr std::string_view ANIMATION_CLIP_BONEYARD_TAB_OUT = "zuviva/screen/hud/Boneyard_Tab_Out";

    static void Describe(engine::ComponentDescription<BoneyardView>& description);

    /// Makes the game's slots, numbered from 0, and hides the holder.
    void Initialize(int numberOfTiles);
    void UpdateAvailableTilesAmountText(int newAmount);
    /// Slides the panel in. `tiles[i]` tells whether slot i still holds a tile; slots past the list's end count as
    /// taken. An open while a close runs waits for it; an open while open does nothing.
    engine::Task<> OpenAsync(std::vector<bool> tiles, bool shouldAnimate);
    /// One draw's opening: once a running close is over, a closed panel takes the drawing player's tint and the
    /// board's open pips, and an open one keeps those it shows.
    engine::Task<> OpenForDraw(std::vector<bool> tiles, std::set<int> openPips, bool isMainPlayer, bool shouldAnimate);
    /// Slides the panel out; does nothing while closed.
    engine::Task<> CloseAsync();
    /// Marks the slot drawn and gives its world position, where the drawn tile starts; the zero vector for an
    /// unknown slot. A slot drawn already keeps the count as it is.
    glm::vec3 SelectTileAtIndex(int boneyardIndex);
    /// A slot's tap.
    void OnTileSelected(int tileIndex);
    /// Shows the board's open pips, one small tile (0, pip) each, in the set's order.
    void UpdateEdgesMatchSprites(const std::set<int>& matchesPips);
    void SetTilesColor(bool isEnabled);
    /// Locks or unlocks the slots; while the panel slides in they stay locked, and take the asked state once it is in.
    void SetInputLock(bool isLocked);
    /// Holds the tab at its first frame, then lets it slide in after the game-start delay.
    void PlayStartGameAnimation();
    engine::Task<> PlayEndGameAnimation();
    /// Keeps the tab out of the settings menu's way while the panel is closed.
    void FollowSettingsMenu(const engine::Ref<InGameSettingsView>& settings);
    void OnSettingsViewOpenedOrClosed(bool isSettingsMenuOpened);

    bool IsOpen() const { return _isOpen; }
    /// Whether a slot can be picked now: never while the panel slides in.
    bool IsInputOpen() const;
    int AvailableTilesCount() const { return _availableTilesCount; }
    const std::vector<engine::Ref<BoneyardTileElementView>>& Slots() const { return _boneyardTiles; }
    engine::Ref<engine::Node> Tab() const { return _tab; }
    /// The decorative tile laid on the panel; none without its template.
    engine::Ref<engine::Node> RenderedTile() const { return _boneyardRenderedTile; }

    /// The slot the local player tapped; the match controller answers with the draw.
    engine::Event<int> TileSelected;

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::Task<> HoldTabThenSlideIn();
    engine::Task<> WaitForRunningClose();
    void ShowCount();
    void ApplyInputLock();

    engine::Ref<engine::ui::Text> _availableTilesCounter;
    engine::Ref<engine::ui::Text> _tabTilesCounter;
    engine::Ref<engine::RectTransform> _boneyardHolder;
    engine::Ref<engine::ui::CanvasGroup> _graphicRaycaster;
    float _moveDurationInSeconds = 0.8f;
    engine::Ease _enterMoveEase = engine::Ease::Linear;
    engine::Ease _exitMoveEase = engine::Ease::Linear;
    engine::Ref<engine::Node> _tilesParent;
    engine::Ref<engine::Node> _boneyardTileElementTemplate;
    engine::Ref<engine::Node> _tab;
    int _animationDelayOnGameStartInMS = 400;
    engine::Ref<engine::Node> _snakeEdgesMatches;
    /// A template of a tile laid on the panel for its looks, placed at the panel's position as the panel is made.
    std::string _boneyardRenderedTileTemplate;
    engine::Ref<engine::Node> _boneyardRenderedTile;
    engine::Ref<engine::ClipPlayer> _animation;
    engine::Ref<engine::ClipPlayer> _tabAnimation;
    engine::Ref<InGameSettingsView> _settings;

    bool _isOpen = false;
    bool _closing = false;
    bool _opening = false;
    bool _inputLocked = false;
    int _availableTilesCount = 0;
    std::vector<engine::Ref<BoneyardTileElementView>> _boneyardTiles;
};

} // namespace zuviva
