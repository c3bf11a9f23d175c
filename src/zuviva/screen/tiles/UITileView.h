#pragma once

#include "engine/scene/Component.h"

#include <string_view>

namespace engine::ui {
class Image;
}

namespace zuviva {

/// A small domino drawn on the interface, whose upper half shows a picture that the caller chooses.
class UITileView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<UITileView>& description);

    /// Shows a sprite of the atlas in the upper half.
    void SetUpSprite(std::string_view sprite);

private:
    engine::Ref<engine::ui::Image> _upPip;
};

} // namespace zuviva
