#pragma once

#include "engine/anim/clips/Clip.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace engine {
class ClipPlayer;
namespace ui {
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

/// The domino bonus that appears beside the round's final score and flies into it. The round's end makes one per
/// bonus, moves it and destroys it.
class ZuvivaBonusScoreView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ZuvivaBonusScoreView>& description);

    void SetBonusText(int bonusScore);
    engine::Task<> PlayInAnimation();
    /// Played while the bonus flies into the score.
    engine::Task<> PlayOnBonusGivenAnimation();

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::Text> _bonusNumberText;
    engine::ClipKey _inAniamtion;
    engine::ClipKey _onBonusGivenAniamtion;
    engine::Ref<engine::ClipPlayer> _animation;
};

} // namespace zuviva
