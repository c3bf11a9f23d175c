#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {
class Image;
}

namespace zuviva {

class BoneyardView;

/// One face-down slot of the boneyard panel. Its picture shows while the slot still holds a tile; a tap on it picks
/// the slot.
///
///     <BoneyardTileElementView _tileBackImage="#Back" _enabledTilesColor="#ffffff" _disabledTilesColor="#8e96b3"/>
class BoneyardTileElementView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<BoneyardTileElementView>& description);

    void Initialize(engine::Ref<BoneyardView> boneyard, int index);
    /// Shows the picture while the slot holds a tile, hides it once drawn.
    void ChangeTileIsTakenState(bool isDisplayed);
    bool IsDisplayed() const;
    /// The tint of the local player's draw, or of the opponent's.
    void SetTileState(bool shouldEnableTile);
    /// The picture's button.
    void OnClicked();

    int Index = 0;

private:
    engine::Ref<engine::ui::Image> _tileBackImage;
    engine::Color _enabledTilesColor{1, 1, 1, 1};
    engine::Color _disabledTilesColor{0.6f, 0.6f, 0.7f, 1};
    engine::Ref<BoneyardView> _boneyard;
};

} // namespace zuviva
