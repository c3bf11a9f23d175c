/*
 * Shows a score as text and plays the clips that bring it in, round it, answer a bonus and take it
 * away, with the rounded number handed to its clip through a stored field.
 */
#include "zuviva/screen/hud/players/ScoreTextView.h"

#include "engine/anim/clips/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "zuviva/screen/hud/HudEffects.h"

#include <string>

namespace zuviva {

void ScoreTextView::Describe(engine::ComponentDescription<ScoreTextView>& description) {
    // Registered as an action, `SetRoundedScore` can be called from the rounding clip and takes no
    // argument, so the number waits in `_roundedScore`.
    description.Required("_scoreText", &ScoreTextView::_scoreText)
        .Field("_loserOut", &ScoreTextView::_loserOut)
        .Field("_rounding", &ScoreTextView::_rounding)
        .Field("_onZuvivaBonusRecieved", &ScoreTextView::_onZuvivaBonusRecieved)
        .Action("SetRoundedScore", &ScoreTextView::SetRoundedScore);
}

void ScoreTextView::OnCreated() {
    _animation = GetNode()->GetComponent<engine::ClipPlayer>();
    // Kept from creation so that `ResetScoreSize` can undo any later scaling.
    _originalScale = GetNode()->LocalScale();
}

void ScoreTextView::SetScoreText(int score) {
    if (_scoreText)
        _scoreText->SetText(std::to_string(score));
}

void ScoreTextView::SetRoundedScore() {
    SetScoreText(_roundedScore);
}

void ScoreTextView::ResetScoreSize() {
    GetNode()->SetLocalScale(_originalScale);
}

engine::Task<> ScoreTextView::PlayDefaultClip() {
    co_await HudClips::Play(_animation, _animation ? _animation->DefaultClip() : engine::ClipKey{});
}

engine::Task<> ScoreTextView::RoundScore(int roundedScore) {
    // Stored before the clip starts, since the clip reads it midway.
    _roundedScore = roundedScore;
    if (!_animation || _rounding.name.empty()) {
        SetRoundedScore();
        co_return;
    }
    co_await HudClips::Play(_animation, _rounding);
}

engine::Task<> ScoreTextView::PlayOnZuvivaBonusReceived() {
    co_await HudClips::Play(_animation, _onZuvivaBonusRecieved);
}

engine::Task<> ScoreTextView::PlayOutAnimationAndDestroy() {
    // The node goes only after the clip has finished.
    co_await HudClips::Play(_animation, _loserOut);
    GetNode()->Destroy();
}

} // namespace zuviva
