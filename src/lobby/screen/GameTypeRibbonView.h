#pragma once

#include "engine/scene/Component.h"
#include "zuviva/match/model/rules/GameVariant.h"

#include <string>

namespace engine {
class Node;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

/// The ribbon that names a table's variant in place of its picture, where the card's felt holds something else.
class GameTypeRibbonView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<GameTypeRibbonView>& description);

    void Initialize(ZuvivaGameVariant gameVariant, bool shouldEnableDarkOverlay, bool isJoker);

private:
    engine::Ref<engine::ui::Image> _ribbonImage;
    engine::Ref<engine::Node> _jokerIcon;
    engine::Ref<engine::Node> _gameTypeDarkenOverlay;
    engine::Ref<engine::ui::Text> _variantName;
    std::string _basicBackground;
    std::string _jokerBackground;
};

} // namespace zuviva
