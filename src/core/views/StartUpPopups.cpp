/*
 * Sets up the two start-up popups when the popup system adds them, on top of the shared popup
 * base. The update popup also looks after a separate dimmer node, which is moved out of the popup,
 * hidden on removal and destroyed with it.
 */
#include "core/views/StartUpPopups.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/config/VersionController.h"
#include "core/text/TextModel.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

namespace zuviva {

void MaintenancePopup::Describe(engine::ComponentDescription<MaintenancePopup>& description) {
    DescribePopupBase(description);
    description.Required("_titleTxt", &MaintenancePopup::_titleTxt)
        .Required("_txt1", &MaintenancePopup::_txt1)
        .Required("_txt2", &MaintenancePopup::_txt2)
        .Required("_txt3", &MaintenancePopup::_txt3);
}

void MaintenancePopup::OnAdded() {
    BgPopupBase::OnAdded();
    // Set after the base has run, so this group stands whatever the base does.
    _popupGroup = BgPopupGroup::FatalError;
    const TextModel& texts = *Bg::M().text;
    _titleTxt->SetText(texts.GetText("maintenance popup title"));
    _txt1->SetText(texts.GetText("maintenance popup txt1"));
    _txt2->SetText(texts.GetText("maintenance popup txt2"));
    _txt3->SetText(texts.GetText("maintenance popup txt3"));
}

void UpdateVersionPopup::Describe(engine::ComponentDescription<UpdateVersionPopup>& description) {
    DescribePopupBase(description);
    description.Required("_updateButton", &UpdateVersionPopup::_updateButton)
        .Required("_closeButton", &UpdateVersionPopup::_closeButton)
        .Field("_dim", &UpdateVersionPopup::_dim);
}

void UpdateVersionPopup::OnAdded() {
    BgPopupBase::OnAdded();
    if (auto dim = _dim.Lock()) {
        auto node = GetNode();
        // Taking the popup's sibling index puts the dimmer at the popup's place among the layer's
        // children. Without a parent the dimmer stays where it is and is only switched on.
        if (auto layer = node->Parent().Lock()) {
            dim->SetParent(layer, false);
            dim->SetSiblingIndex(node->SiblingIndex());
        }
        dim->SetActive(true);
    }
    if (auto button = _updateButton->GetComponent<engine::ui::Button>())
        _listeners.Add(button->clicked, [this] { OnUpdateClick(); });
    _closeButton->SetActive(!_force);
}

void UpdateVersionPopup::OnRemoved() {
    BgPopupBase::OnRemoved();
    if (auto dim = _dim.Lock())
        dim->SetActive(false);
}

// Once moved to the layer, the dimmer is no longer a child of the popup and would outlive it
// without this.
void UpdateVersionPopup::OnDestroyed() {
    if (auto dim = _dim.Lock())
        dim->Destroy();
    BgPopupBase::OnDestroyed();
}

void UpdateVersionPopup::SetForce(bool force) {
    _force = force;
    _closeButton->SetActive(!force);
}

// The check does not rely on the hidden button: any close request that arrives here is ignored
// while the update is forced.
void UpdateVersionPopup::OnCloseClick() {
    if (!_force)
        Close();
}

void UpdateVersionPopup::OnUpdateClick() {
    if (Bg::HasC())
        Bg::C().versionController->OpenAppStore();
}

} // namespace zuviva
