#pragma once

#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "ims/model/IMSInteractionZone.h"
#include "ui/popups/base/BgPopupBase.h"

#include <optional>

namespace engine::ui {
class Image;
}

namespace zuviva {

/// An in-app message's picture as one big button: pressing it runs the zone's action and closes the popup. The zone
/// says whether a close button, a no-thanks button or neither offers a way out.
class IMSActionPopup : public BgPopupBase {
public:
    static constexpr float ACTION_TIMEOUT_SECONDS = 8.0f;

    static void Describe(engine::ComponentDescription<IMSActionPopup>& description);

    /// Loads the zone's picture, then makes the popup from the action popup template.
    static engine::Task<engine::Ref<IMSActionPopup>> CreateAsync(IMSInteractionZonePtr zone, bool showPreloader);
    /// Makes the zone's promotion frame and turns its whole picture into the button; the frame keeps its countdown
    /// and close buttons. Fails as the frame does, with no popup left behind.
    static engine::Task<engine::Ref<IMSActionPopup>> CreateWithTemplateAsync(IMSInteractionZonePtr zone);

    /// Shows the picture and the way out that the zone asks for. "L" offers no-thanks, "W" nothing but the action.
    void Fill(IMSInteractionZonePtr zone, std::optional<engine::Sprite> picture);
    const IMSInteractionZonePtr& Zone() const { return _iZone; }
    void OnClick();

protected:
    void OnAdded() override;
    void OnEnterAnimationComplete() override;
    void PlayOpeningSound() override;

private:
    engine::Task<> Execute(IMSInteractionZonePtr zone, float timeoutSeconds);
    void SetCloseButton();

    engine::Ref<engine::ui::Image> _bgImage;
    engine::Ref<engine::Node> _button;
    engine::Ref<engine::Node> closeButton;
    engine::Ref<engine::Node> noThanksButton;
    IMSInteractionZonePtr _iZone;
    bool _clicked = false;
};

} // namespace zuviva
