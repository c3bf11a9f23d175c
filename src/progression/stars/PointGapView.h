#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/graphics/Image.h"

namespace engine::ui {
class Text;
}

namespace zuviva {

/// A number of points in the winner's or the loser's look, such as the point gap.
class PointGapView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<PointGapView>& description);

    void Initialize(int numberToShow, bool shouldShowWinnerColors, bool shouldShowTitle);
    void SetWinOrLooseState(bool isWinner, int score);

private:
    engine::Ref<engine::Node> _title;
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::ui::SpriteKey _winnerSprite;
    engine::ui::SpriteKey _looserSprite;
    engine::Ref<engine::ui::Text> _winnerText;
    engine::Ref<engine::ui::Text> _looserText;
};

} // namespace zuviva
