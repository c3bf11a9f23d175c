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
    const bool levelChanged = data.Level != _data.Level;
    _data = data;
    if (!shouldAnimate || _fillSeconds <= 0) {
        SetLevel(data.Level);
        _fill->SetFillAmount(target);
        return;
    }
    if (!levelChanged) {
        _move = engine::Tweens::Fill(_fill, target, engine::Seconds(_fillSeconds)).SetEase(engine::Ease::OutQuad);
        return;
    }
    auto sequence = engine::Tweens::NewSequence(*this);
    sequence.Append(engine::Tweens::Fill(_fill, 1, engine::Seconds(_fillSeconds)).SetEase(engine::Ease::InOutQuad));
    sequence.AppendCallback([this, level = data.Level] {
        SetLevel(level);
        _fill->SetFillAmount(0);
    });
    sequence.Append(engine::Tweens::Fill(_fill, target, engine::Seconds(_fillSeconds)).SetEase(engine::Ease::OutQuad));
    _move = sequence;
}

void MainPlayerXpView::SetLevel(int level) {
    _levelText->SetText(std::to_string(level));
}

} // namespace zuviva
