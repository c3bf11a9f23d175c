#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {
class Node;
namespace ui {
class Text;
}
} // namespace engine

namespace zuviva {

class MultiplierStarView;

/// The coins a match brought on a table with stars, beside the multiplier that the stars earned: the winner's look or
/// the loser's, whose coin is greyed.
class EndGameCoinsView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<EndGameCoinsView>& description);

    void SetCoinsView(bool isWinner, std::int64_t coins, int finalMultiplier);

private:
    engine::Ref<MultiplierStarView> _starView;
    engine::Ref<engine::ui::Text> _winnerText;
    engine::Ref<engine::ui::Text> _loserText;
    engine::Ref<engine::Node> _coinGreyEffect;
};

} // namespace zuviva
