#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/events/PointerHandlers.h"
#include "engine/ui/graphics/Image.h"

#include <string>

namespace zuviva {

/// Beside a button: a click moves its slider to the slider's minimum or maximum, and the button's face shows
/// whether the slider sits there.
class SliderExtremeSelectButton : public engine::Component {
public:
    enum class Extreme { Min = 0, Max = 1 };

    static void Describe(engine::ComponentDescription<SliderExtremeSelectButton>& description);

    void IndicateExtreme();
    void OnValueChanged(float value);
    bool InExtreme = false;

    std::string selectedSprite;
    std::string selectedSpriteInnerOn;
    std::string selectedSpriteInnerOff;
    engine::Ref<engine::ui::Image> targetInnerImage;
    engine::Ref<engine::ui::Slider> targetSlider;
    Extreme extreme = Extreme::Max;

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    engine::Ref<engine::ui::Image> Face() const;
    std::string normalSprite;
};

} // namespace zuviva

namespace engine {
template <>
struct EnumNames<zuviva::SliderExtremeSelectButton::Extreme> {
    static constexpr std::array values{std::pair{"min", zuviva::SliderExtremeSelectButton::Extreme::Min},
                                       std::pair{"max", zuviva::SliderExtremeSelectButton::Extreme::Max}};
};
} // namespace engine
