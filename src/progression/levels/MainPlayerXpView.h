#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "progression/levels/LevelUpData.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

/// The main player's experience bar: the level in its star and the progress within the level as a fill.
class MainPlayerXpView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<MainPlayerXpView>& description);

    /// Moves the bar to `data`; `Shown` takes it at once. An animated rise fills the bar once per level passed.
    void UpdateView(LevelViewData data, bool shouldAnimate);
    const LevelViewData& Shown() const { return _data; }

private:
    void SetLevel(int level);

    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Image> _fill;
    float _fillSeconds = 0.5f;
    LevelViewData _data;
    engine::Tween _move;
};

} // namespace zuviva
