/*
 * Finds the frame's images by child position and sizes its header and footer strips. `UpdateView`
 * fills the references that the setters work through, so a factor set earlier is only stored until
 * then, while a background sprite set earlier has no effect.
 */
#include "ui/views/ColoredFrame.h"

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/Image.h"

#include <cmath>

namespace zuviva {

void ColoredFrame::Describe(engine::ComponentDescription<ColoredFrame>& description) {
    description.Field("_headerScale", &ColoredFrame::_headerScale).Field("_footerScale", &ColoredFrame::_footerScale);
}

void ColoredFrame::UpdateView() {
    const auto children = GetNode()->Children();
    auto imageAt = [&](std::size_t index) {
        // A frame with fewer than four children gets empty references for the rest, which the
        // later steps skip.
        return index < children.size()
                   ? engine::Ref<engine::ui::Image>(children[index]->GetComponent<engine::ui::Image>())
                   : engine::Ref<engine::ui::Image>{};
    };
    _background = imageAt(0);
    _overlay = imageAt(1);
    _header = imageAt(2);
    _footer = imageAt(3);
    ApplyScale(_header, _headerScale);
    ApplyScale(_footer, _footerScale);
}

void ColoredFrame::ApplyScale(const engine::Ref<engine::ui::Image>& strip, float scale) {
    auto image = strip.Lock();
    if (!image)
        return;
    auto node = image->GetNode();
    // A factor of 0.5 gives a height of 59.5, and so does -0.5, since only the size of the factor
    // counts. A strip hidden by 0 comes back with the next other factor.
    node->SetActive(scale != 0);
    if (auto rect = node->GetComponent<engine::RectTransform>())
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, std::abs(scale) * DEFAULT_BORDER_HEIGHT);
}

void ColoredFrame::SetHeaderScale(float scale) {
    _headerScale = scale;
    ApplyScale(_header, scale);
}

void ColoredFrame::SetFooterScale(float scale) {
    _footerScale = scale;
    ApplyScale(_footer, scale);
}

std::string ColoredFrame::backgroundImage() const {
    auto image = _background.Lock();
    return image ? image->SpriteName() : "";
}

void ColoredFrame::SetBackgroundImage(std::string sprite) {
    if (auto image = _background.Lock())
        image->SetSprite(std::move(sprite));
}

} // namespace zuviva
