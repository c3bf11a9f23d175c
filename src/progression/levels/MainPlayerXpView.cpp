#include "progression/levels/MainPlayerXpView.h"

#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace zuviva {

void MainPlayerXpView::Describe(engine::ComponentDescription<MainPlayerXpView>& description) {
    description.Required("_levelText", &MainPlayerXpView::_levelText)
        .Required("_fill", &MainPlayerXpView::_fill)
        .Field("_fillSeconds", &MainPlayerXpView::_fillSeconds);
}

void MainPlayerXpView::UpdateView(LevelViewData data, bool shouldAnimate) {
    _move.Kill();
    const float target = std::clamp(data.Progress, 0, 100) / 100.0f;
    const int from = _data.Level;
    _data = data;
    if (!shouldAnimate || _fillSeconds <= 0 || data.Level < from) {
        SetLevel(data.Level);
        _fill->SetFillAmount(target);
        return;
    }
    // Each level passed is one full fill, the label counting up as the bar empties again.
    const engine::Seconds fill(_fillSeconds);
    auto sequence = engine::Tweens::NewSequence(*this);
    for (int level = from; level < data.Level; ++level) {
        sequence.Append(engine::Tweens::Fill(_fill, 1, fill).SetEase(engine::Ease::InOutQuad));
        sequence.AppendCallback([this, next = level + 1] {
            SetLevel(next);
            _fill->SetFillAmount(0);
        });
    }
    sequence.Append(engine::Tweens::Fill(_fill, target, fill).SetEase(engine::Ease::OutQuad));
    _move = sequence;
}

void MainPlayerXpView::SetLevel(int level) {
    _levelText->SetText(std::to_string(level));
}

} // namespace zuviva
