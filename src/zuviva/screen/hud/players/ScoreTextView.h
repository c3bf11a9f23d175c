#pragma once

#include "engine/anim/clips/Clip.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace engine {
class ClipPlayer;
namespace ui {
class Text;
}
} // namespace engine

namespace zuviva {

/// A floating score of the match screen: a move's points, a row's sum or the round's total. It pops in with its
/// player's default clip; its other clips swell it into the rounded total, answer the domino bonus and take it away.
/// The clips move its body, so that flights can move and shrink the score itself meanwhile.
class ScoreTextView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ScoreTextView>& description);

    void SetScoreText(int score);
    /// Shows the rounded score kept by `RoundScore`; the rounding clip calls it at its turning point.
    void SetRoundedScore();
    void ResetScoreSize();

    engine::Task<> PlayDefaultClip();
    /// Plays the rounding clip, which shows `roundedScore` on its way; without one, the number simply changes.
    engine::Task<> RoundScore(int roundedScore);
    engine::Task<> PlayOnZuvivaBonusReceived();
    engine::Task<> PlayOutAnimationAndDestroy();

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::Text> _scoreText;
    engine::ClipKey _loserOut;
    engine::ClipKey _rounding;
    engine::ClipKey _onZuvivaBonusRecieved;
    engine::Ref<engine::ClipPlayer> _animation;
    glm::vec3 _originalScale{1};
    int _roundedScore = 0;
};

} // namespace zuviva
