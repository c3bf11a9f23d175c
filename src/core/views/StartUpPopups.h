#pragma once

#include "ui/popups/base/BgPopupBase.h"

namespace engine::ui {
class Text;
}

namespace zuviva {

/// Shown when the server ends the connection for maintenance: a title and three lines, looked up by key.
class MaintenancePopup final : public BgPopupBase {
public:
    static void Describe(engine::ComponentDescription<MaintenancePopup>& description);

protected:
    void OnAdded() override;

private:
    engine::Ref<engine::ui::Text> _titleTxt;
    engine::Ref<engine::ui::Text> _txt1;
    engine::Ref<engine::ui::Text> _txt2;
    engine::Ref<engine::ui::Text> _txt3;
};

/// Sends the player to the store for a newer version; only an update that is not forced can be closed.
class UpdateVersionPopup final : public BgPopupBase {
public:
    static void Describe(engine::ComponentDescription<UpdateVersionPopup>& description);

    /// Before it is shown: the close button goes at once, not only when the popup starts.
    void SetForce(bool force);
    void OnUpdateClick();
    void OnCloseClick() override;
    ReferenceResolution GetReferenceResolution() const override { return ReferenceResolution::FullHD; }

protected:
    void OnAdded() override;
    void OnRemoved() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::Node> _updateButton;
    engine::Ref<engine::Node> _closeButton;
    /// The screen's dimmer. The queue dims only the lower layer, and this popup scales in, so the dimmer stands
    /// beside it on the layer rather than inside it, and covers the whole screen from the first frame.
    engine::Ref<engine::Node> _dim;
    bool _force = false;
};

} // namespace zuviva
