#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace engine {
class Node;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

/// A feature's button in the lobby footer: locked below the feature's level ("Unlock at lvl 8", tinted, with the
/// lock), "Coming Soon" while the feature has nothing to open, and otherwise the feature's name. A feature whose
/// goods land on its button reads `isActive` and `targetPosition` in its goods' fly target.
class FeatureFooterButton : public engine::Component {
public:
    static constexpr std::string_view BANNER_UNLOCKS_AT_LEVEL_TXT = "Unlock at lvl ";
    static constexpr std::string_view BANNER_COMING_SOON_TXT = "Coming Soon";

    bool IsLocked() const;
    /// Whether the button stands on screen, uncovered but for a purchase's popup, for goods to land on it.
    bool isActive() const;
    glm::vec2 targetPosition() const;

protected:
    template <typename D>
    static void DescribeButton(engine::ComponentDescription<D>& description) {
        description
            .Required("_button", static_cast<engine::Ref<engine::ui::Button> D::*>(&FeatureFooterButton::_button))
            .Required("_text", static_cast<engine::Ref<engine::ui::Text> D::*>(&FeatureFooterButton::_text))
            .Field("_icon", static_cast<engine::Ref<engine::ui::Image> D::*>(&FeatureFooterButton::_icon))
            .Field("_newIcon", static_cast<engine::Ref<engine::Node> D::*>(&FeatureFooterButton::_newIcon))
            .Field("_indicator", static_cast<engine::Ref<engine::Node> D::*>(&FeatureFooterButton::_indicator))
            .Field("_lockParent", static_cast<engine::Ref<engine::Node> D::*>(&FeatureFooterButton::_lockParent));
    }

    virtual int MinLevel() const = 0;
    void SetupLock();
    void SetupUnlocked();
    void SetIconWhiteness(bool locked);
    void SetText(const std::string& text);
    void ShowNode(const engine::Ref<engine::Node>& node, bool shown);
    void SetInteractable(bool interactable);
    /// Plays "wiggle" or "idle" on the first animator under the button.
    void PlayIndicatorState(bool wiggle);
    /// Whether the feature's own view is on top, which takes the goods instead.
    virtual bool FeatureViewShown() const { return false; }

    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::Node> _newIcon;
    engine::Ref<engine::Node> _indicator;
    engine::Ref<engine::Node> _lockParent;
};

} // namespace zuviva
