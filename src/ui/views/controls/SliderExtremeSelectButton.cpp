/*
 * Keeps a button's face in step with whether a slider sits at one chosen end. A click marks the
 * face and moves the slider there; a change of the slider marks the face or gives it back its
 * normal sprite. Both paths share InExtreme, which also stops them from calling each other without
 * end.
 */
#include "ui/views/controls/SliderExtremeSelectButton.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace zuviva {

void SliderExtremeSelectButton::Describe(engine::ComponentDescription<SliderExtremeSelectButton>& description) {
    description.Field("selectedSprite", &SliderExtremeSelectButton::selectedSprite)
        .Field("selectedSpriteInnerOn", &SliderExtremeSelectButton::selectedSpriteInnerOn)
        .Field("selectedSpriteInnerOff", &SliderExtremeSelectButton::selectedSpriteInnerOff)
        .Field("targetInnerImage", &SliderExtremeSelectButton::targetInnerImage)
        .Field("targetSlider", &SliderExtremeSelectButton::targetSlider)
        .Field("extreme", &SliderExtremeSelectButton::extreme);
}

engine::Ref<engine::ui::Image> SliderExtremeSelectButton::Face() const {
    return GetNode()->GetComponent<engine::ui::Image>();
}

void SliderExtremeSelectButton::OnCreated() {
    if (auto face = Face())
        normalSprite = face->SpriteName();
    if (!targetSlider) {
        engine::LogError("No accompanied slider assigned for {}. Turning off.", GetNode()->Name());
        SetEnabled(false);
        return;
    }
    targetSlider->valueChanged.Subscribe(*this, [this](float value) {
        if (IsActiveAndEnabled())
            OnValueChanged(value);
    });
    if (auto button = GetNode()->GetComponent<engine::ui::Button>())
        button->clicked.Subscribe(*this, [this] {
            if (IsActiveAndEnabled())
                IndicateExtreme();
        });
}

// Runs the change handler once by hand, so a slider that already sits at the end is marked before
// any change event.
void SliderExtremeSelectButton::OnStart() {
    if (targetSlider)
        OnValueChanged(targetSlider->Value());
}

void SliderExtremeSelectButton::IndicateExtreme() {
    if (auto face = Face(); face && !selectedSprite.empty())
        face->SetSprite(selectedSprite);
    // Set before the slider moves: if SetValue raises valueChanged, OnValueChanged finds the flag
    // set and returns instead of indicating again.
    InExtreme = true;
    targetSlider->SetValue(extreme == Extreme::Max ? targetSlider->MaxValue() : targetSlider->MinValue());
}

void SliderExtremeSelectButton::OnValueChanged(float value) {
    if (auto inner = targetInnerImage.Lock()) {
        // The inner picture depends on zero, not on the chosen end: on a range of 0 to 10, a value
        // of 3 gives the on sprite while the face stays normal.
        const auto& sprite = targetSlider->Value() != 0 ? selectedSpriteInnerOn : selectedSpriteInnerOff;
        if (!sprite.empty())
            inner->SetSprite(sprite);
    }
    const float end = extreme == Extreme::Max ? targetSlider->MaxValue() : targetSlider->MinValue();
    if (value == end) {
        if (!InExtreme)
            IndicateExtreme();
        return;
    }
    if (InExtreme) {
        InExtreme = false;
        if (auto face = Face())
            face->SetSprite(normalSprite);
    }
}

} // namespace zuviva
