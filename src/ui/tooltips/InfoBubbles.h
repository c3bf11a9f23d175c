#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/text/Text.h"

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace zuviva::legacy {

/// One prepared speech bubble of an info button.
class InfoBubble : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<InfoBubble>& description);
    void SetData(std::string description);

private:
    engine::Ref<engine::ui::Text> m_description;
    engine::Ref<engine::RectTransform> m_bg_rect;
    bool m_stretchUp = false;
};

/// An info button that opens, over a blacking-out layer, the one of its four bubbles that points towards the middle
/// of the screen, and closes it on the next press. Its bubbles are the `InfoBubble`s below it, in placement order.
class InfoBubbleContainer : public engine::Component {
public:
    enum class Placement : std::int32_t { RightUp = 0, RightDown = 1, LeftUp = 2, LeftDown = 3, None = 4 };

    static void Describe(engine::ComponentDescription<InfoBubbleContainer>& description);

    void SetData(const std::string& description, Placement placement);
    void SetPlacement(Placement placement, bool saveValue = false);
    void Hide();
    void Button_clicked();

    const std::vector<engine::Ref<InfoBubble>>& InfoBubbles();
    bool IsActive() const { return m_isActive; }
    Placement LastPlacement() const { return m_placement; }

private:
    engine::Ref<engine::Node> m_blackingOut;
    std::vector<engine::Ref<InfoBubble>> m_infoBubbles;
    bool m_isActive = false;
    Placement m_placement = Placement::None;
};

/// Where a goods list view puts its tooltip.
enum class ToolTipPosition : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

/// The tooltip a goods list shows beside its grid: three texts that count the list's goods, and an arrow head on the
/// side facing the list. Its texts are "Text_1" to "Text_3" below it.
class ToolTipView : public engine::Component {
public:
    static constexpr float ARROW_OFFSET = 70;

    static void Describe(engine::ComponentDescription<ToolTipView>& description);

    void Init(glm::vec2 gridSize, ToolTipPosition toolTipPosition, const IMSGoodsList& iMSGoodsList);
    void HideToolTip();

    const std::vector<engine::Ref<engine::ui::Text>>& Texts();
    const engine::Ref<engine::Node>& Head() const { return m_toolTipHead; }

private:
    engine::Ref<engine::Node> m_toolTipHead;
    engine::Ref<engine::RectTransform> m_bg;
    std::vector<engine::Ref<engine::ui::Text>> tmp_Texts;
};

} // namespace zuviva::legacy
