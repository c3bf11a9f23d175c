/*
 * Fills and places two kinds of pop-up: info bubbles opened by a button, and a tooltip beside a
 * goods grid. A press on the button goes through `Button_clicked`, which picks a bubble from the
 * button's place on screen, to `SetPlacement`, which hides the bubbles before it shows the chosen
 * one. `Hide` undoes both the bubble and the dark layer. Bubbles and tooltip texts are looked up
 * below the node on first use and then kept, so children added later are not picked up.
 */
#include "ui/tooltips/InfoBubbles.h"

#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "ui/geometry/RectTransformExtensions.h"
#include "ui/geometry/SceneObjects.h"
#include "ui/tooltips/LegacyPlacement.h"

#include <fmt/format.h>

namespace zuviva::legacy {

void InfoBubble::Describe(engine::ComponentDescription<InfoBubble>& description) {
    description.Field("m_description", &InfoBubble::m_description)
        .Field("m_bg_rect", &InfoBubble::m_bg_rect)
        .Field("m_stretchUp", &InfoBubble::m_stretchUp);
}

void InfoBubble::SetData(std::string description) {
    if (m_description)
        m_description->SetText(std::move(description));
}

// The layer is registered as required because the container uses it without a test, unlike a
// bubble's text.
void InfoBubbleContainer::Describe(engine::ComponentDescription<InfoBubbleContainer>& description) {
    description.Required("m_blackingOut", &InfoBubbleContainer::m_blackingOut)
        .Action("Button_clicked", &InfoBubbleContainer::Button_clicked)
        .Action("Hide", &InfoBubbleContainer::Hide);
}

const std::vector<engine::Ref<InfoBubble>>& InfoBubbleContainer::InfoBubbles() {
    // An empty result is not remembered: while no bubble is found, each call searches again.
    if (m_infoBubbles.empty())
        for (const auto& bubble : GetNode()->GetComponentsInChildren<InfoBubble>(true))
            m_infoBubbles.push_back(bubble);
    return m_infoBubbles;
}

// Gives the bubbles the same text and leaves them hidden. The placement is only remembered, and
// the next opening press replaces it with its own choice.
void InfoBubbleContainer::SetData(const std::string& description, Placement placement) {
    m_placement = placement;
    m_isActive = false;
    for (const auto& bubble : InfoBubbles()) {
        bubble->SetData(description);
        bubble->GetNode()->SetActive(false);
    }
}

void InfoBubbleContainer::SetPlacement(Placement placement, bool) {
    m_placement = placement;
    m_isActive = false;
    for (const auto& bubble : InfoBubbles())
        bubble->GetNode()->SetActive(false);
    if (placement == Placement::None) {
        m_blackingOut->SetActive(false);
        return;
    }
    const auto index = static_cast<std::size_t>(placement);
    // `Placement` values double as indices into the bubbles, so their order in the tree matters.
    // With fewer bubbles than the index needs, none is shown and the container stays inactive.
    if (index < InfoBubbles().size()) {
        m_infoBubbles[index]->GetNode()->SetActive(true);
        m_isActive = true;
    }
}

void InfoBubbleContainer::Hide() {
    m_isActive = false;
    for (const auto& bubble : InfoBubbles())
        bubble->GetNode()->SetActive(false);
    m_blackingOut->SetActive(false);
}

void InfoBubbleContainer::Button_clicked() {
    m_isActive = !m_isActive;
    if (!m_isActive) {
        Hide();
        return;
    }
    // Where it stands on screen, from the screen's middle, also in the frame it was placed in.
    const glm::vec2 screen(engine::Service<engine::ui::Ui>().ScreenSize());
    glm::vec2 at = glm::vec2(GetNode()->WorldPosition());
    if (auto rect = GetNode()->GetComponent<engine::RectTransform>())
        at = RectTransformExtensions::GetScreenRect(*rect).Center() - screen * 0.5F;
    Placement placement;
    // On a 1000 by 800 screen, a button centred at (200, 100) gives (-300, -300), so the bubble
    // opens to the right and up. A coordinate of exactly 0 counts as the right or the upper half.
    if (at.y < 0)
        placement = at.x < 0 ? Placement::RightUp : Placement::LeftUp;
    else
        placement = at.x < 0 ? Placement::RightDown : Placement::LeftDown;
    SetPlacement(placement);
    // `SetPlacement` touches the layer only for `None`, so opening has to switch it on here.
    m_blackingOut->SetActive(true);
}

void ToolTipView::Describe(engine::ComponentDescription<ToolTipView>& description) {
    description.Required("m_toolTipHead", &ToolTipView::m_toolTipHead).Required("m_bg", &ToolTipView::m_bg);
}

const std::vector<engine::Ref<engine::ui::Text>>& ToolTipView::Texts() {
    if (tmp_Texts.empty())
        for (int i = 1;; ++i) {
            // Numbering starts at 1 and the first gap ends the search: with Text_1, Text_2 and
            // Text_4, two are found. A node without a text component still takes its place in the
            // list, which keeps the later indices right.
            auto node = SceneObjects::FindDeepChild(*GetNode(), fmt::format("Text_{}", i));
            if (!node)
                break;
            tmp_Texts.push_back(node->GetComponent<engine::ui::Text>());
        }
    return tmp_Texts;
}

void ToolTipView::Init(glm::vec2 gridSize, ToolTipPosition toolTipPosition, const IMSGoodsList& iMSGoodsList) {
    static constexpr const char* kTypes[] = {"Coins", "Vouchers", "Items"};
    const auto& texts = Texts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // A fourth text, at index 3, would be named by its number, "3", and get no count line.
        const std::string type = i < std::size(kTypes) ? kTypes[i] : std::to_string(i);
        std::string text = fmt::format("This is an item of type {}", type);
        if (i == 0)
            text += fmt::format("\nCoins has {} items", iMSGoodsList.Coins.size());
        else if (i == 1)
            text += fmt::format("\nVouchers has {} items", iMSGoodsList.Vouchers.size());
        else if (i == 2)
            text += fmt::format("\nItems has {} items", iMSGoodsList.InventoryItems.size());
        if (texts[i])
            texts[i]->SetText(std::move(text));
    }
    GetNode()->SetActive(true);
    // Both directions measure by widths, as the tooltip always has.
    const float d = gridSize.x * 0.5f + m_bg->SizeDelta().x * 0.5f + ARROW_OFFSET;
    const auto place = [this](glm::vec2 head, float angle, glm::vec2 tooltip) {
        PlaceLocal(*m_toolTipHead, glm::vec3(head, 0));
        m_toolTipHead->SetLocalEulerAngles({0, 0, angle});
        PlaceLocal(*GetNode(), glm::vec3(tooltip, 0));
    };
    switch (toolTipPosition) {
    case ToolTipPosition::Left:
        // For a grid 400 wide and a background 300 wide, d is 200 + 150 + 70 = 420: the tooltip
        // goes to x = -420 and its head to x = 70, back towards the grid.
        place({ARROW_OFFSET, 0}, -90, {-d, 0});
        break;
    case ToolTipPosition::Right:
        place({-ARROW_OFFSET, 0}, 90, {d, 0});
        break;
    case ToolTipPosition::Up:
        place({0, -ARROW_OFFSET}, 180, {0, d});
        break;
    case ToolTipPosition::Down:
        place({0, ARROW_OFFSET}, 0, {0, -d});
        break;
    }
}

void ToolTipView::HideToolTip() {
    GetNode()->SetActive(false);
}

} // namespace zuviva::legacy
